// Starting headless Chromium on the software GPU, collecting the game's console, and
// checking that a screenshot shows a picture.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

// NF_CHROMIUM names the browser; otherwise chromium (or chromium-browser) on PATH.
function findChromium() {
  if (process.env.NF_CHROMIUM) return process.env.NF_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('no chromium found: install it or set NF_CHROMIUM');
}

function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'nf-web-profile-'));
}

async function launch(profile) {
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--autoplay-policy=document-user-activation-required', '--window-size=1280,720'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(), headless: true, args, userDataDir: profile,
    defaultViewport: { width: 1280, height: 720 }, protocolTimeout: 600000,
  });
}

// The console of a page, line by line, with a wait for a line that matches.
class Console {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.add(`pageerror: ${e.message}`));
  }
  add(text) {
    for (const line of text.split('\n')) {
      this.lines.push(line);
      if (process.env.NF_WEB_ECHO) console.log(`  | ${line}`);
    }
    for (const w of [...this.waiters]) w();
  }
  find(re, from = 0) {
    for (let i = from; i < this.lines.length; i++) {
      const m = re.exec(this.lines[i]);
      if (m) return { index: i, match: m };
    }
    return null;
  }
  wait(re, timeoutMs, from = 0) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const hit = this.find(re, from);
        if (!hit) return false;
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== check);
        resolve(hit);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        reject(new Error(`no console line matching ${re} within ${timeoutMs} ms; the last lines:\n` +
          this.lines.slice(-15).join('\n')));
      }, timeoutMs);
      if (!check()) this.waiters.push(check);
    });
  }
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into its pixels.
function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8) throw new Error('only 8-bit PNGs');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error(`PNG colour type ${data[9]}`);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, px };
}

// What a screenshot shows: how many distinct colours (coarsely), and how much of it
// is not black.
function describePicture(png) {
  const { width, height, channels, px } = decodePng(png);
  const colours = new Set();
  let lit = 0;
  for (let i = 0; i < width * height; i++) {
    const r = px[i * channels], g = px[i * channels + 1], b = px[i * channels + 2];
    colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    if (r + g + b > 48) lit++;
  }
  return { width, height, colours: colours.size, litShare: lit / (width * height) };
}

module.exports = { launch, newProfile, Console, describePicture, decodePng };
