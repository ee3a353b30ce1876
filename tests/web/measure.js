// The browser build's figures, printed, not judged: time to the first title frame,
// frame rate and long frames in autoplay at 1280x720, and the sizes served.
// NF_WEB_URL: the served site; SITE_DIR: its folder (for sizes); NF_WEB_SECONDS: how
// long to watch autoplay (default 20).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { launch, newProfile, Console } = require('./browser.js');

const base = process.env.NF_WEB_URL;
const seconds = Number(process.env.NF_WEB_SECONDS || 20);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function firstFrameMs(browser) {
  const page = await browser.newPage();
  await page.goto(base, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.nfFirstFrameMs !== undefined, { timeout: 90000 });
  const ms = await page.evaluate(() => Module.nfFirstFrameMs);
  await page.close();
  return ms;
}

async function autoplayFrames(browser) {
  const page = await browser.newPage();
  const log = new Console(page);
  await page.goto(new URL('?autoplay&games=1000&seed=7', base).href, { waitUntil: 'load' });
  await log.wait(/^autoplay: best score before the first game/, 120000);
  await sleep(1000); // the first second of play is not counted
  await page.evaluate(() => {
    window.nfFrames = [];
    const before = Module.postMainLoop;
    Module.postMainLoop = function () {
      if (before) before();
      window.nfFrames.push(performance.now());
    };
  });
  await sleep(seconds * 1000);
  const times = await page.evaluate(() => window.nfFrames);
  await page.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const span = (times[times.length - 1] - times[0]) / 1000;
  return {
    frames: times.length,
    fps: (times.length - 1) / span,
    over50: gaps.filter((g) => g > 50).length,
    p99: gaps[Math.floor(gaps.length * 0.99)],
    worst: gaps[gaps.length - 1],
  };
}

function sizes(dir) {
  const rows = [];
  let raw = 0, gz = 0;
  for (const name of fs.readdirSync(dir).sort()) {
    const bytes = fs.readFileSync(path.join(dir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += packed;
    rows.push(`  ${name.padEnd(18)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB raw ${(packed / 1e6).toFixed(2).padStart(7)} MB gzipped`);
  }
  rows.push(`  ${'everything'.padEnd(18)} ${(raw / 1e6).toFixed(2).padStart(7)} MB raw ${(gz / 1e6).toFixed(2).padStart(7)} MB gzipped`);
  return rows.join('\n');
}

(async () => {
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    const cold = await firstFrameMs(browser);
    const warm = await firstFrameMs(browser);
    console.log(`first title frame after the page load: ${cold.toFixed(0)} ms (first visit), ${warm.toFixed(0)} ms (again)`);
    const f = await autoplayFrames(browser);
    console.log(`autoplay at 1280x720 over ${seconds} s after its first second: ${f.fps.toFixed(1)} fps, ` +
      `${f.over50} frames over 50 ms, 99th percentile ${f.p99.toFixed(1)} ms, worst ${f.worst.toFixed(1)} ms`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (process.env.SITE_DIR) console.log(`served files:\n${sizes(process.env.SITE_DIR)}`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
