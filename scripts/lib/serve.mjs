// A static file server for the web build, on 127.0.0.1 only. Used by scripts/web and by the
// page tests. Run directly: node serve.mjs FOLDER [PORT] (0 or nothing: any free port).
// A file the build compressed (FILE.br, FILE.gz beside it) goes compressed to a browser that
// accepts it, with the type of the file itself, so the wasm still compiles as it streams in.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

/// The encodings an Accept-Encoding header allows (a q of 0 refuses one).
function accepted(header) {
  const allowed = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) {
      allowed.add(name);
    }
  }
  return allowed;
}

/// The file to send for `file`: its compressed copy in the first encoding the browser takes,
/// or the file itself.
function choose(file, acceptEncoding) {
  const allowed = accepted(acceptEncoding);
  for (const [encoding, suffix] of encodings) {
    if ((allowed.has(encoding) || allowed.has('*')) && fs.existsSync(file + suffix)) {
      return { path: file + suffix, encoding };
    }
  }
  return { path: file, encoding: null };
}

export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? '/whirlslap.html' : decodeURIComponent(url.pathname);
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const chosen = choose(file, request.headers['accept-encoding']);
    fs.readFile(chosen.path, (error, body) => {
      if (error) {
        response.writeHead(404).end('not found');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Content-Length': body.length,
        'Vary': 'Accept-Encoding',
      };
      if (chosen.encoding) {
        headers['Content-Encoding'] = chosen.encoding;
      }
      response.writeHead(200, headers);
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  const server = await serve(folder, port);
  console.log(`Whirlslap is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
