// What the browser tests share: the site's server, headless Chromium, real touches at the
// places the game gives for its controls, and pictures of every step.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire((process.env.NODE_PATH || '.').split(':')[0] + '/');
const puppeteer = require('puppeteer-core');

export const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const shotsRoot = path.join(repo, 'build-web', 'test-shots');

export const screens = {
  'phone-landscape': { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  'phone-portrait': { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  desktop: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

export function findChromium() {
  if (process.env.REALM_CHROMIUM) return process.env.REALM_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium on PATH: install the Debian package chromium, or set REALM_CHROMIUM to the browser');
}

// Serves build-web/site (or `root`) on a free port; stop() ends it.
export async function serveSite(root = path.join(repo, 'build-web', 'site')) {
  const child = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), '--port', '0', '--root', root],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = seen.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) resolve(match[1]);
    });
    child.on('exit', (code) => reject(new Error(`the site's server ended (code ${code}) before it listened`)));
  });
  return { url, stop: () => new Promise((resolve) => { child.once('exit', resolve); child.kill(); }) };
}

export async function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox will not start as root; players never run it so.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args,
    protocolTimeout: 120000 });
}

export function freshProfile(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `realm-web-${name}-`));
}

// One game page: its log, the probe, taps, pictures.
export class GamePage {
  constructor(page, screenName, shots) {
    this.page = page;
    this.screen = screenName;
    this.shots = shots;
    this.step = 0;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('page error: ' + e.message));
  }

  static async open(browser, url, screenName, shots) {
    const page = await browser.newPage();
    await page.setViewport(screens[screenName]);
    const game = new GamePage(page, screenName, shots);
    fs.mkdirSync(shots, { recursive: true });
    await page.goto(url);
    return game;
  }

  async probe(question) {
    return this.page.evaluate((q) => {
      if (!window.Module || !Module.calledRun || !Module._realm_probe) return null;
      return Module.ccall('realm_probe', 'string', ['string'], [q]);
    }, question);
  }

  async waitFor(what, condition, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await condition();
      if (value) return value;
      if (Date.now() > end) {
        await this.shot('timed-out');
        throw new Error(`${this.screen}: waited ${seconds} s for ${what}; last log lines:\n  ` +
          this.log.slice(-12).join('\n  '));
      }
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async waitForScene(name, seconds = 60) {
    await this.waitFor(`the scene "${name}"`, async () => (await this.probe('scene')) === name, seconds);
  }

  async waitShown(objectPath, seconds = 30) {
    await this.waitFor(`"${objectPath}" to show`, async () => (await this.probe('shown ' + objectPath)) === '1', seconds);
  }

  // A finger down and up at a place of the page (CSS pixels), as a phone sends it.
  async touchAt(x, y) {
    const client = await this.client();
    const point = [{ x, y, radiusX: 6, radiusY: 6, force: 1, id: 1 }];
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await new Promise((r) => setTimeout(r, 90));
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await new Promise((r) => setTimeout(r, 120));
  }

  // One finger down on the first control, along the others' places, and up on the last.
  async dragThrough(objectPaths) {
    const places = [];
    for (const objectPath of objectPaths) {
      const where = await this.waitFor(`"${objectPath}" to be on screen`, async () => this.probe('centre ' + objectPath), 10);
      places.push(where.split(' ').map(Number));
    }
    const client = await this.client();
    const at = ([x, y]) => [{ x, y, radiusX: 6, radiusY: 6, force: 1, id: 1 }];
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(places[0]) });
    for (let i = 1; i < places.length; ++i) {
      const [x0, y0] = places[i - 1], [x1, y1] = places[i];
      for (const t of [0.5, 1]) {
        await new Promise((r) => setTimeout(r, 40));
        await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at([x0 + (x1 - x0) * t, y0 + (y1 - y0) * t]) });
      }
    }
    await new Promise((r) => setTimeout(r, 60));
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await new Promise((r) => setTimeout(r, 150));
  }

  async clickAt(x, y) {
    await this.page.mouse.click(x, y, { delay: 60 });
    await new Promise((r) => setTimeout(r, 120));
  }

  // Taps a control where the game draws it: by touch on a phone, by the mouse on a desktop.
  async tap(objectPath, seconds = 20) {
    const where = await this.waitFor(`"${objectPath}" to be tappable`, async () => this.probe('centre ' + objectPath), seconds);
    const [x, y] = where.split(' ').map(Number);
    await this.tapPoint(x, y);
  }

  async tapPoint(x, y) {
    if (screens[this.screen].hasTouch) await this.touchAt(x, y);
    else await this.clickAt(x, y);
  }

  // Rides the hero towards a point of the map as a player does: a tap on the ground there when
  // it is in sight and clear of the panels, else a tap on the open ground on the way to it,
  // again and again, until `arrived` says so.
  async rideTo(x, y, z, arrived, taps = 12) {
    const { width, height } = screens[this.screen];
    for (let i = 0; i < taps; ++i) {
      const where = await this.probe(`ground ${x} ${y} ${z}`);
      if (!where) throw new Error(`${this.screen}: the point ${x} ${y} ${z} is behind the camera`);
      const [tx, ty] = where.split(' ').map(Number);
      // From the middle of the screen towards the point, as far as the ground is clear.
      const cx = width / 2, cy = height * 0.7;
      let aim = null;
      for (let s = 1; s > 0.05; s *= 0.85) {
        const px = cx + (tx - cx) * s, py = cy + (ty - cy) * s;
        if (px < 20 || py < 20 || px > width - 20 || py > height - 20) continue;
        if ((await this.probe(`free ${px} ${py}`)) === '1') { aim = [px, py]; break; }
      }
      if (!aim) throw new Error(`${this.screen}: no clear ground on the way to ${x} ${y} ${z}`);
      await this.tapPoint(aim[0], aim[1]);
      const end = Date.now() + 5000;
      while (Date.now() < end) {
        if (await arrived()) return;
        await new Promise((r) => setTimeout(r, 200));
      }
    }
    throw new Error(`${this.screen}: the hero did not reach ${x} ${y} ${z} in ${taps} taps`);
  }

  async client() {
    if (!this.cdp) this.cdp = await this.page.target().createCDPSession();
    return this.cdp;
  }

  async shot(name) {
    this.step += 1;
    const file = path.join(this.shots, `${String(this.step).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }

  async storage() {
    return this.page.evaluate(() => window.realmStorage ? { ...window.realmStorage } : null);
  }

  // Waits until every store and save write so far has reached IndexedDB.
  async storageSettled(seconds = 20) {
    await this.waitFor('the saves to reach the browser storage', async () => {
      const s = await this.storage();
      return s && s.requested > 0 && s.completed + s.failed >= s.started && s.started >= 1 &&
        !(s.inFlight) && !(s.pending);
    }, seconds);
  }
}
