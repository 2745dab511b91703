// One input script played natively and in the browser: both runs must end with the same stored
// values, and their logs (with the game clock) must agree line by line.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage, freshProfile, launch, repo } from './browser.mjs';

const script = 'first-battle.txt';
const seconds = 60;  // the first battle is won at about 57 s
const frameTime = '0.016666668';

function gameLines(lines) {
  // The mesh's build time is measured, not played: it differs run to run on any machine.
  return lines.filter((l) => /^\[ *\d/.test(l) && !l.includes('built in') && !l.includes('run over') && !l.includes('the run is over'))
    .map((l) => l.trimEnd());
}

export async function run({ url, shots }) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'realm-native-'));
  const realm = path.join(repo, 'build', 'realm');
  const nativeLog = execFileSync(realm, ['run', '--scene', 'Title', '--input', path.join(repo, 'web', 'tests', 'scripts', script),
    '--frame-time', frameTime, '--seconds', String(seconds), '--seed', '1', '--data', data], { encoding: 'utf8' }).split('\n');
  const nativeValues = execFileSync(realm, ['store', 'dump', '--data', data], { encoding: 'utf8' }).trim().split('\n').sort();

  // The script is served beside the page for this test only.
  const served = path.join(repo, 'build-web', 'site', script);
  fs.copyFileSync(path.join(repo, 'web', 'tests', 'scripts', script), served);
  const browser = await launch(freshProfile('same'));
  try {
    const page = await browser.newPage();
    // A small page: the run is as long in frames as natively, and the software renderer's
    // frames are what it waits for.
    await page.setViewport({ width: 480, height: 270, deviceScaleFactor: 1 });
    const game = new GamePage(page, 'desktop', path.join(shots, 'browser'));
    fs.mkdirSync(game.shots, { recursive: true });
    await page.goto(`${url}?scene=Title&seed=1&data=same&input=${script}&frame-time=${frameTime}&seconds=${seconds}`);
    await game.waitFor('the scripted run to end', async () => game.log.some((l) => l.includes('end of stored values')), 600);
    await game.shot('end');
    const start = game.log.findIndex((l) => l.includes('stored values at'));
    const end = game.log.findIndex((l) => l.includes('end of stored values'));
    const browserValues = game.log.slice(start + 1, end).sort();
    const differences = [];
    const keys = new Set([...nativeValues, ...browserValues].map((l) => l.split('\t').slice(0, 2).join('\t')));
    for (const key of keys) {
      const n = nativeValues.find((l) => l.startsWith(key + '\t'));
      const b = browserValues.find((l) => l.startsWith(key + '\t'));
      if (n !== b) differences.push(`${key.replace('\t', ' (')}): native ${n ? n.split('\t')[2] : 'none'}, browser ${b ? b.split('\t')[2] : 'none'}`);
    }
    const nativeGame = gameLines(nativeLog);
    const browserGame = gameLines(game.log);
    const firstApart = nativeGame.findIndex((l, i) => l !== browserGame[i]);
    if (differences.length || firstApart >= 0) {
      throw new Error('the browser run parted from the native one:\n  ' + differences.join('\n  ') +
        (firstApart >= 0 ? `\n  first log line apart: native "${nativeGame[firstApart]}", browser "${browserGame[firstApart]}"` : ''));
    }
    if (!nativeValues.some((l) => l.startsWith('pointWon1\tint\t1')))
      throw new Error('the script no longer wins the first battle; its steps need new times: ' + nativeValues.join(', '));
  } finally {
    await browser.close();
    fs.rmSync(served, { force: true });
    fs.rmSync(data, { recursive: true, force: true });
  }
}
