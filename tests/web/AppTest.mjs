// The page as an installable web app, in headless Chromium: the server sends the build's
// compressed copies to a browser that takes them, with the files' own types; the manifest
// parses and its icons (and the tab's) load; the service worker becomes active and keeps the
// game's files; with the server stopped the page reloads and plays; and a new build served
// replaces the kept files.
// Usage: node AppTest.mjs PAGE_FOLDER ICON_FOLDER WEB_SOURCE_FOLDER SCRATCH_FOLDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { Chromium } from './Chromium.mjs';
import { decodePng } from './Png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../scripts/lib/serve.mjs'));

const [pageFolder, iconFolder, webSource, scratch] = process.argv.slice(2);
if (!pageFolder || !iconFolder || !webSource || !scratch) {
  console.error('usage: node AppTest.mjs PAGE_FOLDER ICON_FOLDER WEB_SOURCE_FOLDER SCRATCH_FOLDER');
  process.exit(2);
}
const phone = { width: 360, height: 640, deviceScaleFactor: 2 };
const readyTimeoutMs = 60000;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failures += ok ? 0 : 1;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function until(timeoutMs, test) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const result = await test().catch(() => null);
    if (result || Date.now() > end) {
      return result;
    }
    await sleep(250);
  }
}

// A copy of the page, so that a new build can be made of it without touching the real one.
fs.rmSync(scratch, { recursive: true, force: true });
const site = path.join(scratch, 'site');
fs.mkdirSync(site, { recursive: true });
for (const file of fs.readdirSync(pageFolder)) {
  if (fs.statSync(path.join(pageFolder, file)).isFile()) {
    fs.copyFileSync(path.join(pageFolder, file), path.join(site, file));
  }
}
const profile = path.join(scratch, 'profile');

