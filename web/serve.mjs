// Serves the built page: node web/serve.mjs DIR [--host 127.0.0.1] [--port 8080].
// Loopback by default; --host 0.0.0.0 (or the machine's address) lets a phone on the same
// network in. Also imported by the browser tests, which ask for a free port (0).
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

export function serve(dir, {host = '127.0.0.1', port = 8080} = {}) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const {size, mtime} = statSync(file);
      // Always asked again (a new build shows at once), answered "unchanged" when it is, so
      // the service worker's first copies cost no second download.
      const modified = mtime.toUTCString();
      const headers = {'Cache-Control': 'no-cache', 'Last-Modified': modified};
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && Math.floor(mtime.getTime() / 1000) <= Math.floor(since / 1000)) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, {...headers, 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                          'Content-Length': size});
      createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end(`not found: ${path}\n`);
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, otherwise) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : otherwise;
  };
  const dir = args.find((a, i) => !a.startsWith('--') && (i === 0 || !args[i - 1].startsWith('--')));
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1'), port = Number(option('--port', '8080'));
  serve(dir, {host, port}).then(() => {
    console.log(`Sneakling is served on http://${host === '0.0.0.0' ? '<this machine>' : host}:${port}/`);
    console.log('Ctrl-C stops it.');
  }, e => {
    console.error(`cannot serve on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
