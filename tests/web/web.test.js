// The browser build in headless Chromium (WebGL on SwiftShader), driven as a player
// would: the page at NF_WEB_URL (scripts/web-test.sh serves it on 127.0.0.1).
// Screenshots of each step go to NF_WEB_SHOTS when set.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch, newProfile, Console, describePicture } = require('./browser.js');

const base = process.env.NF_WEB_URL;
if (!base) throw new Error('set NF_WEB_URL to the served site (scripts/web-test.sh does)');
const shots = process.env.NF_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'nf-web-shots-'));
fs.mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const profile = newProfile();
let browser;

const url = (query = '') => new URL(query, base).href;

// Pages still open when a test ends (it failed half-way) are closed, so that none
// keeps the save's lock from the next test.
let pages = [];
async function open(query = '', viewport) {
  const page = await browser.newPage();
  pages.push(page);
  if (viewport) await page.setViewport(viewport);
  const log = new Console(page);
  await page.goto(url(query), { waitUntil: 'load' });
  return { page, log };
}

// Waits on the console alone: puppeteer's evaluate counts as a user gesture, which would
// let the sound start before any key or tap.
async function titleUp(log) {
  await log.wait(/^\[info\] =====EffectManager Init=====$/, 90000);
  await sleep(1500); // the menu's fade-in
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.nfFirstFrameMs !== undefined, { timeout: 90000 });
}

// A screenshot that must be a picture: many colours, most of it lit.
async function picture(page, name) {
  const png = await page.screenshot({ path: path.join(shots, `${name}.png`) });
  const seen = describePicture(png);
  assert.ok(seen.colours > 200 && seen.litShare > 0.5, `${name}.png is no picture: ${JSON.stringify(seen)}`);
  return seen;
}

function noErrors(log) {
  const bad = log.lines.filter((l) => /^pageerror|^\[error\]|Aborted|RuntimeError/.test(l));
  assert.deepEqual(bad, [], 'errors on the console');
}

test.before(async () => {
  browser = await launch(profile);
});
test.afterEach(async () => {
  for (const page of pages) if (!page.isClosed()) await page.close();
  pages = [];
});
test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('the title comes up with its services started in order', async () => {
  const { page, log } = await open();
  const version = await log.wait(/^\[info\] Nestfall \d/, 90000);
  const store = await log.wait(/^\[info\] SetEggDic$/, 60000, version.index);
  const audio = await log.wait(/^\[info\] =====AudioManager Init=====$/, 60000, store.index);
  await log.wait(/^\[info\] =====EffectManager Init=====$/, 60000, audio.index);
  assert.ok(log.find(/^\[info\] Video: emscripten, renderer opengles2/), 'drawn with WebGL');
  await firstFrame(page);
  await sleep(1500); // the menu's fade-in
  await picture(page, '1-title');
  noErrors(log);
  await page.close();
});

test('Enter on the title leads through the character select and the loading scene into a game', async () => {
  const { page, log } = await open();
  await log.wait(/=====EffectManager Init=====/, 90000);
  await firstFrame(page);
  const from = log.lines.length;
  // The game is built behind the loading scene, which shows it at a key.
  const inGame = /^\[info\] Scene 2 \(Game\) shown$/;
  for (let i = 0; i < 6 && !log.find(inGame, from); i++) {
    await page.keyboard.press('Enter');
    await sleep(1200);
  }
  await log.wait(inGame, 30000, from);
  assert.ok(log.find(/OnClickBtnStart/, from));
  await sleep(2500);
  await picture(page, '2-game');
  noErrors(log);
  await page.close();
});

let bestAfterGame;
test('an autoplay game ends with a score, and the save reaches the browser\'s storage', async () => {
  // Two games: the bot stops the program after its last one, and the game-over screen
  // of the first is to be seen.
  const { page, log } = await open('?autoplay&games=2&seed=5');
  const start = await log.wait(/^autoplay: best score before the first game: (\d+)$/, 120000);
  const before = Number(start.match[1]);
  assert.equal(await page.evaluate(() => Module.nfSaveLock), true, 'this tab writes the save');
  await sleep(3000);
  await picture(page, '3-autoplay');
  const synced = await page.evaluate(() => Module.nfSyncCount);
  const end = await log.wait(/^autoplay game 1: score (\d+), merges (\d+)/, 600000, start.index);
  const score = Number(end.match[1]);
  assert.ok(score > 0 && Number(end.match[2]) > 0, end.match[0]);
  bestAfterGame = Math.max(before, score);
  // The best score is committed at game over, then copied to IndexedDB.
  await page.waitForFunction((n) => Module.nfSyncCount > n, { timeout: 30000 }, synced);
  await sleep(1500);
  await picture(page, '4-game-over');
  noErrors(log);
  await page.close();
});

