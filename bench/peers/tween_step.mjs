// The tween benchmark's workload (bench/bench_tween.cpp, TweenFrame) on tween.js: 10,000 tweens
// of the same easing mix and durations (0.4 to 4 s), each one's completion starting the next on
// the same object, stepped at 60 frames a second. Prints the median cost of one tween step.
// Run through bench/peers/compare, or: node tween_step.mjs [tweens] [modules folder]
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const count = Number(process.argv[2] ?? 10000);
const modules = process.argv[3] ?? path.resolve(import.meta.dirname, '../../build/peers/node_modules');
const { Easing, Group, Tween } = await import(
  pathToFileURL(path.join(modules, '@tweenjs/tween.js/dist/tween.esm.js')).href
);

// In the order of the engine's easing kinds: Linear, then In, Out and InOut of each family.
const families = [
  Easing.Sinusoidal, Easing.Quadratic, Easing.Cubic, Easing.Quartic, Easing.Quintic,
  Easing.Exponential, Easing.Circular, Easing.Back, Easing.Elastic, Easing.Bounce,
];
const easings = [Easing.Linear.None];
for (const f of families) easings.push(f.In, f.Out, f.InOut);

const durationOf = (i, n) => 0.4 + 3.6 * ((((i + 1) * 7919 + n * 104729) % 1000) / 999);

const group = new Group();
const frame = 1000 / 60;
let now = 0;

function start(p) {
  const easing = easings[(p.index + p.plays * 7) % easings.length];
  const duration = durationOf(p.index, p.plays) * 1000;
  const forward = p.plays % 2 === 0;
  p.plays += 1;
  const o = p.object;
  let to;
  switch (p.index % 8) {
    case 0: to = { x: o.x + (forward ? 1 : -1), y: o.y + 0.5 }; break;
    case 1: to = forward ? { x: 1, y: 2, z: 3 } : { x: 0, y: 0, z: 0 }; break;
    case 2: to = forward ? { x: 2, y: 2, z: 2 } : { x: 1, y: 1, z: 1 }; break;
    case 3: to = { angle: o.angle + 90 }; break;
    case 7: to = { v: forward ? 80 : 40 }; break;
    default: to = { v: forward ? 0 : 1 }; break;
  }
  new Tween(o, group).to(to, duration).easing(easing).onComplete(() => start(p)).start(now);
}

const players = [];
for (let i = 0; i < count; ++i) {
  const kind = i % 8;
  const object = kind <= 2 ? { x: 0, y: 0, z: 0 } : kind === 3 ? { angle: 0 } : { v: 1 };
  players.push({ object, index: i, plays: 0 });
}
for (const p of players) start(p);

const step = () => {
  now += frame;
  group.update(now, false);
};
for (let i = 0; i < 300; ++i) step();  // five seconds in, as the engine's benchmark starts

const rounds = [];
for (let r = 0; r < 9; ++r) {
  const frames = 200;
  const t0 = process.hrtime.bigint();
  for (let i = 0; i < frames; ++i) step();
  const ns = Number(process.hrtime.bigint() - t0);
  rounds.push(ns / (frames * count));
}
rounds.sort((a, b) => a - b);
console.log(`ns_per_tween_step=${rounds[Math.floor(rounds.length / 2)].toFixed(2)}`);
