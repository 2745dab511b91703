// ./realm web test [NAME...]: the browser tests, each in a fresh headless Chromium, against the
// built site. Pictures of every step go to build-web/test-shots/TEST/SCREEN/.
import path from 'node:path';
import fs from 'node:fs';
import { serveSite, shotsRoot } from './browser.mjs';

const tests = [
  ['first-battle-by-touch', './first_battle_test.mjs'],
  ['saves-survive-a-restart', './saves_test.mjs'],
  ['plays-offline', './offline_test.mjs'],
  ['same-as-native', './same_as_native_test.mjs'],
  ['waits-while-hidden', './hidden_page_test.mjs'],
  ['pinch-on-the-map', './pinch_test.mjs'],
];
const wanted = process.argv.slice(2);
const site = await serveSite();
console.log(`realm web test: the site is served at ${site.url}`);
let failed = 0;
for (const [name, file] of tests) {
  if (wanted.length && !wanted.includes(name)) continue;
  const shots = path.join(shotsRoot, name);
  fs.rmSync(shots, { recursive: true, force: true });
  const started = Date.now();
  try {
    const test = await import(file);
    await test.run({ url: site.url, shots, site });
    console.log(`ok      ${name} (${((Date.now() - started) / 1000).toFixed(1)} s; pictures in ${path.relative(process.cwd(), shots)})`);
  } catch (error) {
    failed += 1;
    console.log(`FAILED  ${name}: ${error.stack || error}`);
    console.log(`        pictures of the steps before it are in ${shots}`);
  }
}
await site.stop();
console.log(failed ? `realm web test: ${failed} failed` : 'realm web test: all passed');
process.exit(failed ? 1 : 0);
