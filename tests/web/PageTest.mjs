// The web page in headless Chromium, as a phone shows it: it reaches its ready line with the
// canvas fitted to its CSS size times the pixel ratio, its first picture is the game's, a tap
// and a mouse click reach the game (each once: the first press starts the sound), the frame
// rate, and the save folder kept in the browser's storage across a browser restart.
// Usage: node PageTest.mjs PAGE_FOLDER SCRATCH_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Chromium } from './Chromium.mjs';
import { decodePng } from './Png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../scripts/lib/serve.mjs'));

const [pageFolder, scratch] = process.argv.slice(2);
if (!pageFolder || !scratch) {
  console.error('usage: node PageTest.mjs PAGE_FOLDER SCRATCH_FOLDER');
  process.exit(2);
}
const phone = { width: 360, height: 640, deviceScaleFactor: 2 };
const readyTimeoutMs = 60000;

// What the first picture of "Main" shows, in screen points of the phone. "Main" is still empty
// (the renderer's background only, as the desktop's screenshot test checks); once it has its
// HUD and ring, their colours at their places go here, with the points of the speed control
// and of a button for the input checks.
const pictureChecks = [
  { name: 'background top', x: 20, y: 20, rgb: [20, 20, 26] },
  { name: 'background middle', x: 180, y: 320, rgb: [20, 20, 26] },
  { name: 'background bottom', x: 340, y: 620, rgb: [20, 20, 26] },
];
const colourTolerance = 3;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failures += ok ? 0 : 1;
}

fs.rmSync(scratch, { recursive: true, force: true });
fs.mkdirSync(scratch, { recursive: true });
const profile = path.join(scratch, 'profile');
const server = await serve(pageFolder);
const url = `http://127.0.0.1:${server.address().port}/whirlslap.html`;
const marker = `kept ${Date.now()}`;

async function visit(first) {
  const browser = await Chromium.launch(profile, phone);
  try {
    const started = Date.now();
    const tab = await browser.open(url, phone);
    const ready = await tab.waitFor('whirlslap: ready', readyTimeoutMs);
    const expected = `${phone.width * phone.deviceScaleFactor}x${phone.height * phone.deviceScaleFactor}`;
    check(ready === `whirlslap: ready ${expected}`,
          `ready line after ${Date.now() - started} ms: "${ready}" (want ${expected})`);
    if (first) {
      await firstVisit(tab);
    } else {
      const kept = await tab.evaluate(
          "FS.analyzePath('/save/kept.txt').exists ? FS.readFile('/save/kept.txt', {encoding: 'utf8'}) : ''");
      check(kept === marker, `the save folder survived the restart ("${kept}")`);
    }
    const errors = tab.console.filter((t) => /error|exception|abort/i.test(t));
    check(errors.length === 0, `no errors on the console${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  } finally {
    await browser.close();
  }
}

async function firstVisit(tab) {
  const picture = decodePng(await tab.screenshot());
  check(picture.width === phone.width * phone.deviceScaleFactor,
        `screenshot is ${picture.width}x${picture.height}`);
  for (const c of pictureChecks) {
    const got = picture.pixel(c.x * phone.deviceScaleFactor, c.y * phone.deviceScaleFactor);
    const near = got.every((v, i) => Math.abs(v - c.rgb[i]) <= colourTolerance);
    check(near, `${c.name} at (${c.x}, ${c.y}) is ${got} (want ${c.rgb})`);
  }

  // Sound may start only after a press; a tap (touches, which the browser may echo as a mouse
  // press) and then a mouse click each reach the game, and the sound starts once.
  check(!tab.console.some((t) => t.includes('sound on')), 'no sound before the first press');
  await tab.tap(180, 320);
  await tab.waitFor('[info] sound on', 5000).then(() => check(true, 'a tap started the sound'),
                                                (e) => check(false, e.message));
  await tab.click(180, 320);
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(tab.console.filter((t) => t.includes('sound on')).length === 1, 'the sound started once');

  const frames = await waitForRate(tab);
  check(frames > 0, `frame rate: ${frames} frames a second`);
  fs.writeFileSync(path.join(scratch, 'frame-rate.txt'), `${frames}\n`);

  // Something the game would keep, then the page hidden: it pauses, saves and stores the
  // folder in the browser.
  await tab.evaluate(`FS.writeFile('/save/kept.txt', ${JSON.stringify(marker)})`);
  const before = tab.console.length;
  const other = await tab.browser.send('Target.createTarget', { url: 'about:blank' });
  await tab.browser.send('Target.activateTarget', { targetId: other.targetId });
  await tab.waitFor('whirlslap: progress stored', 10000, before)
      .then(() => check(true, 'a hidden page stored its progress'), (e) => check(false, e.message));
}

async function waitForRate(tab) {
  const line = await new Promise((resolve) => {
    const timer = setTimeout(() => resolve(''), 12000);
    const poll = setInterval(() => {
      const found = tab.console.find((t) => t.includes('frames a second'));
      if (found) {
        clearTimeout(timer);
        clearInterval(poll);
        resolve(found);
      }
    }, 100);
  });
  const match = /([0-9.]+) frames a second/.exec(line);
  return match ? Number(match[1]) : 0;
}

try {
  await visit(true);
  await visit(false);
} catch (error) {
  check(false, error.message);
} finally {
  server.close();
}
console.log(failures === 0 ? 'web page test passed' : `web page test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
