// The page keeps every change and one tab holds the game, in headless Chromium: the sound
// switch clicked and the page reloaded at once, ten times, comes back as it was left each time;
// a second tab says "The game is open in another tab", neither plays nor saves, and takes over
// once the first tab has closed.
// Usage: node SaveAndTabsTest.mjs PAGE_FOLDER SCRATCH_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Chromium } from './Chromium.mjs';
import { decodePng } from './Png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../scripts/lib/serve.mjs'));

const [pageFolder, scratch] = process.argv.slice(2);
if (!pageFolder || !scratch) {
  console.error('usage: node SaveAndTabsTest.mjs PAGE_FOLDER SCRATCH_FOLDER');
  process.exit(2);
}
const phone = { width: 360, height: 640, deviceScaleFactor: 2 };
const readyTimeoutMs = 60000;
const trials = 10;
// The sound switch, in the HUD's reference units (1080 x 1920, from the centre, y up).
const sound = { x: 455, y: 845 };
const blocked = 'The game is open in another tab';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failures += ok ? 0 : 1;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// The speaker's samples on a picture (white or not, every 4 units), and where to click it.
async function speaker(tab) {
  const png = await tab.screenshot();
  fs.writeFileSync(path.join(scratch, 'last.png'), png);
  const picture = decodePng(png);
  const scale = picture.height / 1920;
  const device = (x, y) => [Math.round(picture.width / 2 + x * scale),
                            Math.round(picture.height / 2 - y * scale)];
  const samples = [];
  for (let dy = -35; dy < 35; dy += 4) {
    for (let dx = -35; dx < 35; dx += 4) {
      const [r, g, b] = picture.pixel(...device(sound.x + dx, sound.y + dy));
      samples.push(r > 220 && g > 220 && b > 220);
    }
  }
  return { samples, point: device(sound.x, sound.y).map((v) => v / phone.deviceScaleFactor) };
}
const differing = (a, b) => a.reduce((n, v, i) => n + (v !== b[i] ? 1 : 0), 0);

fs.rmSync(scratch, { recursive: true, force: true });
fs.mkdirSync(scratch, { recursive: true });
const server = await serve(pageFolder);
const url = `http://127.0.0.1:${server.address().port}/whirlslap.html`;

async function toggleAndReload() {
  const browser = await Chromium.launch(path.join(scratch, 'profile-reload'), phone);
  try {
    const tab = await browser.open(url, phone);
    await tab.waitFor('whirlslap: ready', readyTimeoutMs);
    await sleep(500);
    const off = await speaker(tab);
    await tab.click(...off.point);
    await sleep(300);
    const on = await speaker(tab);
    check(differing(off.samples, on.samples) > 10, 'a click on the sound switch changes it');
    let expected = on.samples;
    let kept = 0;
    for (let trial = 1; trial <= trials; ++trial) {
      // Toggle, let the game take the click (a few frames), then reload at once.
      await tab.click(...off.point);
      await sleep(150);
      expected = expected === on.samples ? off.samples : on.samples;
      const before = tab.console.length;
      await tab.send('Page.reload');
      await tab.waitFor('whirlslap: ready', readyTimeoutMs, before);
      await sleep(400);
      const now = (await speaker(tab)).samples;
      const other = expected === on.samples ? off.samples : on.samples;
      const ok = differing(now, expected) * 4 < differing(now, other);
      console.log(`  trial ${trial}: ${ok ? 'kept' : 'LOST'} (${differing(now, expected)} samples ` +
                  `from the state left, ${differing(now, other)} from the other)`);
      kept += ok ? 1 : 0;
    }
    check(kept === trials, `${kept} of ${trials} toggle-and-reload trials kept the change`);
  } finally {
    await browser.close();
  }
}

async function secondTab() {
  const browser = await Chromium.launch(path.join(scratch, 'profile-tabs'), phone);
  try {
    const first = await browser.open(url, phone);
    await first.waitFor('whirlslap: ready', readyTimeoutMs);
    const second = await browser.open(url, phone);
    await second.waitFor(`whirlslap: ${blocked}`, readyTimeoutMs)
        .then(() => check(true, 'the second tab says the game is open in another tab'),
              (e) => check(false, e.message));
    const shown = await second.evaluate("document.getElementById('status').textContent");
    check(shown === blocked, `the second tab shows "${shown}"`);
    await sleep(3000);
    check(!second.console.some((t) => t.startsWith('whirlslap: ready')), 'the second tab does not play');
    const stored = await second.evaluate(
        "Object.keys(localStorage).filter((k) => k.startsWith('whirlslap:')).length");
    const firstStored = first.console.filter((t) => t.includes('progress stored')).length;
    check(!second.console.some((t) => t.includes('progress stored')),
          `the second tab does not save (the first has stored ${firstStored} times, ${stored} kept)`);
    await browser.send('Target.closeTarget', { targetId: first.targetId });
    await second.waitFor('whirlslap: ready', readyTimeoutMs)
        .then(() => check(true, 'the second tab takes over once the first has closed'),
              (e) => check(false, e.message));
    const errors = second.console.filter((t) => /error|exception|abort/i.test(t));
    check(errors.length === 0, `no errors on the console${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  } finally {
    await browser.close();
  }
}

try {
  await toggleAndReload();
  await secondTab();
} catch (error) {
  check(false, error.message);
} finally {
  server.close();
}
console.log(failures === 0 ? 'web save and tabs test passed' : `web save and tabs test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
