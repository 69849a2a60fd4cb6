// Drives the web build in the system's headless Chromium through quillmere.control, as the
// desktop tests drive --control: node web_test.mjs SITE_DIR DESKTOP_SHOT.png
// The desktop's picture of the same first frame (same seed, same size) is the reference.
import fs from 'node:fs';
import path from 'node:path';
import {serve, launch, openGame as open, control} from './browser.mjs';

const [site, desktopShot] = process.argv.slice(2);
const width = 540, height = 960;
let failures = 0, passes = 0;

function check(ok, what, detail = '') {
  if (ok) {
    passes++;
    console.log(`ok   ${what}`);
  } else {
    failures++;
    console.log(`FAIL ${what}${detail ? ': ' + detail : ''}`);
  }
}

const {server, base} = await serve(site);
const {browser, close} = await launch(width, height);
const logs = [];
const openGame = (page, query) => open(page, base, query);

// Compares two PNGs (both decoded by the browser): a pixel matches when the other picture has a
// pixel within `tolerance` on every channel at the same place or next to it, so an edge that the
// browser's GPU filtering puts a fraction of a pixel away still matches while a missing sprite,
// glyph or colour does not. Answers the largest difference left and the share of pixels over.
async function comparePngs(page, a, b, tolerance) {
  return page.evaluate(async (a, b, tolerance) => {
    async function pixels(b64) {
      const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return {w: bitmap.width, h: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data};
    }
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.w !== y.w || x.h !== y.h) return {sizes: `${x.w}x${x.h} vs ${y.w}x${y.h}`};
    const nearest = (i, px, py) => {
      let best = 255;
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) {
          const qx = px + dx, qy = py + dy;
          if (qx < 0 || qy < 0 || qx >= y.w || qy >= y.h) continue;
          const j = (qy * y.w + qx) * 4;
          let d = 0;
          for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(x.data[i + c] - y.data[j + c]));
          best = Math.min(best, d);
        }
      }
      return best;
    };
    // The pixels over the tolerance are kept as a picture, white on black, for a look.
    const mask = new OffscreenCanvas(x.w, x.h);
    const maskContext = mask.getContext('2d');
    const maskData = maskContext.createImageData(x.w, x.h);
    let over = 0, worst = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = nearest(i, (i / 4) % x.w, Math.floor(i / 4 / x.w));
      worst = Math.max(worst, d);
      const off = d > tolerance;
      if (off) over++;
      maskData.data.fill(off ? 255 : 0, i, i + 3);
      maskData.data[i + 3] = 255;
    }
    maskContext.putImageData(maskData, 0, 0);
    const blob = await mask.convertToBlob({type: 'image/png'});
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return {worst, share: over / (x.w * x.h), mask: btoa(text)};
  }, a, b, tolerance);
}

// Frames of `step` seconds until `done(state)` holds or `seconds` have passed; the last state.
async function advanceUntil(page, seconds, done, step = 0.1) {
  let state = await control(page, {cmd: 'state'});
  for (let t = 0; t < seconds && !done(state); t += step) {
    await control(page, {cmd: 'advance', seconds: step});
    state = await control(page, {cmd: 'state'});
  }
  return state;
}

// A fresh install: the notice's confirm waits for the tick; ticked and confirmed, the game goes
// on to the lobby, and the lobby's Play button to the puzzle (through the loading screen).
async function startStory(page) {
  const confirm = (await control(page, {cmd: 'find', name: 'Popup - Notice/ConfirmButton'})).objects || [];
  check(confirm.length > 0 && confirm[0].interactable === false,
        'the notice\'s confirm waits for the tick', JSON.stringify(confirm));
  const tick = await control(page, {cmd: 'tap', target: 'Popup - Notice/CheckBoxButton'});
  const agree = await control(page, {cmd: 'tap', target: 'Popup - Notice/ConfirmButton'});
  check(tick.clicked && agree.clicked, 'ticking and confirming the notice', JSON.stringify([tick, agree]));
  const inLobby = (s) => Boolean(s.lobby) || (s.scenes || []).includes('MainScene');
  const lobby = await advanceUntil(page, 5, inLobby);
  check(inLobby(lobby), 'the lobby follows the notice', JSON.stringify(lobby.scenes));
  // Escape is the back key in the browser too: the lobby asks whether to quit, and again closes it.
  await page.keyboard.press('Escape');
  await control(page, {cmd: 'frames', count: 30});
  const asked = (await control(page, {cmd: 'state'})).popups;
  await page.keyboard.press('Escape');
  await control(page, {cmd: 'frames', count: 30});
  const closed = (await control(page, {cmd: 'state'})).popups;
  check(asked.includes('Popup - ApplicationQuitPopup') && !closed.includes('Popup - ApplicationQuitPopup'),
        'the browser\'s Escape key is the back key', JSON.stringify([asked, closed]));
  const play = await control(page, {cmd: 'tap', target: 'PlayButton'});
  check(play.ok && play.clicked, 'the lobby\'s Play button is pressed', JSON.stringify(play));
  const puzzle = await advanceUntil(page, 8, (s) => Boolean(s.board));
  check(Boolean(puzzle.board), 'Play reaches the puzzle', JSON.stringify(puzzle.scenes));
}

