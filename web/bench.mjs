// ./realm web bench: the browser build measured in headless Chromium at a phone's screen (844 x
// 390 points at density 2): the first frame after load, frames a second on the title, the map
// and a 50-a-side battle, and the download. Goals: first frame within 3 s, 60 frames a second on
// the title and in the battle, 50 on the map, at most 3 MB compressed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { GamePage, freshProfile, launch, serveSite, repo } from './tests/browser.mjs';

const seconds = Number(process.env.REALM_WEB_BENCH_SECONDS || 8);
const site = await serveSite();
const results = [];
const report = (name, value, unit, goal, better) => {
  const met = better === 'less' ? value <= goal : value >= goal;
  results.push({ name, value, unit, goal, met });
  console.log(`${name.padEnd(34)} ${value.toFixed(unit === 'MB' ? 2 : 1).padStart(8)} ${unit.padEnd(5)} goal ${better === 'less' ? '<=' : '>='} ${goal} ${met ? 'met' : 'NOT MET'}`);
};

// Frames the page drew over `seconds` of real time, counted at the browser's animation frames,
// which pace the game one step each.
async function framesPerSecond(game) {
  return game.page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      frames += 1;
      if (now - start >= s * 1000) resolve(frames / ((now - start) / 1000));
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), seconds);
}

const browser = await launch(freshProfile('bench'));
try {
  const title = await GamePage.open(browser, `${site.url}?data=bench-title`, 'phone-landscape', path.join(repo, 'build-web', 'bench-shots', 'title'));
  await title.waitFor('the first frame', () => title.page.evaluate(() => window.realmTimings && window.realmTimings.firstFrame), 60);
  const firstFrame = await title.page.evaluate(() => window.realmTimings.firstFrame);
  report('first frame after load', firstFrame / 1000, 's', 3, 'less');
  await new Promise((r) => setTimeout(r, 1000));
  report('title', await framesPerSecond(title), 'fps', 60, 'more');
  await title.page.close();

  const map = await GamePage.open(browser, `${site.url}?data=bench-map&scene=Campaing`, 'phone-landscape', path.join(repo, 'build-web', 'bench-shots', 'map'));
  await map.waitForScene('Campaing');
  await new Promise((r) => setTimeout(r, 3000));
  report('map', await framesPerSecond(map), 'fps', 50, 'more');
  console.log(`  (the game's own step and drawing calls: ${Number(await map.probe('frame-ms')).toFixed(1)} ms a frame on the main thread; ${await map.probe('render-stats')})`);
  await map.page.close();

  const battle = await GamePage.open(browser, `${site.url}?data=bench-battle&scene=Green%20valley`, 'phone-landscape', path.join(repo, 'build-web', 'bench-shots', 'battle'));
  await battle.waitForScene('Green valley');
  await new Promise((r) => setTimeout(r, 1000));
  const answer = await battle.probe('bench-fight 50');
  if (answer !== 'fighting') throw new Error(`the page did not line up the battle: ${answer}`);
  await new Promise((r) => setTimeout(r, 1500));
  await battle.shot('fight');
  report('battle, 50 a side', await framesPerSecond(battle), 'fps', 60, 'more');
  console.log(`  (the game's own step and drawing calls: ${Number(await battle.probe('frame-ms')).toFixed(1)} ms a frame on the main thread; ${await battle.probe('render-stats')})`);
  await battle.page.close();
} finally {
  await browser.close();
  await site.stop();
}

// What a phone downloads: the site's files as the server sends them (gzip where it may).
const siteRoot = path.join(repo, 'build-web', 'site');
const listing = JSON.parse(fs.readFileSync(path.join(siteRoot, 'site-files.json'), 'utf8'));
let bytes = 0;
for (const file of listing.files) {
  const data = fs.readFileSync(path.join(siteRoot, file));
  bytes += /\.(wasm|data|js|json|html|css|webmanifest)$/.test(file) ? zlib.gzipSync(data, { level: 9 }).length : data.length;
}
report('download, compressed', bytes / 1e6, 'MB', 3, 'less');
const missed = results.filter((r) => !r.met);
console.log(missed.length ? `realm web bench: ${missed.length} goal(s) not met` : 'realm web bench: every goal met');