function get(port, file, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    http.get({ host: '127.0.0.1', port, path: '/' + file, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

async function compressedServing(port) {
  const cases = [
    { file: 'whirlslap.wasm', type: 'application/wasm', accept: 'gzip, deflate, br', encoding: 'br' },
    { file: 'whirlslap.wasm', type: 'application/wasm', accept: 'gzip', encoding: 'gzip' },
    { file: 'whirlslap.wasm', type: 'application/wasm', accept: 'br;q=0, gzip', encoding: 'gzip' },
    { file: 'whirlslap.wasm', type: 'application/wasm', accept: undefined, encoding: undefined },
    { file: 'whirlslap.js', type: 'text/javascript', accept: 'br', encoding: 'br' },
    { file: 'whirlslap.data', type: 'application/octet-stream', accept: 'gzip', encoding: 'gzip' },
    { file: 'whirlslap.html', type: 'text/html; charset=utf-8', accept: 'identity', encoding: undefined },
    { file: 'whirlslap-192.png', type: 'image/png', accept: 'br, gzip', encoding: undefined },
  ];
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
  for (const c of cases) {
    const original = fs.readFileSync(path.join(site, c.file));
    const { headers, body } = await get(port, c.file, c.accept);
    const plain = c.encoding ? decode[c.encoding](body) : body;
    check(headers['content-encoding'] === c.encoding && headers['content-type'] === c.type &&
          plain.equals(original) && (!c.encoding || body.length < original.length),
          `${c.file} asked with "${c.accept ?? ''}": ${headers['content-encoding'] ?? 'plain'}, ` +
          `${headers['content-type']}, ${body.length} of ${original.length} bytes`);
  }
  const sizes = { plain: 0, gzip: 0, br: 0 };
  for (const file of ['whirlslap.html', 'whirlslap.js', 'whirlslap.wasm', 'whirlslap.data']) {
    sizes.plain += fs.statSync(path.join(site, file)).size;
    sizes.gzip += fs.statSync(path.join(site, file + '.gz')).size;
    sizes.br += fs.statSync(path.join(site, file + '.br')).size;
  }
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`the page's download: ${mb(sizes.plain)} MB plain, ${mb(sizes.gzip)} MB gzip, ` +
              `${mb(sizes.br)} MB brotli`);
  fs.writeFileSync(path.join(scratch, 'download.json'), JSON.stringify(sizes));
}

async function manifestAndIcons(tab) {
  const { url, errors, data } = await tab.send('Page.getAppManifest');
  check(url.endsWith('/manifest.webmanifest') && errors.length === 0,
        `the manifest ${url} parses${errors.length ? ': ' + JSON.stringify(errors) : ''}`);
  const manifest = JSON.parse(data || '{}');
  check(manifest.name === 'Whirlslap' && manifest.short_name === 'Whirlslap' &&
        ['fullscreen', 'standalone'].includes(manifest.display) && manifest.orientation === 'any' &&
        /^#[0-9a-f]{6}$/i.test(manifest.theme_color) && /^#[0-9a-f]{6}$/i.test(manifest.background_color),
        `the manifest's name, display "${manifest.display}", orientation and colours`);
  const icons = [...(manifest.icons || []).map((i) => ({ src: i.src, size: Number(i.sizes.split('x')[0]) })),
                 ...await tab.evaluate(`[...document.querySelectorAll('link[rel=icon]')]
                     .map((l) => ({ src: l.getAttribute('href'), size: Number(l.sizes[0].split('x')[0]) }))`)];
  check(icons.some((i) => i.size >= 512) && icons.some((i) => i.size === 192) &&
        icons.some((i) => i.size <= 48), `icons for the app and the tab: ${icons.map((i) => i.size)}`);
  for (const icon of icons) {
    const size = await tab.evaluate(`new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(image.naturalWidth + 'x' + image.naturalHeight);
        image.onerror = () => resolve('unreadable');
        image.src = ${JSON.stringify(icon.src)};
      })`);
    check(size === `${icon.size}x${icon.size}`, `icon ${icon.src} loads at ${size}`);
  }
}

/// The version the service worker of the site's current build carries.
const builtVersion = () => /const version = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
const keptCaches = (tab) => tab.evaluate('caches.keys()');

async function plays(tab, what) {
  const first = decodePng(await tab.screenshot());
  await sleep(1000);
  const png = await tab.screenshot();
  fs.writeFileSync(path.join(scratch, 'offline.png'), png);
  const second = decodePng(png);
  let changed = 0;
  for (let y = 0; y < second.height; y += 8) {
    for (let x = 0; x < second.width; x += 8) {
      const [a, b] = [first.pixel(x, y), second.pixel(x, y)];
      changed += a.some((v, i) => Math.abs(v - b[i]) > 16) ? 1 : 0;
    }
  }
  check(changed > 50, `${what}: the picture moves (${changed} samples changed in 1 s)`);
}

let server = await serve(site);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/whirlslap.html`;
const browser = await Chromium.launch(profile, phone);
try {
  await compressedServing(port);
  const tab = await browser.open(url, phone);
  await tab.waitFor('whirlslap: ready', readyTimeoutMs);
  await manifestAndIcons(tab);

  const state = await until(30000, () => tab.evaluate(
      `navigator.serviceWorker.ready.then((r) => navigator.serviceWorker.controller && r.active.state)`));
  check(state === 'activated', `the service worker is active and controls the page (${state})`);
  const version = builtVersion();
  const kept = await tab.evaluate(`caches.open('whirlslap-${version}').then((c) => c.keys())
                                   .then((k) => k.map((r) => new URL(r.url).pathname.slice(1)))`);
  const wanted = ['whirlslap.html', 'whirlslap.js', 'whirlslap.wasm', 'whirlslap.data', 'manifest.webmanifest'];
  check(wanted.every((f) => kept.includes(f)), `the game's files are kept: ${kept.join(', ')}`);

  // Offline: the server stopped, the page reloads from what the worker kept and plays.
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  const offlineFrom = tab.console.length;
  await tab.send('Page.reload');
  const ready = await tab.waitFor('whirlslap: ready', readyTimeoutMs, offlineFrom).catch((e) => e.message);
  check(ready.startsWith('whirlslap: ready'), `with the server stopped the page reloads: "${ready.split('\n')[0]}"`);
  await plays(tab, 'offline');

  // A new build served: the worker takes it in, and the next start runs it.
  fs.appendFileSync(path.join(site, 'whirlslap.js'), '\n// the next build\n');
  execFileSync(process.execPath, [path.join(webSource, 'WebAppFiles.mjs'), site, iconFolder, webSource]);
  const next = builtVersion();
  server = await serve(site, port);
  await tab.send('Page.reload');
  const caches = await until(30000, async () => {
    const names = await keptCaches(tab);
    return names.length === 1 && names[0] === `whirlslap-${next}` ? names : null;
  });
  check(caches !== null, `a new build replaces the kept files (version ${version} to ${next})`);
  const updatedFrom = tab.console.length;
  await tab.send('Page.reload');
  await tab.waitFor('whirlslap: ready', readyTimeoutMs, updatedFrom);
  const runs = await tab.evaluate(`fetch('whirlslap.js').then((r) => r.text())
                                   .then((t) => t.endsWith('// the next build\\n'))`);
  check(runs, 'the page starts the new build');

  const errors = tab.console.filter((t) => /error|exception|abort/i.test(t));
  check(errors.length === 0, `no errors on the console${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
} catch (error) {
  check(false, error.stack || error.message);
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'web app test passed' : `web app test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