try {
  const page = await browser.newPage();
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  await page.setViewport({width, height});

  // The first scene renders, and looks like the desktop's first frame. The browser draws with its
  // GPU renderer and the desktop's picture comes from the software one: sprites drawn at their
  // own size match to the pixel, scaled glyphs differ along their edges (about half a percent of
  // the notice's frame), so up to 1 % of the pixels may differ; a missing sprite, popup or colour
  // is far more.
  await openGame(page, 'control&seed=7');
  const frames = await control(page, {cmd: 'frames', count: 60});
  check(frames.ok && frames.frames === 60, 'frames run on command', JSON.stringify(frames));
  const state = await control(page, {cmd: 'state'});
  check(state.ok && state.active_scene, 'the state answers like the desktop', JSON.stringify(state).slice(0, 200));
  const shot = await control(page, {cmd: 'screenshot', path: '/tmp/first.png'});
  check(shot.ok, 'a screenshot is written', JSON.stringify(shot));
  if (shot.ok) {
    const web = await page.evaluate(() => quillmere.readFile('/tmp/first.png'));
    fs.writeFileSync(path.join(site, 'cmake', 'web-first-frame.png'), Buffer.from(web, 'base64'));
    const desktop = fs.readFileSync(desktopShot).toString('base64');
    const diff = await comparePngs(page, web, desktop, 24);
    fs.writeFileSync(path.join(site, 'cmake', 'web-first-frame-diff.png'), Buffer.from(diff.mask || '', 'base64'));
    delete diff.mask;
    check(!diff.sizes && diff.share < 0.01,
          `the first frame matches the desktop's within the tolerance (${JSON.stringify(diff)})`);
  }
  const bad = await control(page, {cmd: 'fly'});
  check(bad.ok === false && /unknown command/.test(bad.error), 'an unknown command is refused', JSON.stringify(bad));

  // A fresh install opens on the notice; ticking it and confirming reaches the lobby, and Play
  // the puzzle. The start scene and the lobby arrive with their own change: until then the
  // game opens on the puzzle and this story is reported as skipped.
  if (state.popups && state.popups.includes('Popup - Notice')) {
    await startStory(page);
  } else {
    console.log(`skip the start story: the first scene is ${state.active_scene} without the notice`);
  }

  // A shot lands, and a reload resumes the same board from IndexedDB.
  await openGame(page, 'control&seed=7&scene=InGameScene');
  await control(page, {cmd: 'frames', count: 60});
  const accepted = await control(page, {cmd: 'shoot', column: 2});
  check(accepted.ok && accepted.accepted === true, 'a shot is accepted', JSON.stringify(accepted));
  await control(page, {cmd: 'advance', seconds: 2});
  const after = await control(page, {cmd: 'state'});
  const filled = after.board ? after.board.cells.filter((v) => v !== 0).length : -1;
  check(filled >= 1 && after.board.shots >= 1, 'the shot brick landed on the board', JSON.stringify(after.board));
  const copies = await page.evaluate(() => quillmere.synced());
  check(copies > 0, 'the commits were copied to IndexedDB', `copies ${copies}`);
  await openGame(page, 'control&seed=8&scene=InGameScene');
  await control(page, {cmd: 'frames', count: 60});
  const resumed = await control(page, {cmd: 'state'});
  check(resumed.board && JSON.stringify(resumed.board.cells) === JSON.stringify(after.board.cells) &&
        resumed.board.waiting === after.board.waiting,
        'a reload resumes the same board from IndexedDB', JSON.stringify(resumed.board));

  // The browser's own pointer reaches the game through the canvas (its coordinates, its
  // letterbox), and the first tap starts the sound.
  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const menu = (await control(page, {cmd: 'find', name: 'MenuButton'})).objects[0];
  await page.mouse.click(menu.rect.x + menu.rect.w / 2, menu.rect.y + menu.rect.h / 2);
  await control(page, {cmd: 'frames', count: 60});
  const opened = (await control(page, {cmd: 'buttons'})).buttons.map((b) => b.path);
  check(opened.some((p) => p.endsWith('ResumeButton')), 'a real click on the menu button opens the menu',
        JSON.stringify(opened));
  const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check(audioAfter === 'running', `the sound runs after the first tap (before it: ${audioBefore})`, String(audioAfter));
} catch (e) {
  check(false, 'the web test ran to its end', e.stack || String(e));
} finally {
  await close();
  server.close();
}
if (failures) console.log(logs.slice(-40).join('\n'));
console.log(`web-test: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
