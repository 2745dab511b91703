// A page that goes to the background (another tab, the phone's home screen) stops the game's
// clock and its sound, and both come back when it shows again.
import path from 'node:path';
import { GamePage, freshProfile, launch } from './browser.mjs';

async function setHidden(game, hidden) {
  await game.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const gameTime = async (game) => Number(await game.probe('time'));
const audioState = (game) => game.page.evaluate(() => (window.Module && Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');

export async function run({ url, shots }) {
  const browser = await launch(freshProfile('hidden'));
  try {
    const game = await GamePage.open(browser, `${url}?data=hidden&scene=Campaing`, 'phone-landscape', path.join(shots, 'phone-landscape'));
    await game.waitForScene('Campaing');
    await game.touchAt(422, 300);  // the first touch starts the sound, as browsers require
    await new Promise((r) => setTimeout(r, 1000));
    const before = await gameTime(game);
    await setHidden(game, true);
    const hiddenAt = await gameTime(game);
    await new Promise((r) => setTimeout(r, 2000));
    const stillAt = await gameTime(game);
    if (stillAt - hiddenAt > 0.05)
      throw new Error(`the game clock ran on while the page was hidden: ${hiddenAt} s, then ${stillAt} s`);
    if (!game.log.some((l) => l.includes('the page is hidden')))
      throw new Error('the game was not told the page is hidden');
    const soundHidden = await audioState(game);
    if (soundHidden === 'running') throw new Error('the sound kept running while the page was hidden');
    await setHidden(game, false);
    await new Promise((r) => setTimeout(r, 1500));
    const after = await gameTime(game);
    if (!(after > stillAt + 0.5)) throw new Error(`the game clock did not go on after the page showed again: ${stillAt} s, then ${after} s`);
    const soundShown = await audioState(game);
    if (soundShown === 'suspended' || soundShown === 'closed')
      throw new Error(`the sound did not come back when the page showed again (${soundShown})`);
    if (!(before > 0)) throw new Error('the map never ran');
    await game.shot('shown-again');
  } finally {
    await browser.close();
  }
}
