// What the browser test and the figures share: the loopback server, chromium in a phone's
// viewport, and the game's touch targets turned into points of the page.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const MOBILE_AGENT = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "-d", dir], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let out = "";
    const onData = (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({ server, base: "http://127.0.0.1:" + m[1] + "/" });
    };
    server.stdout.on("data", onData);
    server.stderr.on("data", () => {});
    server.on("exit", (code) => reject(new Error("the static server ended (" + code + "): " + out)));
  });
}

// A static server as a plain host or CDN would be: the precompressed copy (.br, else .gz)
// of a file when the browser accepts it, Last-Modified with 304 answers, no cache headers of
// its own. It counts what it sends (headers and bodies) by path, so a test sees the bytes a
// visit cost as they went over the wire.
function serveSite(dir) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".data": "application/octet-stream",
    ".bytes": "application/octet-stream" };
  // delay: milliseconds before each answer under content/ (a slow line, for a test to see a
  // download in progress). caching: the Cache-Control headers the README asks of a host (a
  // year for the hashed names, no-cache for the rest) instead of none.
  const sent = { bytes: 0, paths: [], delay: 0, caching: false };
  const hashed = /^\/(content\/[0-9a-f]{20}\.\w+|brindle\.[0-9a-f]{16}\.(js|wasm|data))$/;
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://host");
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) file = dir + "/missing";
    let stat = null;
    let listing = null;
    try {
      stat = fs.statSync(file);
      if (stat.isDirectory()) {
        const index = path.join(file, "index.html");
        if (fs.existsSync(index)) { file = index; stat = fs.statSync(file); } else listing = fs.readdirSync(file);
      }
    } catch (e) { stat = null; }
    const count = () => {
      const headerBytes = Buffer.byteLength(Object.entries(res.getHeaders()).map(([k, v]) => k + ": " + v + "\r\n").join("")) + 20;
      sent.bytes += headerBytes + (res.bodyBytes || 0);
      sent.paths.push({ path: url.pathname, status: res.statusCode, bytes: headerBytes + (res.bodyBytes || 0) });
    };
    res.on("finish", count);
    if (listing) {  // as a plain static server lists a folder
      res.setHeader("Content-Type", "text/html");
      const html = "<!DOCTYPE html><ul>" + listing.map((n) => "<li>" + n + "</li>").join("") + "</ul>";
      res.bodyBytes = Buffer.byteLength(html);
      res.end(html);
      return;
    }
    if (!stat || !stat.isFile()) { res.statusCode = 404; res.end(); return; }
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    res.setHeader("Last-Modified", modified.toUTCString());
    res.setHeader("Content-Type", types[path.extname(file)] || "application/octet-stream");
    res.setHeader("Vary", "Accept-Encoding");
    if (sent.caching) res.setHeader("Cache-Control", hashed.test(url.pathname) ? "public, max-age=31536000, immutable" : "no-cache");
    const since = req.headers["if-modified-since"];
    if (since && new Date(since) >= modified) { res.statusCode = 304; res.end(); return; }
    const accept = String(req.headers["accept-encoding"] || "");
    let body = file;
    for (const [encoding, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (new RegExp("\\b" + encoding + "\\b").test(accept) && fs.existsSync(file + ext)) {
        res.setHeader("Content-Encoding", encoding);
        body = file + ext;
        break;
      }
    }
    const data = fs.readFileSync(body);
    res.setHeader("Content-Length", data.length);
    res.bodyBytes = req.method === "HEAD" ? 0 : data.length;
    const answer = () => res.end(req.method === "HEAD" ? undefined : data);
    if (sent.delay && url.pathname.includes("/content/")) setTimeout(answer, sent.delay);
    else answer();
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const base = "http://127.0.0.1:" + server.address().port + "/";
      const kill = () => { server.closeAllConnections(); server.close(); };
      resolve({ server: { kill }, base, sent });
    });
  });
}

// `extra`: more of chromium's switches (--app=URL opens the page as an installed app's window).
async function launch(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "brindle-web-test-"));
  const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
    "--autoplay-policy=user-gesture-required", ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true, args: args, protocolTimeout: 600000 });
  return { browser, profile };
}

// A page in the phone's viewport whose console lines are kept (a new one, or the one given).
async function phonePage(context, existing) {
  const page = existing || (await context.newPage());
  await page.emulate({ viewport: PHONE, userAgent: MOBILE_AGENT });
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
  return page;
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error("timed out waiting for " + what);
    await sleep(100);
  }
}

const state = (page) => page.evaluate(() => document.documentElement.dataset.state);
const hasLine = (page, re) => page.lines.find((l) => re.test(l));

// Canvas points of the game (its 1080 x 1920 design, y up) to the page's points, letterboxed.
async function toPage(page, canvas, point) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const scale = Math.min(box.w / canvas[0], box.h / canvas[1]);
  return {
    x: box.x + (box.w - canvas[0] * scale) / 2 + point.x * scale,
    y: box.y + (box.h - canvas[1] * scale) / 2 + (canvas[1] - point.y) * scale,
  };
}

async function targets(page) {
  return page.evaluate(() => {
    const M = window.Module;
    if (!M || !M._brindle_web_touch_targets) return null;
    const ptr = M._brindle_web_touch_targets();
    const text = M.UTF8ToString(ptr);
    M._free(ptr);
    return JSON.parse(text);
  });
}

async function analytics(page) {
  return page.evaluate(() => {
    try {
      return window.Module.FS.readFile("/data/brindle/analytics.jsonl", { encoding: "utf8" });
    } catch (e) {
      return "";
    }
  });
}

module.exports = { PHONE, sleep, serve, serveSite, launch, phonePage, waitFor, state, hasLine, toPage, targets, analytics };
