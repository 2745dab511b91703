// From the title to the map, the first point, its battle won by touch, and back to the map, on a
// phone lying down and standing up, each with its notch and home bar.
import path from 'node:path';
import { GamePage, freshProfile, launch } from './browser.mjs';

// The notch and the home bar of the phones the desktop's layout audit lays out for.
const safeAreas = { 'phone-landscape': '47,0,47,21', 'phone-portrait': '0,47,0,34' };

async function play(browser, url, screen, shots) {
  const game = await GamePage.open(browser, `${url}?data=first-battle&safe-area=${safeAreas[screen]}`, screen, path.join(shots, screen));
  await game.waitForScene('Title');
  await game.waitFor('the first frame', () => game.page.evaluate(() => !!(window.realmTimings && window.realmTimings.firstFrame)));
  await game.shot('title');
  await game.tap('Canvas/Play');
  await game.waitForScene('Campaing');
  await game.waitShown('Canvas/Start info');
  await game.shot('map');
  await game.tap('Canvas/Start info');
  await game.rideTo(18, 0, -12, async () => (await game.probe('shown Canvas/Point panel/Attack')) === '1');
  await game.shot('point-panel');
  await game.tap('Canvas/Point panel/Attack');
  await game.waitForScene('Green valley');
  await game.tap('CanvasStart/Curtain/Skip');
  await game.shot('placement');
  // Nothing is unlocked in a new campaign: the two free troops come from the armory.
  await game.tap('Canvas/Left panel/Troops/0');
  await game.waitShown('Canvas/Armory/Unlock');
  await game.tap('Canvas/Armory/Unlock/Buy');
  await game.tap('Canvas/Armory/Troop 1');
  await game.tap('Canvas/Armory/Unlock/Buy');
  await game.shot('armory');
  await game.tap('Canvas/Armory/To arms');
  if ((await game.probe('shown CanvasStart/Curtain/Skip')) === '1') await game.tap('CanvasStart/Curtain/Skip');
  await game.tap('Canvas/Left panel/Troops/1');
  if (screen === 'phone-portrait') {
    // A finger drawn along the front row places a troop on each cell it crosses.
    await game.dragThrough([0, 1, 2, 3, 4, 5, 6, 7].map((c) => `Canvas/Grid panel/Cells/${c}`));
    await game.shot('front-row-drawn');
    const fill = await game.probe('text Canvas/Left panel/Fill');
    if (!fill.startsWith('Whole grid'))
      throw new Error(`${screen}: the finger drawn along the front row did not fill it (the fill control reads "${fill}")`);
  } else {
    await game.tap('Canvas/Left panel/Fill');  // the front row
  }
  await game.tap('Canvas/Left panel/Fill');  // then the whole grid, up to the budget
  if ((await game.probe('shown Canvas/Start')) !== '1') {
    // What the fill left in the budget goes on cheaper troops, cell by cell.
    await game.tap('Canvas/Left panel/Troops/0');
    for (let cell = 0; cell < 64 && (await game.probe('shown Canvas/Start')) !== '1'; ++cell)
      await game.tap(`Canvas/Grid panel/Cells/${cell}`);
  }
  await game.waitShown('Canvas/Start', 5);
  await game.shot('placed');
  await game.tap('Canvas/Start');
  await game.shot('battle');
  await game.waitShown('Canvas/End panel/victory', 120);
  await game.shot('victory');
  // A battle from the map leads back to it, and only there.
  if ((await game.probe('shown Canvas/End panel/victory/Next')) === '1')
    throw new Error(`${screen}: a battle opened from the map offers "Next battle", which leaves the campaign`);
  await game.tap('Canvas/End panel/victory/Return');
  await game.waitForScene('Campaing');
  await game.shot('back-on-the-map');
  const won = await game.probe('stored pointWon1');
  if (won !== '1') throw new Error(`${screen}: the won point is not stored as won (pointWon1 = "${won}")`);
  await game.page.close();
}

export async function run({ url, shots }) {
  for (const screen of ['phone-landscape', 'phone-portrait']) {
    const browser = await launch(freshProfile(screen));
    try {
      await play(browser, url, screen, shots);
    } finally {
      await browser.close();
    }
  }
}
