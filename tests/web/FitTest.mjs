// The web page on phones of today in headless Chromium, upright and turned: the canvas fills
// the screen inside its safe area (a notch, rounded corners and the home bar emulated), drawn
// at the full pixel density, and the HUD stands wholly on it at the places the game gives it:
// the level, the money, the sound switch, every upgrade button, the hint, the ring's hub in the
// middle. The pictures are kept in the scratch folder (fit-WxH.png) to be looked at.
// Usage: node FitTest.mjs PAGE_FOLDER SCRATCH_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Chromium } from './Chromium.mjs';
import { hudPlaces } from './HudPlaces.mjs';
import { decodePng } from './Png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../scripts/lib/serve.mjs'));

const [pageFolder, scratch] = process.argv.slice(2);
if (!pageFolder || !scratch) {
  console.error('usage: node FitTest.mjs PAGE_FOLDER SCRATCH_FOLDER');
  process.exit(2);
}

// A tall phone at ratio 3 with its notch and home bar, the same turned on its side, and a
// phone at ratio 2.6 with no insets.
const phones = [
  { width: 390, height: 844, deviceScaleFactor: 3, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { width: 844, height: 390, deviceScaleFactor: 3, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
  { width: 412, height: 915, deviceScaleFactor: 2.625, insets: { top: 0, right: 0, bottom: 0, left: 0 } },
];
const white = ([r, g, b]) => r > 220 && g > 220 && b > 220;
const yellow = ([r, g, b]) => r > 200 && g > 170 && b < 120;
const page = ([r, g, b]) => Math.abs(r - 0x14) < 6 && Math.abs(g - 0x14) < 6 && Math.abs(b - 0x1a) < 6;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failures += ok ? 0 : 1;
}

fs.rmSync(scratch, { recursive: true, force: true });
fs.mkdirSync(scratch, { recursive: true });
const server = await serve(pageFolder);
const url = `http://127.0.0.1:${server.address().port}/whirlslap.html`;

async function visit(phone) {
  const name = `${phone.width}x${phone.height}`;
  const browser = await Chromium.launch(path.join(scratch, `profile-${name}`), phone);
  try {
    const tab = await browser.open(url, phone);
    const { top, right, bottom, left } = phone.insets;
    await tab.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, right, bottom, left } });
    const ready = await tab.waitFor('whirlslap: ready', 60000);
    const ratio = phone.deviceScaleFactor;
    // The safe area times the ratio, within a device pixel (the browser snaps its layout).
    const want = [(phone.width - left - right) * ratio, (phone.height - top - bottom) * ratio];
    const got = (/ready (\d+)x(\d+)/.exec(ready) || []).slice(1).map(Number);
    check(got.length === 2 && got.every((v, i) => Math.abs(v - want[i]) <= 1),
          `${name}: "${ready}" (want ${want.join('x')}: the safe area at ratio ${ratio})`);

    const box = await tab.evaluate(
        'JSON.stringify(document.getElementById("canvas").getBoundingClientRect())');
    const rect = JSON.parse(box);
    const png = await tab.screenshot();
    fs.writeFileSync(path.join(scratch, `fit-${name}.png`), png);
    const picture = decodePng(png);
    check(picture.width === Math.round(phone.width * ratio), `${name}: screenshot ${picture.width}x${picture.height}`);
    const canvas = { x: rect.x * ratio, y: rect.y * ratio, w: rect.width * ratio, h: rect.height * ratio };
    check(Math.abs(rect.x - left) < 1 && Math.abs(rect.y - top) < 1,
          `${name}: the canvas starts at the safe area's corner (${rect.x}, ${rect.y})`);
    // The insets show the page, not the game.
    if (top > 0) {
      check(page(picture.pixel(Math.round(picture.width / 2), 2)), `${name}: the notch's strip is the page's`);
    }
    if (left > 0) {
      check(page(picture.pixel(2, Math.round(picture.height / 2))), `${name}: the left inset is the page's`);
    }

    const p = hudPlaces(Math.round(canvas.w), Math.round(canvas.h));
    const at = (x, y) => picture.pixel(Math.round(canvas.x + canvas.w / 2 + x * p.scale),
                                       Math.round(canvas.y + canvas.h / 2 - y * p.scale));
    const count = (x, y, w, h, test) => {
      let n = 0;
      for (let dy = -h / 2; dy < h / 2; dy += 4) {
        for (let dx = -w / 2; dx < w / 2; dx += 4) {
          n += test(at(x + dx, y + dy)) ? 1 : 0;
        }
      }
      return n;
    };
    check(count(...p.level, 300, 60, white) > 40, `${name}: "LEVEL 1" in white`);
    check(count(...p.money, 120, 60, yellow) > 20, `${name}: the money counter's yellow "$0"`);
    check(count(...p.sound, 70, 70, white) > 10, `${name}: the sound switch's speaker`);
    p.buttons.forEach(([x, y], i) => {
      const [r, , b] = at(x, y + 40);
      check(b > r + 15 && b < 235, `${name}: upgrade button ${i + 1} greyed blue (${[r, b]})`);
    });
    const hub = at(0, 0);
    check(hub[0] + hub[1] + hub[2] < 3 * 120, `${name}: the rotor's dark hub in the middle (${hub})`);
    // Left alone, the game asks for a tap: the hint in its place, beside its hand.
    const end = Date.now() + 10000;
    let hinted = 0;
    while (Date.now() < end && hinted <= 30) {
      await new Promise((resolve) => setTimeout(resolve, 300));
      const shot = decodePng(await tab.screenshot());
      const sample = (x, y) => shot.pixel(Math.round(canvas.x + canvas.w / 2 + x * p.scale),
                                          Math.round(canvas.y + canvas.h / 2 - y * p.scale));
      hinted = 0;
      for (let dy = -30; dy < 30; dy += 4) {
        for (let dx = -230; dx < 230; dx += 4) {
          hinted += white(sample(p.hintText[0] + dx, p.hintText[1] + dy)) ? 1 : 0;
        }
      }
      if (hinted > 30) {
        fs.writeFileSync(path.join(scratch, `fit-${name}-hint.png`), await tab.screenshot());
      }
    }
    check(hinted > 30, `${name}: "TAP TO SPEED UP!" where the game puts it (${hinted} samples)`);
    const errors = tab.console.filter((t) => /error|exception|abort/i.test(t));
    check(errors.length === 0, `${name}: no errors on the console${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  } finally {
    await browser.close();
  }
}

try {
  for (const phone of phones) {
    await visit(phone);
  }
} catch (error) {
  check(false, error.message);
} finally {
  server.close();
}
console.log(failures === 0 ? 'web fit test passed' : `web fit test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
