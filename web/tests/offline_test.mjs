// After a first visit the service worker has the whole site: with the server gone, the page
// loads again from its cache and the title plays.
import path from 'node:path';
import { GamePage, freshProfile, launch, serveSite } from './browser.mjs';

export async function run({ shots }) {
  const site = await serveSite();
  const profile = freshProfile('offline');
  const browser = await launch(profile);
  try {
    const first = await GamePage.open(browser, `${site.url}?data=offline`, 'phone-portrait', path.join(shots, 'online'));
    await first.waitForScene('Title');
    await first.waitFor('the service worker to hold the site', () => first.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active) return false;
      const listing = await (await fetch('site-files.json', { cache: 'no-store' })).json();
      const cache = await caches.open('realm-' + listing.version);
      const held = await Promise.all(listing.files.map((f) => cache.match(f)));
      return held.every(Boolean);
    }), 60);
    await first.shot('title-online');
    await first.page.close();
    await site.stop();

    const again = await GamePage.open(browser, `${site.url}?data=offline`, 'phone-portrait', path.join(shots, 'offline'));
    await again.waitForScene('Title', 60);
    await again.shot('title-offline');
    await again.tap('Canvas/Options');
    await again.waitFor('the options menu', async () => (await again.probe('shown Canvas/Options menu')) === '1', 10);
    await again.shot('options-offline');
  } finally {
    await browser.close();
  }
}
