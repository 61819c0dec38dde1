// The web page in headless Chromium, as a phone shows it: it reaches its ready line with the
// canvas fitted to its CSS size times the pixel ratio; its first picture shows the HUD and the
// ring; a tap on the speed control takes the game's request for a tap away and starts the
// sound (once, though a mouse click follows); a click on the sound switch changes it; the frame
// rate; and the switch as it was left, saved when the page was hidden, after a restart of the
// browser on the same profile.
// Usage: node PageTest.mjs PAGE_FOLDER SCRATCH_FOLDER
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
  console.error('usage: node PageTest.mjs PAGE_FOLDER SCRATCH_FOLDER');
  process.exit(2);
}
const phone = { width: 360, height: 640, deviceScaleFactor: 2 };
const readyTimeoutMs = 60000;

// Places on the picture in the HUD's reference units (1080 x 1920 on this 9:16 phone, from
// the screen's centre, y up), as the game lays them out.
const places = hudPlaces(phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor);
const hud = {
  levelY: places.level[1], moneyY: places.money[1], soundX: places.sound[0],
  soundY: places.sound[1], hintX: places.hintText[0], hintY: places.hintText[1],
};
const white = ([r, g, b]) => r > 220 && g > 220 && b > 220;
const yellow = ([r, g, b]) => r > 200 && g > 170 && b < 120;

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
      // The sound switch as it was left: on.
      const { before, after } = JSON.parse(fs.readFileSync(path.join(scratch, 'speaker.json')));
      const now = speaker(await look(tab));
      check(differing(now, after) * 4 < differing(before, after),
            `the sound switch is as it was left after the restart (${differing(now, after)} samples ` +
            `from that, ${differing(now, before)} from a new game's)`);
    }
    const errors = tab.console.filter((t) => /error|exception|abort/i.test(t));
    check(errors.length === 0, `no errors on the console${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  } finally {
    await browser.close();
  }
}

/// A picture with the HUD's places: device pixels and the phone's points for taps. The last
/// one taken is kept in the scratch folder as last.png, to be looked at.
async function look(tab) {
  const png = await tab.screenshot();
  fs.writeFileSync(path.join(scratch, 'last.png'), png);
  const picture = decodePng(png);
  const scale = picture.height / 1920;
  const device = (x, y) => [Math.round(picture.width / 2 + x * scale),
                            Math.round(picture.height / 2 - y * scale)];
  return {
    picture,
    at: (x, y) => picture.pixel(...device(x, y)),
    point: (x, y) => device(x, y).map((v) => v / phone.deviceScaleFactor),
    /// How many of the samples (every 4 units) of a w x h region around (x, y) pass `test`.
    count(x, y, w, h, test) {
      let n = 0;
      for (let dy = -h / 2; dy < h / 2; dy += 4) {
        for (let dx = -w / 2; dx < w / 2; dx += 4) {
          n += test(this.at(x + dx, y + dy)) ? 1 : 0;
        }
      }
      return n;
    },
    /// The samples of a region, to compare two pictures of it.
    samples(x, y, w, h) {
      const out = [];
      for (let dy = -h / 2; dy < h / 2; dy += 4) {
        for (let dx = -w / 2; dx < w / 2; dx += 4) {
          out.push(white(this.at(x + dx, y + dy)));
        }
      }
      return out;
    },
  };
}

const differing = (a, b) => a.reduce((n, v, i) => n + (v !== b[i] ? 1 : 0), 0);
const speaker = (view) => view.samples(hud.soundX, hud.soundY, 70, 70);
const hintShown = (view) => view.count(hud.hintX, hud.hintY, 460, 60, white) > 30;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, timeoutMs, test) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const result = await test();
    if (result || Date.now() > end) {
      return result;
    }
    await sleep(200);
  }
}

async function firstVisit(tab) {
  const view = await look(tab);
  fs.copyFileSync(path.join(scratch, 'last.png'), path.join(scratch, 'first.png'));
  check(view.picture.width === phone.width * phone.deviceScaleFactor,
        `screenshot is ${view.picture.width}x${view.picture.height}`);
  const sky = view.at(-500, 500);
  check(view.count(0, hud.levelY, 300, 60, white) > 40, '"LEVEL 1" in white at the top');
  check(view.count(0, hud.moneyY, 120, 60, yellow) > 20, 'the money counter\'s yellow "$0"');
  check(view.count(hud.soundX, hud.soundY, 70, 70, white) > 10, 'the sound switch\'s speaker');
  for (let i = 0; i < 3; ++i) {
    const [r, , b] = view.at(places.buttons[i][0], places.buttons[i][1] + 40);
    check(b > r + 15 && b < 235, `upgrade button ${i + 1} greyed blue (${[r, b]})`);
  }
  const centre = view.at(0, 0);
  check(centre[0] + centre[1] + centre[2] < 3 * 120, `the rotor's dark hub in the ring (${centre})`);
  check(sky[2] > 150, `sky above the ring (${sky})`);

  // Sound may start only after a press. Left alone for 5 s the game asks for a tap; a tap
  // anywhere off the controls (the speed control) boosts the rotor and the hint goes.
  check(!tab.console.some((t) => t.includes('sound on')), 'no sound before the first press');
  const asked = await until('hint', 10000, async () => hintShown(await look(tab)));
  check(asked, 'the game asks for a tap when left alone');
  await tab.tap(...view.point(0, 300));
  await tab.waitFor('[info] sound on', 5000).then(() => check(true, 'a tap started the sound'),
                                                (e) => check(false, e.message));
  check(!hintShown(await look(tab)), 'a tap on the speed control took the hint away');

  // A mouse click on the sound switch (off in a new game) turns the sound on: its speaker
  // changes. Past the time in which a mouse press is taken as a tap's echo.
  await sleep(1200);
  const before = speaker(await look(tab));
  const { point } = await look(tab);
  await tab.click(...point(hud.soundX, hud.soundY));
  await sleep(300);
  const after = speaker(await look(tab));
  check(differing(before, after) > 10, `a click on the sound switch changed it (${differing(before, after)} samples)`);
  check(tab.console.filter((t) => t.includes('sound on')).length === 1, 'the sound started once');
  fs.writeFileSync(path.join(scratch, 'speaker.json'), JSON.stringify({ before, after }));

  const frames = await waitForRate(tab);
  check(frames > 0, `frame rate: ${frames} frames a second`);
  fs.writeFileSync(path.join(scratch, 'frame-rate.txt'), `${frames}\n`);

  // The page hidden: it pauses, which saves, and stores the save folder in the browser.
  const hidden = tab.console.length;
  const other = await tab.browser.send('Target.createTarget', { url: 'about:blank' });
  await tab.browser.send('Target.activateTarget', { targetId: other.targetId });
  await tab.waitFor('whirlslap: progress stored', 10000, hidden)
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
