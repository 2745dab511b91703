// The map saves as it goes; the browser is closed and opened again with the same profile, and
// the kingdom's stored figures are all back.
import path from 'node:path';
import { GamePage, freshProfile, launch } from './browser.mjs';

const figures = ['Money', 'MaxMoney', 'Kingdom', 'LvLKingdom', 'Mana', 'level', 'RebelsK', 'NortK', 'ElfK', 'OrcK'];

async function readFigures(game) {
  const values = {};
  for (const key of figures) values[key] = await game.probe('stored ' + key);
  return values;
}

export async function run({ url, shots }) {
  const profile = freshProfile('saves');
  const address = `${url}?data=saves`;
  let before;
  let browser = await launch(profile);
  try {
    const game = await GamePage.open(browser, address, 'phone-landscape', path.join(shots, 'first-visit'));
    await game.waitForScene('Title');
    await game.tap('Canvas/Play');
    await game.waitForScene('Campaing');
    await game.waitShown('Canvas/Start info');
    // A few tax ticks: the treasury is written as it grows.
    await new Promise((r) => setTimeout(r, 6000));
    await game.storageSettled();
    before = await readFigures(game);
    await game.shot('map-saved');
    if (!before.Money || !before.Kingdom)
      throw new Error(`the map stored no treasury or strength: ${JSON.stringify(before)}`);
  } finally {
    await browser.close();
  }

  browser = await launch(profile);
  try {
    // The title reads nothing of the kingdom's figures, so what it finds is what was saved.
    const game = await GamePage.open(browser, `${address}&scene=Title`, 'phone-landscape', path.join(shots, 'second-visit'));
    await game.waitForScene('Title');
    const after = await readFigures(game);
    await game.shot('title-again');
    for (const key of figures) {
      if (before[key] !== after[key])
        throw new Error(`"${key}" was ${JSON.stringify(before[key])} when the browser closed and is ${JSON.stringify(after[key])} after it opened again`);
    }
  } finally {
    await browser.close();
  }
}
