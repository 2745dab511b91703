// The built site on this computer only: node web/serve.mjs [--port N] [--root DIR]
// (./realm web serve). Every answer says no-cache: the page's service worker does the caching,
// and the browser asks again each time, so a rebuilt site is the one that loads.
import fs from 'node:fs';
import fsp from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const gzip = promisify(zlib.gzip);
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const usage = 'node web/serve.mjs [--port N] [--root DIR]  (port 0 picks a free one)';

function fail(message, code = 1) {
  process.stderr.write(`realm web: ${message}\n`);
  process.exit(code);
}

function readArguments(argv) {
  const options = { port: 8080, root: null };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    if (name === '--help' || name === '-h') {
      process.stdout.write(`${usage}\n`);
      process.exit(0);
    }
    if (name !== '--port' && name !== '--root') fail(`unknown argument "${name}": ${usage}`, 2);
    const value = argv[++i];
    if (value === undefined) fail(`${name} needs a value: ${usage}`, 2);
    if (name === '--port') {
      if (!/^[0-9]+$/.test(value) || Number(value) > 65535) fail(`--port takes a port number from 0 to 65535, not "${value}"`, 2);
      options.port = Number(value);
    } else {
      options.root = path.resolve(value);
    }
  }
  return options;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
// The big downloads, worth compressing for a phone's connection.
const COMPRESSED = new Set(['.wasm', '.data', '.js']);

// Compressed once per version of a file (its size and time), and kept.
const compressedFiles = new Map();

function compressed(file, stat) {
  const key = `${stat.size}-${stat.mtimeMs}`;
  const known = compressedFiles.get(file);
  if (known && known.key === key) return known.bytes;
  const bytes = fsp.readFile(file).then((data) => gzip(data, { level: 6 }));
  compressedFiles.set(file, { key, bytes });
  bytes.catch(() => compressedFiles.delete(file));
  return bytes;
}

function acceptsGzip(header) {
  if (!header) return false;
  return header.split(',').some((part) => {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    if (coding !== 'gzip' && coding !== '*') return false;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

function answer(response, status, text, extra = {}) {
  response.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    ...extra,
  });
  response.end(`${text}\n`);
}

// The file a request's path names, or why there is none.
async function resolve(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return { status: 400, why: 'the path is not valid percent-encoding' };
  }
  if (decoded.includes('\0')) return { status: 400, why: 'the path holds a NUL character' };
  const inside = (p) => p === root || p.startsWith(root + path.sep);
  const file = path.join(root, decoded);
  if (!inside(file)) return { status: 403, why: 'the path leaves the site\'s folder' };
  let real;
  try {
    real = await fsp.realpath(file);
  } catch {
    return { status: 404, why: 'no such file' };
  }
  if (!inside(real)) return { status: 403, why: 'the path leads out of the site\'s folder' };
  const stat = await fsp.stat(real);
  if (stat.isDirectory()) {
    // Relative, so that the answer cannot point at another host.
    if (!urlPath.endsWith('/')) return { status: 301, location: `${path.posix.basename(urlPath)}/` };
    return resolve(root, `${urlPath}index.html`);
  }
  if (!stat.isFile()) return { status: 404, why: 'not a file' };
  return { status: 200, file: real, stat };
}

async function serve(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD')
    return answer(response, 405, `${request.method} is not served here: only GET and HEAD`, { Allow: 'GET, HEAD' });
  let url;
  try {
    url = new URL(request.url, 'http://127.0.0.1');
  } catch {
    return answer(response, 400, 'the address cannot be read');
  }
  const found = await resolve(root, url.pathname);
  if (found.status === 301) {
    response.writeHead(301, { Location: found.location + url.search, 'Cache-Control': 'no-cache' });
    return response.end();
  }
  if (found.status !== 200) {
    process.stderr.write(`realm web: ${found.status} for ${url.pathname}: ${found.why}\n`);
    return answer(response, found.status, `${found.status} ${url.pathname}: ${found.why}`);
  }

  const { file, stat } = found;
  const type = path.extname(file).toLowerCase();
  const zipped = COMPRESSED.has(type) && acceptsGzip(request.headers['accept-encoding']);
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${zipped ? '-gz' : ''}"`;
  const headers = {
    'Content-Type': TYPES[type] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    ETag: tag,
    'Last-Modified': stat.mtime.toUTCString(),
  };
  if (COMPRESSED.has(type)) headers.Vary = 'Accept-Encoding';
  if (path.basename(file) === 'sw.js') headers['Service-Worker-Allowed'] = '/';

  const seen = request.headers['if-none-match'];
  if (seen && seen.split(',').map((t) => t.trim().replace(/^W\//, '')).includes(tag)) {
    response.writeHead(304, headers);
    return response.end();
  }
  if (zipped) {
    const bytes = await compressed(file, stat);
    headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    return response.end(request.method === 'HEAD' ? undefined : bytes);
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') return response.end();
  fs.createReadStream(file)
    .on('error', (error) => {
      process.stderr.write(`realm web: reading ${file} failed: ${error.message}\n`);
      response.destroy(error);
    })
    .pipe(response);
}

const options = readArguments(process.argv.slice(2));
const defaultRoot = path.join(repo, 'build-web', 'site');
const chosen = options.root || defaultRoot;
let root;
try {
  root = fs.realpathSync(chosen);
  if (!fs.statSync(root).isDirectory()) fail(`${chosen} is not a folder: --root takes the built site's folder`);
} catch {
  if (!options.root) fail('build-web/site/ is not built yet: run ./realm web build');
  fail(`${chosen} does not exist: --root takes the built site's folder (./realm web build makes build-web/site/)`);
}

const server = http.createServer((request, response) => {
  serve(root, request, response).catch((error) => {
    process.stderr.write(`realm web: ${request.url} failed: ${error.stack || error}\n`);
    if (!response.headersSent) answer(response, 500, `the server failed on ${request.url}: ${error.message}`);
    else response.destroy(error);
  });
});
server.on('error', (error) => {
  if (error.code === 'EADDRINUSE')
    fail(`port ${options.port} is in use: stop what serves there, or pass --port N (0 picks a free one)`);
  fail(`the server could not start: ${error.message}`);
});
server.listen(options.port, '127.0.0.1', () => {
  const { port } = server.address();
  process.stdout.write(`realm web: serving ${root} at http://127.0.0.1:${port}/ (Ctrl+C stops)\n`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
