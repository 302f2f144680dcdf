// The browser test of build-web/site: Debian's chromium, headless, in a phone's viewport
// (390 x 844, three device pixels per point, touch), against a loopback static server that
// the test starts. Usage: node web-test.js [SITE_DIR] [SHOT_DIR]
// (BRINDLE_WEB_ONLY=REGEX runs only the checks whose names match, for working on one of them.)
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { sleep, serve, serveSite, launch, phonePage, waitFor, state, hasLine, toPage, targets, analytics } = require("./harness");

const root = path.resolve(__dirname, "..", "..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web", "site"));
const shots = path.resolve(process.argv[3] || path.join(root, "build-web", "test-shots"));

// A bot run is over once its summary is printed and its records are in IndexedDB (the page
// says "ended" after the last write); a navigation any earlier could lose the level just played.
async function autoplayed(page, seconds) {
  await waitFor("the summary", () => hasLine(page, /^autoplay: \d+ levels/), seconds);
  await waitFor("the records written", async () => (await state(page)) === "ended", 60);
}

const results = [];
const only = process.env.BRINDLE_WEB_ONLY ? new RegExp(process.env.BRINDLE_WEB_ONLY) : null;
async function check(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log("ok   " + name + " (" + ((Date.now() - started) / 1000).toFixed(1) + " s)");
  } catch (e) {
    results.push({ name, ok: false });
    console.log("FAIL " + name + ": " + (e && e.message ? e.message : e));
  }
}

