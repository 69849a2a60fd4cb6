// What the web test and the web benchmark share: a static server for the built site on the
// loopback address, and Debian's Chromium started headless through puppeteer-core (which
// downloads no browser of its own).
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};

// Serves the folder on 127.0.0.1 at a free port; nothing outside the folder is served.
export async function serve(site) {
  const rootDir = path.resolve(site);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = path.join(rootDir, path.normalize(name));
    if (file.startsWith(rootDir) && fs.existsSync(file) && fs.statSync(file).isDirectory())
      file = path.join(file, 'index.html');
    if (!file.startsWith(rootDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'max-age=3600'});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, base: `http://127.0.0.1:${server.address().port}/`};
}

// A headless Chromium with a new empty profile; close() also removes the profile.
export async function launch(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          args, headless: true, timeout: 60000});
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens the game's page and waits until the game has started.
export async function openGame(page, base, query) {
  await page.goto(base + '?' + query, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => window.quillmere && window.Module && Module.quillmereStorage &&
                                   document.getElementById('loading') === null, {timeout: 60000});
}

// One control command, answered as the desktop's --control answers it.
export async function control(page, command) {
  const line = await page.evaluate((c) => quillmere.control(JSON.stringify(c)), command);
  return JSON.parse(line);
}
