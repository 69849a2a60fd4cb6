// The web build's speed figures, in headless Chromium on this machine:
//   node web_bench.mjs SITE_DIR DESKTOP_PROGRAM
// - page load to the first rendered frame, cold (new profile) and warm (reload), against the
//   empty SDL2 page built the same way (bench/web/EmptyPage.cpp); medians of `coldRuns` cold
//   loads each (the game's and the empty page's taken in turn, so a busy spell of the shared
//   machine falls on both) and of `warmRuns` reloads
// - a puzzle frame (script time at 540 x 960, control frames) against the desktop program's
//   software-rendered window in the same run (under xvfb-run)
// - the .wasm, .js and packed assets (the start's and the sounds' after it) compressed with gzip
// One line per figure, "web: <name> <value> <unit> (limit ...)", and a verdict line each.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import {serve, launch, openGame, control} from './browser.mjs';

const [site, desktop] = process.argv.slice(2);
const width = 540, height = 960, coldRuns = 15, warmRuns = 5, frames = 300;
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) * q + 0.5)];
const median = (xs) => quantile(xs, 0.5);
const lines = [];
function report(name, value, unit, limit, ok) {
  const line = `web: ${name} ${value.toFixed(2)} ${unit} (limit ${limit}) ${ok ? 'ok' : 'OVER'}`;
  lines.push(line);
  console.log(line);
}

async function firstFrame(page, url) {
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => window.Module && Module.quillmereFirstFrame, {timeout: 60000});
  return page.evaluate(() => Module.quillmereFirstFrame);
}

// Cold: each load in a new browser with an empty profile; warm: reloads in the last one.
async function coldLoad(url, warm) {
  const {browser, close} = await launch(width, height);
  const page = await browser.newPage();
  await page.setViewport({width, height});
  const cold = await firstFrame(page, url);
  if (warm)
    for (let j = 0; j < warmRuns; j++) warm.push(await firstFrame(page, url));
  await close();
  return cold;
}

async function loadTimes(urls) {
  const times = urls.map(() => ({cold: [], warm: []}));
  for (let i = 0; i < coldRuns; i++)
    for (const [k, url] of urls.entries())
      times[k].cold.push(await coldLoad(url, i === coldRuns - 1 ? times[k].warm : null));
  return times.map((t) => ({cold: median(t.cold), warm: median(t.warm),
                            spread: `${quantile(t.cold, 0.25).toFixed(0)}-${quantile(t.cold, 0.75).toFixed(0)}`}));
}

// A board with bricks on it, then `frames` frames timed inside the page.
async function webFrame(base) {
  const {browser, close} = await launch(width, height);
  const page = await browser.newPage();
  await page.setViewport({width, height});
  await openGame(page, base, 'control&seed=7&scene=InGameScene');
  await control(page, {cmd: 'frames', count: 60});
  for (const column of [0, 1, 2, 3, 4, 2]) {
    await control(page, {cmd: 'shoot', column});
    await control(page, {cmd: 'advance', seconds: 1.5});
  }
  const ms = await page.evaluate((n) => {
    const start = performance.now();
    quillmere.control(JSON.stringify({cmd: 'frames', count: n}));
    return (performance.now() - start) / n;
  }, frames);
  await close();
  return ms;
}

// The same story through the desktop program's window with SDL's software renderer, not paced
// by the display.
async function desktopFrame() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-bench-'));
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1080x1920x24', desktop, '--control',
                                   '--window', `${width}x${height}`, '--seed', '7', '--scene',
                                   'InGameScene', '--data-dir', data],
                      {env: {...process.env, SDL_RENDER_DRIVER: 'software', SDL_RENDER_VSYNC: '0'},
                       stdio: ['pipe', 'pipe', 'ignore']});
  const answers = readline.createInterface({input: child.stdout});
  const waiting = [];
  answers.on('line', (line) => waiting.shift()?.(line));
  const ask = (command) => new Promise((resolve) => {
    waiting.push(resolve);
    child.stdin.write(JSON.stringify(command) + '\n');
  });
  await ask({cmd: 'frames', count: 60});
  for (const column of [0, 1, 2, 3, 4, 2]) {
    await ask({cmd: 'shoot', column});
    await ask({cmd: 'advance', seconds: 1.5});
  }
  const start = process.hrtime.bigint();
  await ask({cmd: 'frames', count: frames});
  const ms = Number(process.hrtime.bigint() - start) / 1e6 / frames;
  await ask({cmd: 'quit'});
  await new Promise((resolve) => child.on('exit', resolve));
  fs.rmSync(data, {recursive: true, force: true});
  return ms;
}

const {server, base} = await serve(site);
try {
  const gzip = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
  const files = ['quillmere.wasm', 'quillmere.data', 'quillmere.js', 'quillmere-sounds.data',
                 'quillmere-sounds.json'];
  const mb = files.reduce((sum, file) => sum + gzip(file), 0) / 1e6;
  report('wasm+js+assets-gzip', mb, 'MB', '15 MB', mb <= 15);

  const [game, empty] = await loadTimes([base + '?seed=7', base + 'bench/']);
  report('first-frame-cold', game.cold, 'ms', `3 x empty page ${empty.cold.toFixed(0)} ms`,
         game.cold <= 3 * empty.cold);
  report('first-frame-warm', game.warm, 'ms', `1500 ms; empty page ${empty.warm.toFixed(0)} ms`,
         game.warm <= 1500);
  report('first-frame-cold-ratio', game.cold / empty.cold, 'x', '3 x', game.cold <= 3 * empty.cold);
  console.log(`web: first-frame-cold middle half of ${coldRuns} loads: game ${game.spread} ms, ` +
              `empty page ${empty.spread} ms`);

  const web = await webFrame(base);
  const desk = await desktopFrame();
  report('puzzle-frame', web, 'ms', `1.5 x desktop software ${desk.toFixed(2)} ms`, web <= 1.5 * desk);
  report('puzzle-frame-ratio', web / desk, 'x', '1.5 x', web <= 1.5 * desk);
} finally {
  server.close();
}
