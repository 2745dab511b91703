// Two fingers on the map at once: spreading them brings the camera closer to the hero, pinching
// them takes it away, as on a phone.
import path from 'node:path';
import { GamePage, freshProfile, launch } from './browser.mjs';

async function cameraDistance(game) {
  const camera = (await game.probe('position Main Camera')).split(' ').map(Number);
  const hero = (await game.probe('position Hero')).split(' ').map(Number);
  if (camera.length !== 3 || hero.length !== 3 || camera.some(Number.isNaN) || hero.some(Number.isNaN))
    throw new Error('the map has no "Main Camera" or no "Hero" to measure');
  return Math.hypot(camera[0] - hero[0], camera[1] - hero[1], camera[2] - hero[2]);
}

// Fingers 1 and 2 from `from` apart to `to` apart, around the screen's middle, in 20 moves.
async function pinch(game, from, to) {
  const client = await game.client();
  const cx = 422, cy = 250;
  const points = (gap) => [{ x: cx - gap / 2, y: cy, id: 1 }, { x: cx + gap / 2, y: cy, id: 2 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
  for (let i = 1; i <= 20; ++i) {
    await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(from + ((to - from) * i) / 20) });
    await new Promise((r) => setTimeout(r, 30));
  }
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await new Promise((r) => setTimeout(r, 500));
}

export async function run({ url, shots }) {
  const browser = await launch(freshProfile('pinch'));
  try {
    const game = await GamePage.open(browser, `${url}?data=pinch&scene=Campaing`, 'phone-landscape', path.join(shots, 'phone-landscape'));
    await game.waitForScene('Campaing');
    await game.waitShown('Canvas/Start info');
    await game.tap('Canvas/Start info');
    await new Promise((r) => setTimeout(r, 1500));
    const start = await cameraDistance(game);
    await pinch(game, 80, 300);
    const closer = await cameraDistance(game);
    await game.shot('spread');
    await pinch(game, 300, 60);
    const farther = await cameraDistance(game);
    await game.shot('pinched');
    if (!(closer < start - 0.5)) throw new Error(`spreading two fingers did not bring the camera closer (${start.toFixed(2)} -> ${closer.toFixed(2)})`);
    if (!(farther > closer + 0.5)) throw new Error(`pinching two fingers did not take the camera away (${closer.toFixed(2)} -> ${farther.toFixed(2)})`);
  } finally {
    await browser.close();
  }
}
