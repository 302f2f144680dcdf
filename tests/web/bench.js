// Figures of the browser version in headless chromium on loopback, in a phone's viewport:
// navigation to the home screen (cold: empty cache and storage; warm: the same tab again), the
// CPU of a frame on the game screen (also with the CPU slowed four times, a mid-range phone),
// the longest frame while the collections load, and the size of the site, raw and compressed.
// Usage: node bench.js [SITE_DIR]   (not a test: it asserts nothing)
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve, launch, phonePage, waitFor, targets, toPage, sleep } = require("./harness");

const root = path.resolve(__dirname, "..", "..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web", "site"));

// Times every animation-frame callback (the game's frame runs in one) and the moment the
// home screen is announced.
function instrument() {
  window.__frames = [];
  window.__home = 0;
  window.__collections = 0;
  window.__main = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    try {
      cb(t);
    } finally {
      window.__frames.push([start, performance.now() - start]);
    }
  });
  const log = console.log.bind(console);
  console.log = (...a) => {
    const line = String(a[0]);
    if (!window.__home && /Home shown after/.test(line)) window.__home = performance.now();
    if (!window.__collections && /Level collections loaded/.test(line)) window.__collections = performance.now();
    if (!window.__main && /Resources: /.test(line)) window.__main = performance.now();
    log(...a);
  };
}

function stats(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  const mean = v.reduce((s, x) => s + x, 0) / Math.max(1, v.length);
  return { n: v.length, mean: mean.toFixed(2), p50: at(0.5).toFixed(2), p95: at(0.95).toFixed(2), max: v[v.length - 1].toFixed(2) };
}

async function toHome(page, url) {
  await page.goto(url);
  await waitFor("the home screen", () => page.evaluate(() => window.__home), 120);
  return page.evaluate(() => {
    // One frame starts the game's systems (before the loading screen's animation); the
    // loading animation runs from then until the collections are in, then the home screen.
    const frames = window.__frames.filter(([start]) => start >= window.__main);
    const before = frames.filter(([start]) => start <= window.__collections);
    let startup = 0;
    for (let i = 1; i < before.length; i++) if (before[i][1] > before[startup][1]) startup = i;
    const loading = before.slice(startup + 1).map(([, d]) => d);
    const toHome = frames.filter(([start]) => start > window.__collections && start <= window.__home).map(([, d]) => d);
    return { home: window.__home, startup: before.length ? before[startup][1] : 0, loading: Math.max(0, ...loading),
      loadingFrames: loading.length, toHome: Math.max(0, ...toHome) };
  });
}

async function gameFrames(page, client, throttle, seconds) {
  await client.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await page.evaluate(() => { window.__frames = []; });
  await sleep(seconds * 1000);
  const frames = await page.evaluate(() => window.__frames.map(([, d]) => d));
  await client.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  return stats(frames);
}

async function main() {
  const { server, base } = await serve(site);
  const { browser, profile } = await launch();
  try {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(instrument);
    const cold = await toHome(page, base);
    await sleep(1000);
    const warm = await toHome(page, base);
    for (const [name, r] of [["cold", cold], ["warm", warm]]) {
      console.log("navigation to home, " + name + ": " + r.home.toFixed(0) + " ms; the systems' start-up frame " +
        r.startup.toFixed(0) + " ms; longest of the " + r.loadingFrames + " frames while the collections load " +
        r.loading.toFixed(1) + " ms; longest frame from there to home " + r.toHome.toFixed(1) + " ms");
    }

    // A fresh profile starts in level 1: close its lesson, then time the question screen.
    const fresh = await browser.createBrowserContext();
    const game = await phonePage(fresh);
    await game.evaluateOnNewDocument(instrument);
    await toHome(game, base);
    await waitFor("the question", async () => {
      const t = await targets(game);
      if (t && t.options.length) return true;
      if (t && t.lesson) {
        await sleep(1200);
        const at = await toPage(game, t.canvas, t.lesson);
        await game.touchscreen.tap(at.x, at.y);
        await sleep(800);
      }
      return false;
    }, 60);
    // The question's own entrance is over.
    await sleep(1500);
    const client = await game.target().createCDPSession();
    const normal = await gameFrames(game, client, 1, 5);
    const slow = await gameFrames(game, client, 4, 5);
    console.log("game screen frame CPU (ms): " + JSON.stringify(normal));
    console.log("game screen frame CPU, CPU 4x slower (ms): " + JSON.stringify(slow));
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  let raw = 0, gz = 0, br = 0;
  const rows = [];
  const walk = (dir) => {
    for (const name of fs.readdirSync(dir)) {
      const file = path.join(dir, name);
      if (fs.statSync(file).isDirectory()) { walk(file); continue; }
      const data = fs.readFileSync(file);
      const g = zlib.gzipSync(data, { level: 9 }).length;
      const b = zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
      raw += data.length; gz += g; br += b;
      rows.push([path.relative(site, file), data.length, g, b]);
    }
  };
  walk(site);
  const kb = (n) => (n / 1024).toFixed(0) + " KiB";
  for (const [name, r, g, b] of rows.sort((a, b) => b[1] - a[1]).slice(0, 6)) {
    console.log("size " + name + ": " + kb(r) + " raw, " + kb(g) + " gzip, " + kb(b) + " brotli");
  }
  console.log("size of the site: " + kb(raw) + " raw, " + kb(gz) + " gzip, " + kb(br) + " brotli");
}

main().catch((e) => {
  console.error("bench: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
