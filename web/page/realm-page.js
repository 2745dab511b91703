// The page around the game's module (realm.js): reads the options of the address, downloads
// the module and the packed content behind one progress bar, keeps the data folder in the
// browser's IndexedDB, and tells the game the screen's safe area and whether the page shows.
(function () {
  'use strict';

  const timings = (window.realmTimings = { pageStart: performance.now() });
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = loading.querySelector('.bar');
  const fill = loading.querySelector('.fill');
  const statusWhat = loading.querySelector('.status .what');
  const statusAmount = loading.querySelector('.status .amount');
  const failureBox = document.getElementById('failure');
  const probe = document.getElementById('safe-area-probe');

  // A failure the player can read, with what to do about it.
  class PageError extends Error {
    constructor(message, advice) {
      super(message);
      this.advice = advice;
    }
  }

  function describe(value) {
    if (value === undefined || value === null || value === '') return 'no details given';
    if (typeof value === 'string') return value;
    if (typeof value.errno === 'number') return `file system error (errno ${value.errno})`;
    if (value.message) return value.name && value.name !== 'Error' ? `${value.name}: ${value.message}` : value.message;
    return String(value);
  }

  // ---- Failures: the loading screen comes back with a readable box. ----
  let failed = false;
  let firstFrameShown = false;

  function showFailure(message, advice) {
    const title = firstFrameShown ? 'Realm stopped' : 'Realm could not start';
    const sentence = /[.!?]$/.test(message) ? message : `${message}.`;
    console.error(`realm web: ${title}: ${sentence} ${advice}`);
    if (failed) return;  // the first failure is the cause; later ones follow from it
    failed = true;
    failureBox.querySelector('.title').textContent = title;
    failureBox.querySelector('.message').textContent = message;
    failureBox.querySelector('.advice').textContent = advice;
    failureBox.hidden = false;
    loading.classList.add('failed');
    loading.classList.remove('gone');
    loading.hidden = false;
  }

  failureBox.querySelector('.reload').addEventListener('click', () => location.reload());

  const RELOAD = 'Reload the page to try again.';

  window.addEventListener('error', (event) => {
    const error = event.error;
    // The runtime's ways of leaving main without a failure.
    if (error === 'unwind' || (error && error.name === 'ExitStatus')) return;
    // The game's scripts all come from this site; another origin's (a browser extension's) say
    // nothing about the game, which goes on.
    const foreign = event.filename ? !event.filename.startsWith(`${location.origin}/`) : !error;
    if (foreign) {
      console.warn(`realm web: a script that is not the game's failed (${event.filename || 'no file named'}: ${event.message}); the game goes on`);
      return;
    }
    const place = event.filename ? ` (${event.filename.split('/').pop()}:${event.lineno}:${event.colno})` : '';
    showFailure(describe(error || event.message) + place, (error && error.advice) || RELOAD);
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason === 'unwind' || (event.reason && event.reason.name === 'ExitStatus')) return;
    showFailure(describe(event.reason), (event.reason && event.reason.advice) || RELOAD);
  });

  // ---- The page never scrolls or zooms: every touch belongs to the game. ----
  document.addEventListener('touchmove', (event) => {
    // ...but a long failure message scrolls, so that it can be read to the end.
    if (event.target instanceof Element && event.target.closest('.failure .message')) return;
    event.preventDefault();
  }, { passive: false });
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  canvas.oncontextmenu = (event) => event.preventDefault();

  // ---- The options of the address. ----
  const FILE_NAME = /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/;  // no leading dot: never "." or ".."
  const SAVE_SLOT = /^[A-Za-z0-9_-]{1,40}$/;
  const DIGITS = /^[0-9]+$/;
  const NUMBER = /^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$/;
  const KNOWN = ['scene', 'seed', 'input', 'data', 'frame-time', 'seconds', 'safe-area'];
  const FIX_ADDRESS = 'Fix the address and reload the page.';

  function readAddress(search) {
    const params = new URLSearchParams(search);
    for (const name of new Set(params.keys())) {
      if (!KNOWN.includes(name)) {
        console.warn(`realm web: the address's option ?${name}= is not one the game knows, so it is ignored (known: ${KNOWN.map((k) => '?' + k + '=').join(' ')})`);
      } else if (params.getAll(name).length > 1) {
        throw new PageError(`The address gives ?${name}= more than once.`, FIX_ADDRESS);
      }
    }
    const value = (name) => params.get(name);
    const args = [];

    // A finger is the pointer: the battles' phone layout, with its camera joystick.
    if (window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0) args.push('--mobile');

    const slot = value('data') === null ? 'realm' : value('data');
    if (!SAVE_SLOT.test(slot))
      throw new PageError(`The address asks for the save slot ?data=${slot}, but a save slot's name is 1 to 40 letters, digits, _ or -.`, FIX_ADDRESS);
    args.push('--data', `/data/${slot}`);

    const scene = value('scene');
    if (scene !== null) {
      if (scene === '') throw new PageError('The address has ?scene= without a scene\'s name.', FIX_ADDRESS);
      args.push('--scene', scene);
    }

    const seed = value('seed');
    if (seed !== null) {
      if (!DIGITS.test(seed))
        throw new PageError(`The address asks for the seed ?seed=${seed}, but a seed is digits only (for example ?seed=42).`, FIX_ADDRESS);
      args.push('--seed', seed);
    }

    let input = null;
    if (value('input') !== null) {
      input = value('input');
      if (!FILE_NAME.test(input))
        throw new PageError(`The address asks for the input script ?input=${input}, but it must be the plain name of a file beside the page: letters, digits, . _ and - only, not starting with a dot.`, FIX_ADDRESS);
      args.push('--input', `/realm/input/${input}`);
    }

    for (const [name, example] of [['frame-time', '0.016'], ['seconds', '30']]) {
      const number = value(name);
      if (number === null) continue;
      if (!NUMBER.test(number))
        throw new PageError(`The address asks for ?${name}=${number}, but it takes a number of seconds (for example ?${name}=${example}).`, FIX_ADDRESS);
      args.push(`--${name}`, number);
    }
    // A notch and a home bar as a phone has them, for trying the layouts in a desktop browser:
    // ?safe-area=LEFT,TOP,RIGHT,BOTTOM in points, in place of the browser's own insets.
    let safeArea = null;
    if (value('safe-area') !== null) {
      const parts = value('safe-area').split(',');
      if (parts.length !== 4 || !parts.every((p) => NUMBER.test(p)))
        throw new PageError(`The address asks for ?safe-area=${value('safe-area')}, but it takes four numbers of points, left, top, right and bottom (for example ?safe-area=0,47,0,34).`, FIX_ADDRESS);
      safeArea = parts.map(Number);
    }
    return { args, input, safeArea };
  }

  // ---- Downloads, behind one bar. ----
  const DOWNLOADS = ['realm.wasm', 'content.data'];
  const progress = Object.fromEntries(DOWNLOADS.map((name) => [name, { loaded: 0, total: 0 }]));
  let progressDrawn = false;
  let downloadsDone = false;

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }

  function drawProgress() {
    if (progressDrawn) return;
    progressDrawn = true;
    requestAnimationFrame(() => {
      progressDrawn = false;
      let loaded = 0;
      let total = 0;
      let known = true;
      for (const file of Object.values(progress)) {
        loaded += file.loaded;
        total += Math.max(file.total, file.loaded);
        if (!file.total) known = false;
      }
      bar.classList.toggle('unknown', !known && !downloadsDone);
      if (downloadsDone) {
        fill.style.width = '100%';
        bar.setAttribute('aria-valuenow', '100');
        statusAmount.textContent = '';
      } else if (known && total > 0) {
        const percent = Math.min(100, Math.floor((100 * loaded) / total));
        fill.style.width = `${percent}%`;
        bar.setAttribute('aria-valuenow', String(percent));
        statusAmount.textContent = `${percent} % · ${megabytes(loaded)} of ${megabytes(total)} MB`;
      } else {
        bar.removeAttribute('aria-valuenow');
        statusAmount.textContent = `${megabytes(loaded)} MB`;
      }
    });
  }

  function downloadAdvice() {
    return location.protocol === 'file:'
      ? 'The game must come from a web server, not a file: run node web/serve.mjs and open the address it prints.'
      : 'Check the connection and reload the page.';
  }

  async function download(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (error) {
      throw new PageError(`${name} could not be downloaded (${describe(error)}).`, downloadAdvice());
    }
    if (!response.ok)
      throw new PageError(`${name} could not be downloaded: the server answered ${response.status} ${response.statusText}`.trim() + '.',
        response.status === 404
          ? 'The site is incomplete: reload the page later, or rebuild the site with ./realm web build.'
          : 'Reload the page later.');
    const file = progress[name];
    // A compressed answer's length counts the compressed bytes; those sizes come from the
    // site's list instead.
    const encoding = (response.headers.get('Content-Encoding') || 'identity').toLowerCase();
    const length = Number(response.headers.get('Content-Length'));
    if (encoding === 'identity' && length > 0) file.total = length;
    drawProgress();
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      file.loaded = whole.byteLength;
      drawProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (error) {
        throw new PageError(`The download of ${name} broke off after ${megabytes(file.loaded)} MB (${describe(error)}).`, downloadAdvice());
      }
      if (part.done) break;
      chunks.push(part.value);
      file.loaded += part.value.byteLength;
      drawProgress();
    }
    const whole = new Uint8Array(file.loaded);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.byteLength;
    }
    return whole.buffer;
  }

  // site-files.json: the sizes where the answers do not tell them, and the version that the
  // offline copy is kept under. Missing, the page still plays (without the offline copy).
  async function readListing() {
    try {
      const response = await fetch('site-files.json', { cache: 'no-store' });
      if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trim());
      let listing;
      try {
        listing = await response.json();
      } catch (error) {
        throw new Error(`it is not JSON (${describe(error)})`);
      }
      if (!listing || typeof listing.version !== 'string' || !Array.isArray(listing.files))
        throw new Error('it has no "version" text and "files" list');
      return listing;
    } catch (error) {
      console.warn(`realm web: site-files.json could not be read: ${describe(error)}; the game plays, but is not kept for offline play. Rebuild the site with ./realm web build`);
      return null;
    }
  }

  async function readInputScript(name) {
    let response;
    try {
      // no-store: the service worker takes it from the network first, so an edited script is
      // the one that runs.
      response = await fetch(name, { cache: 'no-store' });
    } catch (error) {
      throw new PageError(`The input script ${name} could not be downloaded (${describe(error)}).`, downloadAdvice());
    }
    if (!response.ok)
      throw new PageError(`The input script ${name} could not be downloaded: the server answered ${response.status} ${response.statusText}`.trim() + '. It must be a file beside the page.', FIX_ADDRESS);
    return new Uint8Array(await response.arrayBuffer());
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new PageError(`${src} could not be loaded.`, downloadAdvice()));
      document.body.appendChild(script);
    });
  }

  // ---- Storage: /data lives in IndexedDB. ----
  const storage = (window.realmStorage = {
    requested: 0, started: 0, completed: 0, failed: 0, lastError: '', inFlight: false, pending: false,
    unreadable: false,
  });
  let storageLoaded = false;

  function pushStorage() {
    storage.pending = false;
    storage.inFlight = true;
    storage.started += 1;
    try {
      Module.FS.syncfs(false, storagePushed);
    } catch (error) {
      storagePushed(error);
    }
  }

  function storagePushed(error) {
    storage.inFlight = false;
    if (error) {
      storage.failed += 1;
      storage.lastError = describe(error);
      console.error(`realm web: the saves could not be written to the browser's storage (${storage.lastError}); recent progress may be lost if the tab closes now. The next save tries again`);
    } else {
      storage.completed += 1;
    }
    if (storage.pending) pushStorage();
  }

  // Writes in memory reach IndexedDB; calls while a push runs make exactly one more after it.
  function realmSync() {
    storage.requested += 1;
    // Saves that could not be read are never replaced by this session's.
    if (storage.unreadable) return;
    // Before the saves are read, a push would replace them with an empty folder.
    if (!storageLoaded || storage.inFlight) {
      storage.pending = true;
      return;
    }
    pushStorage();
  }

  function makeFolder(FS, path) {
    let at = '';
    for (const part of path.split('/').filter(Boolean)) {
      at += `/${part}`;
      try {
        FS.mkdir(at);
      } catch (error) {
        if (!FS.analyzePath(at).exists) throw error;
      }
    }
  }

  // ---- The safe area and the page's visibility, once the runtime is up. ----
  let runtimeUp = false;

  function runtimeAlive() {
    return runtimeUp && !failed;
  }

  function sendSafeArea() {
    if (!runtimeAlive() || typeof Module._realm_set_safe_area !== 'function') return;
    if (address.safeArea) {
      Module._realm_set_safe_area(...address.safeArea);
      return;
    }
    const style = getComputedStyle(probe);
    const inset = (side) => parseFloat(style[side]) || 0;
    Module._realm_set_safe_area(inset('paddingLeft'), inset('paddingTop'), inset('paddingRight'), inset('paddingBottom'));
  }

  window.addEventListener('resize', sendSafeArea);
  window.addEventListener('orientationchange', () => {
    sendSafeArea();
    // Some browsers give the turned screen's insets only after the next layout.
    requestAnimationFrame(sendSafeArea);
  });
  document.addEventListener('visibilitychange', () => {
    if (runtimeAlive() && typeof Module._realm_page_visible === 'function')
      Module._realm_page_visible(document.hidden ? 0 : 1);
    if (document.hidden) realmSync();
  });
  window.addEventListener('pagehide', () => realmSync());

  // ---- The browser's promise to keep the saves, and the offline copy. ----
  if (navigator.storage && typeof navigator.storage.persist === 'function') {
    navigator.storage.persist().then(
      (kept) => console.log(kept
        ? "realm web: the browser keeps this game's saves even when storage runs low"
        : "realm web: the browser may clear this game's saves when storage runs low; add the game to the home screen to keep them"),
      (error) => console.warn(`realm web: could not ask the browser to keep this game's saves (${describe(error)}); it may clear them when storage runs low`));
  }

  function keepOfflineCopy(listing) {
    if (!navigator.serviceWorker) return;
    const local = ['localhost', '127.0.0.1', '[::1]'].includes(location.hostname);
    if (location.protocol !== 'https:' && !local) return;
    if (!listing) return;  // readListing said why
    navigator.serviceWorker.onmessage = (event) => {
      if (event.data && event.data.realm === 'offline-copy-failed')
        console.error(`realm web: the game could not be stored for offline play: ${event.data.message}. It still plays online, and the next visit tries again`);
    };
    // The version in the worker's address makes a new site a new worker: the same bytes of
    // sw.js would never be seen as an update.
    navigator.serviceWorker.register(`sw.js?v=${encodeURIComponent(listing.version)}`, { scope: './' }).catch((error) =>
      console.error(`realm web: the game could not be set up for offline play (${describe(error)}); it still plays, but needs the network to start`));
  }

  // ---- The module. ----
  let address;
  try {
    address = readAddress(location.search);
  } catch (error) {
    showFailure(error.message, error.advice || FIX_ADDRESS);
    return;
  }

  let contentBytes = null;
  let inputBytes = null;

  const Module = (window.Module = {
    canvas,
    arguments: address.args,
    // An array: content.js, loaded before realm.js, adds its own step to it.
    preRun: [function prepareFileSystem() {
      const { FS, IDBFS } = Module;
      if (!FS || !IDBFS)
        throw new PageError('realm.js was built without its file system (FS and IDBFS must be exported, and -lidbfs.js linked).', 'Rebuild the site with ./realm web build.');
      makeFolder(FS, '/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('realm-storage');
      FS.syncfs(true, (error) => {
        if (error) {
          storage.unreadable = true;
          storage.pending = false;
          storage.lastError = describe(error);
          console.error(`realm web: the saves could not be read from the browser's storage (${storage.lastError}); the game starts from defaults and keeps nothing of this session, so that the saves it could not read are not overwritten. Reload the page to try again; allow this site to store data (a private window keeps none)`);
        }
        timings.storageLoaded = performance.now();
        storageLoaded = true;
        Module.removeRunDependency('realm-storage');
        if (storage.pending && !storage.inFlight) pushStorage();
      });
      if (address.input) {
        makeFolder(FS, '/realm/input');
        FS.writeFile(`/realm/input/${address.input}`, inputBytes);
        inputBytes = null;
      }
    }],
    print: (...parts) => console.log(parts.join(' ')),
    printErr: (...parts) => console.error(parts.join(' ')),
    getPreloadedPackage(name, size) {
      if (!contentBytes || !/(^|\/)content\.data$/.test(name)) return null;
      if (contentBytes.byteLength !== size)
        throw new PageError(`content.data is ${contentBytes.byteLength} bytes, but content.js expects ${size}: the two come from different builds of the site.`,
          'Reload the page; if it stays, rebuild the site with ./realm web build.');
      const bytes = contentBytes;
      contentBytes = null;  // content.js owns it now, and lets it go once it is unpacked
      return bytes;
    },
    onRuntimeInitialized() {
      runtimeUp = true;
      timings.runtimeInitialized = performance.now();
      sendSafeArea();
    },
    onAbort(what) {
      showFailure(`The game's module stopped: ${describe(what)}`, RELOAD);
    },
    // The game could not begin (a bad option, no WebGL 2): its own words say what is wrong.
    realmFailed(message) {
      showFailure(String(message), 'Fix what the message names and reload the page.');
    },
    realmSync,
    realmFirstFrame() {
      if (firstFrameShown) return;
      firstFrameShown = true;
      timings.firstFrame = performance.now();
      if (failed) return;
      loading.classList.add('gone');
      setTimeout(() => {
        if (!failed) loading.hidden = true;
      }, 500);
    },
    // Only web pages: the game never opens other kinds of address (javascript:, file:).
    realmOpenPage(target) {
      let url = null;
      try {
        url = new URL(String(target));
      } catch (error) {
        url = null;
      }
      if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
        console.error(`realm web: the game asked to open "${target}", which is not an http: or https: address; nothing was opened`);
        return false;
      }
      window.open(url.href, '_blank', 'noopener,noreferrer');
      return true;
    },
  });

  async function start() {
    const listing = readListing();
    listing.then((found) => {
      if (!found || !found.sizes) return;
      for (const name of DOWNLOADS) {
        const size = Number(found.sizes[name]);
        if (!progress[name].total && size > 0) progress[name].total = size;
      }
      drawProgress();
    });
    drawProgress();
    try {
      const [wasm, content, input] = await Promise.all([
        download('realm.wasm'),
        download('content.data'),
        address.input ? readInputScript(address.input) : null,
      ]);
      timings.downloaded = performance.now();
      downloadsDone = true;
      drawProgress();
      statusWhat.textContent = 'Starting…';
      Module.wasmBinary = new Uint8Array(wasm);
      contentBytes = content;
      inputBytes = input;
      // Once the page has its own copy, the worker's copy comes from the browser's cache.
      listing.then(keepOfflineCopy);
      await loadScript('content.js');
      await loadScript('realm.js');
    } catch (error) {
      showFailure(error instanceof PageError ? error.message : describe(error), (error && error.advice) || RELOAD);
    }
  }

  start();
})();
