// Figures of the browser version in headless chromium on loopback, in a phone's viewport:
// navigation to the home screen (cold: empty cache and storage; warm: the same tab again), the
// CPU of a frame on the game screen (also with the CPU slowed four times, a mid-range phone),
// the longest frame while the collections load, and the size of the site, raw and compressed.
// Then a mid-range phone (the CPU slowed four times): navigation to home, cold and warm, and the
// time between animation frames while a countdown runs, while gems fly and while the level map
// is flung; with --long also the memory after 20 and after 100 autoplayed levels.
// Usage: node bench.js [--long] [SITE_DIR]   (not a test: it asserts nothing)
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve, launch, phonePage, waitFor, targets, toPage, sleep, hasLine } = require("./harness");

const root = path.resolve(__dirname, "..", "..");
const argv = process.argv.slice(2);
const long = argv.includes("--long");
const site = path.resolve(argv.filter((a) => a !== "--long")[0] || path.join(root, "build-web", "site"));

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
      window.__frames.push([start, performance.now() - start, t]);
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

// The phone: every figure with the CPU slowed four times. Frame time is the time from one
// animation frame to the next (what the player sees), beside the CPU of the frame itself.
const PHONE_THROTTLE = 4;

// Windows of frames, each as recorded.
function frameStats(windows) {
  const gaps = [], cpu = [];
  for (const frames of windows) {
    for (let i = 1; i < frames.length; i++) gaps.push(frames[i][2] - frames[i - 1][2]);
    cpu.push(...frames.map((f) => f[1]));
  }
  return { interval: gaps.length ? stats(gaps) : null, cpu: cpu.length ? stats(cpu) : null };
}

async function throttled(page) {
  const client = await page.target().createCDPSession();
  await client.send("Emulation.setCPUThrottlingRate", { rate: PHONE_THROTTLE });
  return client;
}

// The frames recorded while `during` runs.
async function framesDuring(page, during) {
  await page.evaluate(() => { window.__frames = []; });
  await during();
  return page.evaluate(() => window.__frames);
}

async function tapAt(page, t, point) {
  const at = await toPage(page, t.canvas, point);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger's quick flick on the map: from `from` to `to` (page points) in `ms`, then let go.
async function fling(page, from, to, ms) {
  const steps = 6;
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(ms / steps);
  }
  await page.touchscreen.touchEnd();
}

async function phone(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.evaluateOnNewDocument(instrument);
  const client = await throttled(page);
  const cold = await toHome(page, base);
  await sleep(1000);
  const warm = await toHome(page, base);
  await sleep(1000);
  const warm2 = await toHome(page, base);
  console.log("phone (CPU " + PHONE_THROTTLE + "x slower): navigation to home, cold " + cold.home.toFixed(0) +
    " ms, warm " + warm.home.toFixed(0) + " ms and " + warm2.home.toFixed(0) + " ms");

  // The fresh profile went into level 1: its lesson, then the questions.
  const countdown = [], gems = [];
  let rights = 0;
  await waitFor("three right answers", async () => {
    const t = await targets(page);
    if (t && t.lesson) {
      await sleep(1200);
      await tapAt(page, t, t.lesson);
      await sleep(800);
    } else if (t && t.options.length && t.countdown !== null) {
      // The question's entrance is over; the countdown runs.
      await sleep(1500);
      countdown.push(await framesDuring(page, () => sleep(3000)));
      const right = (await targets(page)).options.find((o) => o.right);
      if (!right) return false;
      const flight = await framesDuring(page, async () => {
        await tapAt(page, t, right);
        await sleep(1200);
      });
      gems.push(flight);
      rights++;
      await sleep(1500);
    }
    return rights >= 3;
  }, 180);
  console.log("phone frame time, countdown running (ms): " + JSON.stringify(frameStats(countdown)));
  console.log("phone frame time, right answer and gem flight (ms): " + JSON.stringify(frameStats(gems)));

  // The level map, through the pause of a level or the settings of home; then flings up and
  // down its list of chapters.
  await toHome(page, base);
  await sleep(1500);
  const t = await waitFor("the level map", async () => {
    const t = await targets(page);
    if (t && t.chapters) return t;
    const step = t && (t.dailyReward || t.levelMap || t.pause || t.settings);
    if (step) {
      await tapAt(page, t, step);
      await sleep(1200);
    }
    return null;
  }, 60);
  await sleep(1500);
  const middle = await toPage(page, t.canvas, t.chapters);
  const map = [];
  for (const dy of [-260, -260, 260, 260, -260]) {
    const from = { x: middle.x, y: middle.y - dy / 2 };
    const to = { x: middle.x, y: middle.y + dy / 2 };
    map.push(await framesDuring(page, async () => {
      await fling(page, from, to, 120);
      await sleep(1500);
    }));
  }
  console.log("phone frame time, level map flung (ms): " + JSON.stringify(frameStats(map)));
  await client.detach();
  await context.close();
}

// A long session: ?autoplay=100, the memory after level 20 and after level 100 (the page's
// JavaScript heap after a collection, the wasm memory and what its allocator holds in use).
async function longSession(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const client = await page.target().createCDPSession();
  const samples = {};
  const sample = async (n) => {
    await client.send("HeapProfiler.collectGarbage");
    const { usedSize } = await client.send("Runtime.getHeapUsage");
    const wasm = await page.evaluate(() => ({ memory: window.Module.HEAP8.buffer.byteLength,
      inUse: window.Module._brindle_web_heap_in_use() }));
    samples[n] = { js: usedSize, ...wasm };
  };
  let pending = Promise.resolve();
  page.on("console", (m) => {
    const match = /^level (\d+): /.exec(m.text());
    if (match && (match[1] === "20" || match[1] === "100")) pending = pending.then(() => sample(match[1]));
  });
  await page.goto(base + "?autoplay=100&seed=7");
  await waitFor("the summary", () => hasLine(page, /^autoplay: \d+ levels/), 1800);
  await pending;
  const mib = (n) => (n / 1048576).toFixed(2) + " MiB";
  for (const n of ["20", "100"]) {
    const s = samples[n];
    if (!s) continue;
    console.log("memory after level " + n + ": JavaScript heap " + mib(s.js) + ", wasm memory " + mib(s.memory) +
      ", in use by the game's allocator " + mib(s.inUse));
  }
  if (samples["20"] && samples["100"]) {
    const growth = (k) => ((100 * (samples["100"][k] - samples["20"][k])) / samples["20"][k]).toFixed(1) + " %";
    console.log("memory growth 20 -> 100 levels: JavaScript heap " + growth("js") + ", wasm memory " +
      growth("memory") + ", in use " + growth("inUse"));
  }
  console.log(hasLine(page, /^autoplay: /));
  await context.close();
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
    await client.detach();
    await fresh.close();
    await phone(browser, base);
    if (long) await longSession(browser, base);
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
