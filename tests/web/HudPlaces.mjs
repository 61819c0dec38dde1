// Where the game's HUD puts its pieces on a canvas of a given size, worked out the way the game
// lays them out (anchored to the canvas's edges, the layout's sizes read from [hud.layout] of
// the tuning file), so that the page tests can look for them on a picture of any shape.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

/// The numbers and [w, h] pairs of one table of the tuning file, its name as a pattern
/// (`hud\\.layout`, `menu`).
function readTable(name) {
  const text = fs.readFileSync(path.join(here, '../../assets/config/game.toml'), 'utf8');
  const table = new RegExp(`^\\[${name}\\]\\s*$([\\s\\S]*?)(?=^\\[)`, 'm').exec(text)[1];
  const layout = {};
  for (const line of table.split('\n')) {
    const m = /^(\w+)\s*=\s*(\[[^\]]*\]|[-0-9.]+)/.exec(line.trim());
    if (m) {
      layout[m[1]] = m[2].startsWith('[') ? JSON.parse(m[2]) : Number(m[2]);
    }
  }
  return layout;
}

const l = readTable('hud\\.layout');
const menu = readTable('menu');

/// The centres of the pieces, in reference units from the canvas's centre (y up), and the
/// canvas's scale (pixels a unit), with MERGE hidden, on a canvas of `width` x `height` pixels.
export function hudPlaces(width, height) {
  const landscape = width > height;
  const reference = landscape ? [1920, 1080] : [1080, 1920];
  const scale = Math.min(width / reference[0], height / reference[1]);
  const W = width / scale;
  const H = height / scale;
  const m = l.margin;
  const g = l.gap;
  const [tw, th] = l.title;
  const [, bh] = l.bar;
  const [, mh] = l.money;
  const [sw, sh] = l.sound;
  const [bw, bth] = l.button;
  const [hw, hh] = l.hint;
  // From the top left, y down, then turned to the centre's units.
  const fromCorner = (x, y) => [x - W / 2, H / 2 - y];
  const column = landscape ? m + Math.max(tw, l.bar[0], l.money[0], hw) / 2 : W / 2;
  // In landscape the column starts below the settings gear, whose canvas stays upright.
  const gearScale = Math.min(width / 1080, height / 1920) / scale;
  const gearBelow = (menu.gearInset + menu.gearSize / 2) * gearScale;
  const top = landscape ? Math.max(m, gearBelow + g) : m;
  const places = {
    scale,
    level: fromCorner(column, top + th / 2),
    money: fromCorner(column, top + th + g + bh + g + mh / 2),
    sound: fromCorner(W - m - sw / 2, m + sh / 2),
  };
  const hand = hh * 0.75;
  const words = hw - hand - hand * 0.15;
  if (landscape) {
    places.buttons = [
      fromCorner(W - (m + bw / 2 + bw + g), H - (m + bth / 2 + bth + g)),
      fromCorner(W - (m + bw / 2), H - (m + bth / 2 + bth + g)),
      fromCorner(W - (m + bw + g / 2), H - (m + bth / 2)),
    ];
    places.hintText = fromCorner(column + (hw - words) / 2, H - (m + hh / 2));
  } else {
    const gap = Math.min(Math.max((W - 2 * m - 4 * bw) / 3, l.buttonGap), l.buttonGapMax);
    places.buttons = [0, 1, 2].map((i) => fromCorner(W / 2 + (i - 1) * (bw + gap),
                                                     H - (m + bth / 2)));
    places.hintText = fromCorner(W / 2 + (hw - words) / 2, H - (m + bth + g + hh / 2));
  }
  return places;
}
