// A small web server for the tests: the built site from one folder and /sdate.php (today's
// date, as the shipped date service answers), on 127.0.0.1 at a port the system picks. A test
// can take files away (a failed download) and stop it (no network).
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};

function today() {
  return new Date().toISOString().slice(0, 10);
}

/// Serves `root`; resolves to { url, stop(), missing: Set of site paths answered with 404, requests: [] }.
function serveSite(root) {
  const missing = new Set();
  const requests = [];
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = decodeURIComponent(url.pathname);
    requests.push(file);
    if (file === '/sdate.php') {
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
      res.end(today());
      return;
    }
    if (file.endsWith('/')) file += 'index.html';
    const full = path.resolve(base, '.' + file);
    if ((full !== base && !full.startsWith(base + path.sep)) || missing.has(file.slice(1))) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    fs.readFile(full, (err, body) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(full)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    });
  });
  const sockets = new Set();
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        port,
        missing,
        requests,
        stop() {
          return new Promise((done) => {
            for (const s of sockets) s.destroy();
            server.close(() => done());
          });
        },
      });
    });
  });
}

module.exports = { serveSite, today };