async function main() {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error(site + " has no index.html: run scripts/web.sh");
  fs.mkdirSync(shots, { recursive: true });
  // The site as a host would put it up, with a settings.json beside index.html: no ads (so the
  // screenshots show the screens themselves), and the game server's tree that the content
  // tool wrote, on the same loopback server.
  const hosted = fs.mkdtempSync(path.join(os.tmpdir(), "brindle-web-site-"));
  for (const name of fs.readdirSync(site)) fs.symlinkSync(path.join(site, name), path.join(hosted, name));
  const gameServer = path.join(root, "build-web", "host", "server");
  if (fs.existsSync(gameServer)) fs.symlinkSync(gameServer, path.join(hosted, "server"));
  // Copies with the content missing and with it damaged (every byte turned over).
  const dataName = fs.readdirSync(site).find((n) => /^brindle\.[0-9a-f]{16}\.data$/.test(n));
  if (!dataName) throw new Error(site + " has no brindle.<hash>.data");
  for (const [dir, data] of [["missing", null], ["damaged", "flip"]]) {
    fs.mkdirSync(path.join(hosted, dir));
    for (const name of fs.readdirSync(site)) {
      if (!name.startsWith(dataName)) fs.symlinkSync(path.join(site, name), path.join(hosted, dir, name));
    }
    if (data) {
      const bytes = fs.readFileSync(path.join(site, dataName));
      for (let i = 0; i < bytes.length; i++) bytes[i] ^= 0xff;
      fs.writeFileSync(path.join(hosted, dir, dataName), bytes);
    }
  }
  const { server, base } = await serve(hosted);
  // The first-download checks on a server of their own (another origin, so another worker and
  // cache), as a static host or CDN would serve: the compressed copies web.sh wrote, counted.
  const counted = await serveSite(hosted);
  fs.writeFileSync(path.join(hosted, "settings.json"),
    JSON.stringify({ ads: "none", gameServer: base + "server" }) + "\n");
  const { browser, profile } = await launch();
  try {
    await firstDownloadChecks(browser, counted.base, counted.sent);
    const context = browser.defaultBrowserContext();
    let page = await phonePage(context);

    await check("?autoplay=3 wins levels 1 to 3 and prints the summary", async () => {
      await page.goto(base + "?autoplay=3&seed=7");
      await autoplayed(page, 400);
      for (const n of [1, 2, 3]) {
        if (!hasLine(page, new RegExp("^level " + n + ": won$"))) throw new Error("no 'level " + n + ": won'");
      }
      const summary = hasLine(page, /^autoplay: /);
      if (!/^autoplay: 3 levels, 3 won, 0 lost, gems \d+$/.test(summary)) throw new Error("summary: " + summary);
    });

    await check("a reload with ?autoplay=1 plays level 4 (the progress was kept)", async () => {
      page.lines = [];
      await page.goto(base + "?autoplay=1&seed=7");
      await autoplayed(page, 300);
      if (!hasLine(page, /^level 4: won$/)) throw new Error("no 'level 4: won': " + page.lines.filter((l) => /^level/.test(l)));
    });

    await check("the home screen in the phone's viewport", async () => {
      page.lines = [];
      await page.goto(base);
      await waitFor("the home screen", () => hasLine(page, /Home shown after/), 120);
      if (page.lines.some((l) => /Ads: \w+ loaded/.test(l))) {
        throw new Error("settings.json beside index.html was not taken (ads loaded)");
      }
      // The game server's update configuration and the connectivity probe come through fetch.
      await waitFor("the update configuration", () => hasLine(page, /AppUpdate: Request success/), 30);
      await waitFor("the connectivity probe", () => hasLine(page, /ConnectionCheck: Success/), 30);
      await sleep(2500);
      await page.screenshot({ path: path.join(shots, "home.png") });
    });

    await check("the back button is the game's Back and never leaves the page", async () => {
      const before = page.url();
      page.lines = [];
      await page.goBack();
      await sleep(1500);
      if (page.url() !== before || (await state(page)) !== "running") throw new Error("the page was left");
      if (page.lines.some((l) => /Resources: /.test(l))) throw new Error("the game started again");
      await page.screenshot({ path: path.join(shots, "back.png") });
    });

    await check("'yes' in the quit prompt keeps the records and shows the home screen again", async () => {
      // Back on the home screen asked the quit question; "yes" sits left in its box.
      page.lines = [];
      const yes = await toPage(page, [1080, 1920], { x: 350, y: 773 });
      await page.touchscreen.tap(yes.x, yes.y);
      await waitFor("the game to start again", () => hasLine(page, /Home shown after/), 120);
      if (!hasLine(page, /Resources: /)) throw new Error("the page did not start the game again");
      page.lines = [];
      await page.goto(base + "?autoplay=1&seed=7");
      await autoplayed(page, 300);
      if (!hasLine(page, /^level 5: won$/)) throw new Error("the next run did not play level 5");
      page.lines = [];
      await page.goto(base);
      await waitFor("the home screen", () => hasLine(page, /Home shown after/), 120);
    });

    await check("a page being left keeps its game: the navigation is not cancelled by a restart", async () => {
      // What the browser does first when the page is left; a navigation that does not follow
      // (a download, an answer with no page) leaves the player in the game.
      page.lines = [];
      const navigated = [];
      const onNavigated = (f) => { if (f === page.mainFrame()) navigated.push(f.url()); };
      page.on("framenavigated", onNavigated);
      try {
        await page.evaluate(() => window.dispatchEvent(new Event("beforeunload", { cancelable: true })));
        await sleep(2000);
      } finally {
        page.off("framenavigated", onNavigated);
      }
      if ((await state(page)) !== "running") throw new Error("state " + (await state(page)));
      if (navigated.length || page.lines.some((l) => /Resources: /.test(l))) throw new Error("the page started again");
    });

    await check("a second tab is refused and leaves the records alone", async () => {
      const second = await phonePage(context);
      await second.goto(base);
      await waitFor("the refusal", async () => (await state(second)) === "refused", 20);
      const text = await second.evaluate(() => document.getElementById("message").textContent);
      if (!/another tab/.test(text)) throw new Error("message: " + text);
      if (second.lines.some((l) => /Resources: /.test(l))) throw new Error("the second tab started the game");
      await second.close();
    });

    // The service worker registered during the runs above; its target is where its own fetches
    // are taken off the network.
    const worker = async () => {
      // An idle worker is stopped; a fetch from the page it controls starts it again.
      await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.text()));
      const t = await browser.waitForTarget((t) => t.type() === "service_worker" && t.url().startsWith(base), { timeout: 30000 });
      return t.createCDPSession();
    };
    const cacheNames = (p) => p.evaluate(() => caches.keys());
    const controlled = (p) => p.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller));

    await check("installable: the manifest has no errors and the service worker controls the page after a reload", async () => {
      page.lines = [];
      await page.goto(base);
      await waitFor("the home screen", () => hasLine(page, /Home shown after/), 120);
      if (!(await controlled(page))) throw new Error("no service worker controls the page");
      const cdp = await page.target().createCDPSession();
      const manifest = await cdp.send("Page.getAppManifest");
      if (!manifest.url.endsWith("manifest.webmanifest")) throw new Error("manifest: " + manifest.url);
      if (manifest.errors.length) throw new Error("manifest errors: " + JSON.stringify(manifest.errors));
      const data = JSON.parse(manifest.data);
      if (data.display !== "standalone" || data.orientation !== "portrait") throw new Error("manifest: " + manifest.data);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      if (installabilityErrors.length) throw new Error("not installable: " + JSON.stringify(installabilityErrors));
      const names = await cacheNames(page);
      if (names.length !== 1 || !/^brindle-[0-9a-f]{16}$/.test(names[0])) throw new Error("caches: " + names);
      await cdp.detach();
    });

    await check("with the network off a reload starts the game and ?autoplay=1 plays the next level", async () => {
      const sw = await worker();
      const offline = { offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0 };
      await sw.send("Network.enable");
      await sw.send("Network.emulateNetworkConditions", offline);
      await page.setOfflineMode(true);
      try {
        page.lines = [];
        await page.goto(base + "?autoplay=1&seed=7");
        await autoplayed(page, 300);
        if (!hasLine(page, /^level 6: won$/)) throw new Error("no 'level 6: won': " + page.lines.filter((l) => /^level/.test(l)));
        if (await page.evaluate(() => navigator.onLine)) throw new Error("the page was not offline");
        // The host's settings come from the cache when the host cannot be reached.
        const settings = await page.evaluate(() => window.Module.brindlePage.settings);
        if (!settings || !/"ads"/.test(settings)) throw new Error("settings offline: " + settings);
      } finally {
        await page.setOfflineMode(false);
        await sw.send("Network.emulateNetworkConditions", { ...offline, offline: false, downloadThroughput: -1, uploadThroughput: -1 });
        await sw.detach();
      }
    });

    await check("a new build waits while the game runs, then replaces the offline copy whole", async () => {
      const [old] = await cacheNames(page);
      const swFile = path.join(hosted, "sw.js");
      const indexFile = path.join(hosted, "index.html");
      const swText = fs.readFileSync(swFile, "utf8");
      const indexText = fs.readFileSync(indexFile, "utf8");
      const marker = '<meta name="brindle-build" content="next">';
      fs.rmSync(swFile);
      fs.rmSync(indexFile);
      // Their compressed copies would still be the old build's.
      const copies = [swFile, indexFile].flatMap((f) => [f + ".br", f + ".gz"]).filter((f) => fs.existsSync(f));
      const copyTargets = copies.map((f) => fs.readlinkSync(f));
      for (const f of copies) fs.rmSync(f);
      fs.writeFileSync(swFile, swText.replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1next"'));
      fs.writeFileSync(indexFile, indexText.replace("<title>", marker + "\n<title>"));
      const hasMarker = () => page.evaluate(() => !!document.querySelector('meta[name="brindle-build"]')).catch(() => false);
      try {
        page.lines = [];
        await page.goto(base);
        await waitFor("the home screen", () => hasLine(page, /Home shown after/), 120);
        await waitFor("the new build fetched", () => page.evaluate(() =>
          navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))), 120);
        // Still the running build's page, with both builds' caches side by side.
        if (await hasMarker()) throw new Error("the new build's page came in under the running one");
        const both = await cacheNames(page);
        if (both.length !== 2 || !both.includes(old) || !both.includes(old + "next")) throw new Error("caches: " + both);
        await sleep(1500);
        if ((await state(page)) !== "running") throw new Error("the running game was disturbed");

        // The next start, in a tab opened once this one is closed, comes wholly from the new
        // build; the old cache is gone. (A tab left for another page may be kept frozen by the
        // browser, still a client of the old build, and the new one could not take over.)
        await page.close();
        page = await phonePage(context);
        await page.goto(base);
        await waitFor("the new build's page", hasMarker, 60);
        await waitFor("the home screen", () => hasLine(page, /Home shown after/), 120);
        await waitFor("the old cache removed", async () => {
          const names = await cacheNames(page).catch(() => []);
          return names.length === 1 && names[0] === old + "next";
        }, 30);
      } finally {
        fs.writeFileSync(swFile, swText);
        fs.writeFileSync(indexFile, indexText);
        copies.forEach((f, i) => { if (!fs.existsSync(f)) fs.symlinkSync(copyTargets[i], f); });
      }
    });
    await page.close();

    await check("one level played by touch on the options", async () => {
      // A fresh profile: the first start goes straight into level 1 with its lesson.
      const fresh = await browser.createBrowserContext();
      const p = await phonePage(fresh);
      await p.goto(base);
      await waitFor("the game", async () => (await state(p)) === "running", 60);
      let taps = 0, shot = false;
      const until = Date.now() + 120000;
      for (;;) {
        if ((await analytics(p)).includes('"LevelPassed_EN_level","params":{"group1":"1"}')) break;
        if (Date.now() > until) throw new Error("level 1 was not won after " + taps + " taps");
        const t = await targets(p);
        let point = null;
        if (t && t.lesson) {
          await sleep(1200);  // read it first
          point = t.lesson;
        } else if (t && t.options.length) {
          if (!shot) {
            await sleep(600);
            await p.screenshot({ path: path.join(shots, "question.png") });
            shot = true;
          }
          const right = t.options.find((o) => o.right);
          if (!right) throw new Error("no right option among " + t.options.length);
          point = right;
        }
        if (!point) {
          await sleep(200);
          continue;
        }
        const at = await toPage(p, t.canvas, point);
        await p.touchscreen.tap(at.x, at.y);
        taps++;
        await sleep(900);
      }
      if (taps > 8) throw new Error("took " + taps + " taps for a level of three questions and a lesson");
      await fresh.close();
    });

    await check("the page hidden during a level stands still and goes on from there when shown", async () => {
      const own = await browser.createBrowserContext();
      const p = await phonePage(own);
      await p.goto(base);
      await waitFor("the game", () => hasLine(p, /Resources: /), 60);
      // Level 1: its lesson, then the countdown runs (the taps also let the sound play).
      await waitFor("the countdown", async () => {
        const t = await targets(p);
        if (t && t.lesson) {
          await sleep(1200);
          const at = await toPage(p, t.canvas, t.lesson);
          await p.touchscreen.tap(at.x, at.y);
          await sleep(800);
        }
        return t && t.options.length && t.countdown !== null;
      }, 120);
      await sleep(1500);
      const sound = () => p.evaluate(() => {
        const sdl = window.Module.SDL2;
        return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
      });
      const countdown = async () => (await targets(p)).countdown;
      const reminders = () => p.evaluate(() => {
        try {
          return JSON.parse(window.Module.FS.readFile("/data/brindle/notifications.json", { encoding: "utf8" })).length;
        } catch (e) {
          return 0;
        }
      });
      const visibility = () => p.evaluate(() => document.visibilityState);
      if ((await sound()) !== "running") throw new Error("the sound did not start: " + (await sound()));
      const ticking = await countdown();
      await sleep(1000);
      if (!((await countdown()) < ticking)) throw new Error("the countdown was not running");

      // The window minimised, as a phone's home button does.
      const cdp = await p.target().createCDPSession();
      const { windowId } = await cdp.send("Browser.getWindowForTarget");
      p.lines = [];
      await cdp.send("Browser.setWindowBounds", { windowId, bounds: { windowState: "minimized" } });
      await waitFor("the page hidden", async () => (await visibility()) === "hidden", 10);
      await sleep(300);
      const left = await countdown();
      if ((await sound()) !== "suspended") throw new Error("sound while hidden: " + (await sound()));
      if ((await reminders()) !== 0) throw new Error("reminders kept that a page cannot show: " + (await reminders()));
      await sleep(3000);
      const after = await countdown();
      if (after !== left) throw new Error("the countdown ran while hidden: " + left + " -> " + after);

      await cdp.send("Browser.setWindowBounds", { windowId, bounds: { windowState: "normal" } });
      await waitFor("the page shown", async () => (await visibility()) === "visible", 10);
      await sleep(1000);
      const shown = await countdown();
      if (!(left - shown > 0.4 && left - shown < 1.8)) {
        throw new Error("the countdown did not go on from " + left.toFixed(2) + " (" + shown.toFixed(2) + " a second later)");
      }
      if ((await sound()) !== "running") throw new Error("sound once shown: " + (await sound()));
      await cdp.detach();
      await own.close();
    });

    await check("installed (an app's window, under a notch): the game keeps inside the safe area", async () => {
      // The page as an installed app opens it: its own window, display-mode standalone.
      const app = await launch(["--app=" + base]);
      try {
        const [opened] = await app.browser.pages();
        const p = await phonePage(null, opened);
        const cdp = await p.target().createCDPSession();
        const safe = { top: 47, bottom: 34, left: 0, right: 0 };
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: safe });
        p.lines = [];
        await p.goto(base);
        await waitFor("the game", () => hasLine(p, /Resources: /), 60);
        if (!(await p.evaluate(() => matchMedia("(display-mode: standalone)").matches))) throw new Error("not standalone");
        const box = await p.evaluate(() => {
          const r = document.getElementById("canvas").getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width, height: r.height,
            viewport: [innerWidth, innerHeight] };
        });
        if (box.top < safe.top - 0.5 || box.bottom > box.viewport[1] - safe.bottom + 0.5 || box.left < 0 ||
            box.right > box.viewport[0]) {
          throw new Error("the canvas reaches into the safe area: " + JSON.stringify(box));
        }
        if (Math.abs(box.width / box.height - 9 / 16) > 0.01) throw new Error("the canvas is not the game's 9:16: " + JSON.stringify(box));

        // The first start's lesson, a question, home and the level map, as pictures to look at.
        const step = async (name, shot) => {
          const t = await waitFor("the " + name, () => targets(p).then((t) => t && t[name] && t), 60).catch(async (e) => {
            await p.screenshot({ path: path.join(shots, "standalone-stuck.png") });
            console.log(JSON.stringify(await targets(p)));
            throw e;
          });
          if (shot) {
            await sleep(1500);
            await p.screenshot({ path: path.join(shots, shot) });
          }
          const at = await toPage(p, t.canvas, t[name]);
          await p.touchscreen.tap(at.x, at.y);
          await sleep(1200);
        };
        await step("lesson", "standalone-lesson.png");
        await waitFor("the question", async () => {
          const t = await targets(p);
          if (t && t.lesson) await step("lesson");
          return t && !t.lesson && t.options.length && t.countdown !== null;
        }, 60);
        await step("pause", "standalone-question.png");
        await step("home");
        // A new player's first home brings the daily reward: collected, then home is free.
        await waitFor("home", async () => {
          const t = await targets(p);
          if (t && t.dailyReward) await step("dailyReward");
          return t && t.settings;
        }, 60);
        await step("settings", "standalone-home.png");
        await step("levelMap");
        await waitFor("the level map", () => targets(p).then((t) => t && t.chapters), 30);
        await sleep(1500);
        await p.screenshot({ path: path.join(shots, "standalone-map.png") });
        await cdp.detach();
      } finally {
        await app.browser.close();
        fs.rmSync(app.profile, { recursive: true, force: true });
      }
    });

    await check("a blocked IndexedDB: the game runs in memory and a toast says so", async () => {
      const blocked = await browser.createBrowserContext();
      const p = await phonePage(blocked);
      await p.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "indexedDB", {
          get() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); },
        });
      });
      await p.goto(base);
      await waitFor("the game", () => hasLine(p, /Home shown after/), 120);
      const toast = await p.evaluate(() => {
        const t = document.getElementById("toast");
        return t.hidden ? "" : t.textContent;
      });
      if (!/will not be kept/.test(toast)) throw new Error("toast: '" + toast + "'");
      if ((await state(p)) !== "running") throw new Error("state " + (await state(p)));
      await blocked.close();
    });

    // Each of these shows its one sentence in place of the canvas.
    const refusals = [
      ["a browser without WebAssembly", "", /no WebAssembly/, (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; })],
      ["a missing content file", "missing/", /could not be downloaded/, null],
      ["a damaged content file", "damaged/", /missing or damaged/, null],
    ];
    for (const [what, sub, sentence, prepare] of refusals) {
      await check(what + " gives one clear sentence", async () => {
        const own = await browser.createBrowserContext();
        const p = await phonePage(own);
        if (prepare) await prepare(p);
        await p.goto(base + sub);
        await waitFor("the sentence", async () => (await state(p)) === "error", 120);
        const text = await p.evaluate(() => document.getElementById("message").textContent);
        if (!sentence.test(text)) throw new Error("message: " + text);
        const canvasHidden = await p.evaluate(() => document.getElementById("canvas").hidden);
        if (!canvasHidden) throw new Error("the canvas is still shown");
        await own.close();
      });
    }
  } finally {
    await browser.close();
    server.kill();
    counted.server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(hosted, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log("web-test: " + (results.length - failed) + " of " + results.length + " passed; screenshots in " + shots);
  process.exit(failed ? 1 : 0);
}

// The first visit downloads the game and the current language's levels only; the rest comes
// when it is needed, and the service worker keeps all of it.
async function firstDownloadChecks(browser, base, sent) {
  const indexFile = path.join(site, "..", "resources-first", "remote.json");
  const onDemand = {};
  if (fs.existsSync(indexFile)) {
    for (const [file, hashed] of Object.entries(JSON.parse(fs.readFileSync(indexFile, "utf8")).files)) onDemand[hashed] = file;
  }
  const MB = (n) => (n / 1e6).toFixed(2) + " MB";
  const context = await browser.createBrowserContext();
  const p = await phonePage(context);
  const probe = () => targets(p);
  const language = async (name) => ((await probe()) || { languages: [] }).languages.find((l) => l.language === name);
  const press = async (name) => {
    const t = await probe();
    const at = await toPage(p, t.canvas, t.languages.find((l) => l.language === name));
    await p.touchscreen.tap(at.x, at.y);
  };
  try {
    await check("a first visit transfers at most 6 MB until the home screen, of the content only English", async () => {
      const from = sent.paths.length, bytes = sent.bytes, started = Date.now();
      await p.goto(base);
      await waitFor("the home screen", () => hasLine(p, /Home shown after/), 120);
      const ms = Date.now() - started;
      const got = sent.paths.slice(from);
      const total = sent.bytes - bytes;
      const content = got.filter((r) => r.path.startsWith("/content/")).map((r) => onDemand[path.basename(r.path)] || r.path);
      const biggest = got.slice().sort((a, b) => b.bytes - a.bytes).slice(0, 5).map((r) => r.path + " " + MB(r.bytes));
      console.log("     first visit until home: " + MB(total) + " in " + got.length + " answers, home after " + ms + " ms; " +
        biggest.join(", ") + "; on demand: " + content.join(", "));
      if (total > 6e6) throw new Error(MB(total) + " before the home screen");
      // The game's own files under this build's hashed names, which a host may keep for good.
      const game = [...new Set(got.map((r) => r.path).filter((f) => /^\/brindle\./.test(f)))];
      if (game.length !== 3 || !game.every((f) => /^\/brindle\.[0-9a-f]{16}\.(js|wasm|data)$/.test(f))) {
        throw new Error("the game's files: " + game.join(", "));
      }
      if (!content.includes("Brindle/Levels/English/Normal/Normal/Level.bytes")) throw new Error("the English levels did not come");
      // The worker's own copy of the build's index aside (sw.js keeps it for the bot runs).
      const others = content.filter((f) => f !== "/content/index.json" && !/^Brindle\/(Levels\/English\/|Images\/)/.test(f));
      if (others.length) throw new Error("fetched before they were needed: " + others.join(", "));
    });

    await check("a visit after one the worker served transfers nothing but the update checks", async () => {
      // What the first visit fetched before the worker ran comes once more through the worker.
      p.lines = [];
      await p.goto(base);
      await waitFor("the home screen", () => hasLine(p, /Home shown after/), 120);
      await waitFor("the worker's copy of the English levels", () => p.evaluate(async () => {
        if (!navigator.serviceWorker.controller) return false;
        for (const name of await caches.keys()) {
          const keys = await (await caches.open(name)).keys();
          if (keys.some((r) => /\/content\/\w+\.bytes$/.test(r.url))) return true;
        }
        return false;
      }), 60);
      await sleep(1000);
      const from = sent.paths.length;
      p.lines = [];
      await p.goto(base);
      await waitFor("the home screen", () => hasLine(p, /Home shown after/), 120);
      await sleep(1500);
      const got = sent.paths.slice(from);
      console.log("     second visit: " + got.map((r) => r.path + " " + r.status + " " + r.bytes + " B").join(", "));
      // The worker's update check, the host's settings (network first) and the game server's tree.
      const other = got.filter((r) => r.path !== "/sw.js" && r.path !== "/settings.json" && !/^\/server(\/|$)/.test(r.path));
      if (other.length) throw new Error("downloaded again: " + other.map((r) => r.path).join(", "));
    });

    await check("a host with the README's caching headers: a visit after one asks again only for the unhashed files", async () => {
      // Without the worker, so the browser's own cache is what a host's headers govern.
      const own = await browser.createBrowserContext();
      const q = await phonePage(own);
      await q.setBypassServiceWorker(true);
      sent.caching = true;
      try {
        await q.goto(base);
        await waitFor("the home screen", () => hasLine(q, /Home shown after/), 120);
        await sleep(1000);
        const from = sent.paths.length;
        q.lines = [];
        await q.goto(base);
        await waitFor("the home screen", () => hasLine(q, /Home shown after/), 120);
        await sleep(1000);
        const got = sent.paths.slice(from);
        console.log("     a visit after one, no worker: " + got.map((r) => r.path + " " + r.status).join(", "));
        const kept = got.filter((r) => /^\/(brindle\.|content\/[0-9a-f]{20}\.)/.test(r.path));
        if (kept.length) throw new Error("asked again for " + kept.map((r) => r.path).join(", "));
        const changed = got.filter((r) => r.status === 200 && r.path !== "/settings.json" && !/^\/server(\/|$)/.test(r.path));
        if (changed.length) throw new Error("downloaded again: " + changed.map((r) => r.path).join(", "));
      } finally {
        sent.caching = false;
        await own.close();
      }
    });

    await check("a language shows as loading until its levels have come, then becomes current", async () => {
      sent.delay = 2500;
      try {
        // A first start goes straight into level 1 with its lesson: past the lesson first.
        const lessonUntil = Date.now() + 15000;
        for (let t = await probe(); Date.now() < lessonUntil && (!t || t.lesson || !t.options.length); t = await probe()) {
          if (t && t.lesson) {
            const at = await toPage(p, t.canvas, t.lesson);
            await p.touchscreen.tap(at.x, at.y);
          }
          await sleep(500);
        }
        await p.evaluate(() => window.Module._brindle_web_open_language());
        await waitFor("the language popup", async () => (await language("Spanish") || {}).tappable, 20);
        await press("Spanish");
        await waitFor("Spanish loading", async () => (await language("Spanish")).loading, 10);
        await sleep(600);
        await p.screenshot({ path: path.join(shots, "language-loading.png") });
        await waitFor("Spanish loaded", async () => { const s = await language("Spanish"); return s && !s.loading; }, 60);
        await waitFor("Spanish current", async () => (await probe()).language === "Spanish", 10);
      } finally {
        sent.delay = 0;
      }
    });

    await check("a language chosen offline that never came shows unavailable with its toast, is tried again when pressed once the line is back; the game plays on", async () => {
      const cdp = await browser.waitForTarget((t) => t.type() === "service_worker" && t.url().startsWith(base), { timeout: 30000 })
        .then((t) => t.createCDPSession());
      const offline = { offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0 };
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", offline);
      await p.setOfflineMode(true);
      try {
        await press("German");
        await waitFor("German unavailable", async () => { const g = await language("German"); return g && !g.selectable && !g.loading; }, 60);
        const toast = (await probe()).toast;
        if (toast !== "This language is not available right now.") throw new Error("toast: '" + toast + "'");
        await sleep(500);
        await p.screenshot({ path: path.join(shots, "language-failed.png") });
        if ((await state(p)) !== "running") throw new Error("state " + (await state(p)));
        // The line back, a press on the greyed language tries again, and it comes.
        await p.setOfflineMode(false);
        await cdp.send("Network.emulateNetworkConditions", { ...offline, offline: false, downloadThroughput: -1, uploadThroughput: -1 });
        await press("German");
        await waitFor("German current", async () => (await probe()).language === "German", 60);
        const german = await language("German");
        if (!german.selectable || german.loading) throw new Error("German: " + JSON.stringify(german));
        await sleep(800);
        await p.screenshot({ path: path.join(shots, "language-tried-again.png") });
        await p.setOfflineMode(true);
        await cdp.send("Network.emulateNetworkConditions", offline);
        p.lines = [];
        await p.goto(base + "?autoplay=1&seed=7");
        await autoplayed(p, 300);
        if (!hasLine(p, /^level \d+: won$/)) throw new Error("no level won: " + p.lines.filter((l) => /^(level|autoplay)/.test(l)));
      } finally {
        await p.setOfflineMode(false);
        await cdp.send("Network.emulateNetworkConditions", { ...offline, offline: false, downloadThroughput: -1, uploadThroughput: -1 });
        await cdp.detach();
      }
    });
  } finally {
    await context.close();
  }
}

main().catch((e) => {
  console.error("web-test: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
