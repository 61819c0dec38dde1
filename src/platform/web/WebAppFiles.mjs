// Run after each link of the page: makes the page an installable web app that plays offline.
// Copies in the icons and the manifest, writes the service worker with this build's version
// (a hash of the files it keeps) and their list, and writes a gzip and a brotli copy of every
// file that compresses, for a server to send to a browser that accepts them.
// Usage: node WebAppFiles.mjs PAGE_FOLDER ICON_FOLDER WEB_SOURCE_FOLDER
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [page, icons, source] = process.argv.slice(2);
if (!page || !icons || !source) {
  console.error('usage: node WebAppFiles.mjs PAGE_FOLDER ICON_FOLDER WEB_SOURCE_FOLDER');
  process.exit(2);
}

// The tab's icon (32), and the installed app's (192 and 512, as the manifest lists them).
const iconFiles = [32, 192, 512].map((size) => `whirlslap-${size}.png`);
for (const icon of iconFiles) {
  fs.copyFileSync(path.join(icons, icon), path.join(page, icon));
}
fs.copyFileSync(path.join(source, 'manifest.webmanifest'), path.join(page, 'manifest.webmanifest'));

const kept = ['whirlslap.html', 'whirlslap.js', 'whirlslap.wasm', 'whirlslap.data',
              'manifest.webmanifest', ...iconFiles];
const hash = crypto.createHash('sha256');
for (const file of kept) {
  hash.update(file).update('\0').update(fs.readFileSync(path.join(page, file)));
}
const version = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(source, 'ServiceWorker.js'), 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(kept));
fs.writeFileSync(path.join(page, 'sw.js'), worker);

// PNG is compressed already.
for (const file of ['whirlslap.html', 'whirlslap.js', 'whirlslap.wasm', 'whirlslap.data',
                    'manifest.webmanifest', 'sw.js']) {
  const body = fs.readFileSync(path.join(page, file));
  fs.writeFileSync(path.join(page, file + '.gz'),
                   zlib.gzipSync(body, { level: zlib.constants.Z_BEST_COMPRESSION }));
  fs.writeFileSync(path.join(page, file + '.br'), zlib.brotliCompressSync(body, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  }));
}
console.log(`web app files written: version ${version}`);