async function bestOnStart() {
  const { page, log } = await open('?autoplay&games=1&seed=6');
  const start = await log.wait(/^autoplay: best score before the first game: (\d+)$/, 120000);
  await page.close();
  return Number(start.match[1]);
}

test('a reload and a browser restart keep the best score', async (t) => {
  assert.ok(bestAfterGame > 0, 'the autoplay game ran first');
  assert.equal(await bestOnStart(), bestAfterGame, 'after a reload');
  await browser.close();
  browser = await launch(profile);
  assert.equal(await bestOnStart(), bestAfterGame, 'after the browser restarted');
});

test('a second tab shows the progress, saves nothing and says so', async () => {
  const first = await open();
  await firstFrame(first.page);
  const second = await open();
  await firstFrame(second.page);
  assert.equal(await first.page.evaluate(() => Module.nfSaveLock), true);
  assert.equal(await second.page.evaluate(() => Module.nfSaveLock), false);
  assert.ok(second.log.find(/in use by another copy of the game; this copy shows it but saves nothing/));
  assert.equal(await second.page.$eval('#tabnote', (e) => getComputedStyle(e).display), 'block');
  assert.equal(await first.page.$eval('#tabnote', (e) => getComputedStyle(e).display), 'none');
  await second.page.close();
  await first.page.close();
  // With the first tab gone, the next one writes again.
  const third = await open();
  await firstFrame(third.page);
  assert.equal(await third.page.evaluate(() => Module.nfSaveLock), true);
  await third.page.close();
});

test('the gallery, a phone held across, and a phone held upright', async () => {
  const gallery = await open('?scene=3');
  await firstFrame(gallery.page);
  await sleep(2500);
  await picture(gallery.page, '5-gallery');
  noErrors(gallery.log);
  await gallery.page.close();

  const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
  const across = await open('', phone);
  await titleUp(across.log);
  await sleep(1000);
  await picture(across.page, '6-phone-landscape');
  assert.equal(await across.page.$eval('#rotate', (e) => getComputedStyle(e).display), 'none');
  // The canvas follows the window; the game letterboxes inside it.
  assert.deepEqual(await across.page.$eval('#canvas', (c) => [c.width, c.height]), [844, 390]);
  // A tap is the gesture that lets the sound start (its touchend, not its touchstart).
  assert.equal(await across.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
  await across.page.touchscreen.tap(422, 20);
  await across.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  await across.page.setViewport({ ...phone, width: 390, height: 844 });
  await sleep(500);
  assert.equal(await across.page.$eval('#rotate', (e) => getComputedStyle(e).display), 'flex');
  await across.page.screenshot({ path: path.join(shots, '7-phone-portrait.png') });
  await across.page.close();
});

test('sound waits for the first key with a note saying so; F12 offers the frame as a PNG download', async () => {
  const { page, log } = await open();
  await titleUp(log);
  const sound = () => page.evaluate(() => [Module.SDL2.audioContext.state,
    getComputedStyle(document.getElementById('sound')).display]);
  // No gesture yet: the browser holds the sound back, and the page says so.
  assert.deepEqual(await sound(), ['suspended', 'block']);
  await picture(page, '1-title-waiting-for-a-key');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('sound')).display === 'none',
    { timeout: 5000 });

  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'nf-web-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.keyboard.press('F12');
  await log.wait(/Screenshot offered as the download nestfall_.*\.png/, 20000);
  let files = [];
  for (let i = 0; i < 50 && files.length === 0; i++) {
    await sleep(200);
    files = fs.readdirSync(downloads).filter((f) => /^nestfall_.*\.png$/.test(f));
  }
  assert.equal(files.length, 1, 'one download');
  const seen = describePicture(fs.readFileSync(path.join(downloads, files[0])));
  assert.ok(seen.colours > 200, JSON.stringify(seen));
  fs.rmSync(downloads, { recursive: true, force: true });
  noErrors(log);
  await page.close();
});

test('Quit on the title ends the game with a closing note', async () => {
  const { page, log } = await open();
  await log.wait(/=====EffectManager Init=====/, 90000);
  await firstFrame(page);
  await sleep(1500);
  // Start, options, quit: two steps right.
  await page.keyboard.press('ArrowRight');
  await sleep(300);
  await page.keyboard.press('ArrowRight');
  await sleep(300);
  await page.keyboard.press('Enter');
  await log.wait(/OnClickBtnQuit/, 10000);
  await page.waitForFunction(() => document.getElementById('message').style.display === 'flex', { timeout: 10000 });
  assert.match(await page.$eval('#message h1', (e) => e.textContent), /Thanks for playing/);
  await page.close();
});
