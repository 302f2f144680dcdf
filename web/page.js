// The page around the game: one tab per site, the command line from the query string, the
// host's settings.json, back as the game's Back, sound after the first tap, and one clear
// sentence in place of the canvas when the game cannot run. Storage lives in pre.js.
(function () {
  "use strict";

  const root = document.documentElement;
  const canvas = document.getElementById("canvas");
  const messageBox = document.getElementById("message");
  const toastBox = document.getElementById("toast");
  // This build's names of the game's files (hashed, so a host keeps them for good).
  const files = document.currentScript.dataset;

  function setState(state) {
    root.dataset.state = state;
  }

  // Shows one sentence in place of the canvas; the first one stays.
  function showMessage(text) {
    if (root.dataset.state === "error" || root.dataset.state === "refused") return;
    canvas.hidden = true;
    messageBox.textContent = text;
    messageBox.hidden = false;
    setState("error");
  }

  let toastTimer = 0;
  function toast(text) {
    toastBox.textContent = text;
    toastBox.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { toastBox.hidden = true; }, 6000);
  }

  const Text = {
    noWasm: "This browser cannot run the game because it has no WebAssembly; please update it or use another browser.",
    download: "The game could not be downloaded; please check the connection and reload the page.",
    content: "The game's content is missing or damaged, so it cannot start; reloading the page fetches it again.",
    crashed: "The game stopped on an error; reloading the page starts it again.",
    otherTab: "The game is already open in another tab of this browser; play it there, or close that tab and reload this one.",
    memory: "This browser does not let the game store anything here, so progress will not be kept.",
    full: "The browser's storage is full, so the latest progress may not be kept.",
  };

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showMessage(Text.noWasm);
    return;
  }

  // Sharp up to three device pixels per CSS pixel, and never more pixels than the game's own
  // 1080 x 1920 picture has: beyond that only the cost of every frame grows. While frames run
  // over their time the game asks for fewer (engine/render/web/CanvasResolutionWeb.cpp), and
  // the browser scales the canvas up.
  const ratio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
  let asked = Infinity;
  function fullRatio() {
    const device = Math.min(3, ratio.get.call(window) || 1);
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return device;
    return Math.max(1, Math.min(device, 1080 / box.width, 1920 / box.height));
  }
  const canvasRatio = {
    fullRatio: fullRatio,
    // SDL sizes the canvas again on the window's resize.
    setRatio: (r) => {
      asked = r > 0 ? r : Infinity;
      window.dispatchEvent(new Event("resize"));
    },
  };
  if (ratio && ratio.get) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: () => Math.min(fullRatio(), asked),
    });
  }

  // ?autoplay=3&seed=7&headless  ->  --autoplay 3 --seed 7 --headless
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  }
  const scripted = args.includes("--autoplay") || args.includes("--tour") || args.includes("--help") ||
    args.includes("--version");

  // One tab per site holds the records; a second one leaves them alone. A tab that is just
  // closing may hold the lock a moment longer: it is asked for a few times.
  function holdTheGame() {
    if (navigator.locks && navigator.locks.request) {
      const ask = (triesLeft) => new Promise((resolve) => {
        navigator.locks.request("brindle-game", { ifAvailable: true }, (lock) => {
          if (!lock && triesLeft > 0) {
            setTimeout(() => ask(triesLeft - 1).then(resolve), 400);
            return undefined;
          }
          resolve(!!lock);
          // Held for as long as this page lives.
          return lock ? new Promise(() => {}) : undefined;
        }).catch(() => resolve(true));
      });
      return ask(3);
    }
    if (typeof BroadcastChannel === "function") {
      // Without locks: ask the other tabs, and answer those that ask later.
      const channel = new BroadcastChannel("brindle-game");
      return new Promise((resolve) => {
        let taken = false;
        channel.onmessage = (e) => { if (e.data === "here") taken = true; };
        channel.postMessage("anyone");
        setTimeout(() => {
          if (!taken) channel.onmessage = (e) => { if (e.data === "anyone") channel.postMessage("here"); };
          resolve(!taken);
        }, 200);
      });
    }
    return Promise.resolve(true);
  }

  // The phone's back gesture and the back button press the game's Back (Escape) instead of
  // leaving the page.
  function trapBack() {
    history.replaceState({ brindle: "base" }, "");
    history.pushState({ brindle: "game" }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ brindle: "game" }, "");
      if (root.dataset.state === "running") pressEscape();
    });
  }

  function keyEvent(type) {
    const e = new KeyboardEvent(type, { key: "Escape", code: "Escape", bubbles: true, cancelable: true });
    for (const name of ["keyCode", "which"]) Object.defineProperty(e, name, { get: () => 27 });
    return e;
  }
  function pressEscape() {
    window.dispatchEvent(keyEvent("keydown"));
    // Released a few frames later, so the game sees one press.
    setTimeout(() => window.dispatchEvent(keyEvent("keyup")), 80);
  }

  // Browsers allow sound only after a gesture: the first tap, click or key resumes it.
  function unlockSound() {
    const resume = () => {
      const sdl = window.Module && window.Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    };
    for (const type of ["pointerdown", "touchend", "keydown", "click"]) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    }
  }

  // A hidden page plays nothing: its sound stops with the game and comes back with it.
  function soundFollowsThePage() {
    let suspended = false;
    document.addEventListener("visibilitychange", () => {
      const sdl = window.Module && window.Module.SDL2;
      const context = sdl && sdl.audioContext;
      if (!context) return;
      if (document.visibilityState === "hidden") {
        if (context.state !== "running") return;
        suspended = true;
        context.suspend();
      } else if (suspended) {
        suspended = false;
        context.resume();
      }
    });
  }

  function noPageGestures() {
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    document.addEventListener("gesturestart", (e) => e.preventDefault());
    document.addEventListener("dblclick", (e) => e.preventDefault());
  }

  async function hostSettings() {
    try {
      const response = await fetch("settings.json", { cache: "no-cache" });
      return response.ok ? await response.text() : null;
    } catch (e) {
      return null;
    }
  }

  // The service worker keeps the game for playing offline (sw.js). A build it fetched in the
  // background waits for the next start: this one, before anything of the game has loaded, so
  // the page is reloaded once to come whole from the new build.
  async function takeOverByNewBuild() {
    if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller) return false;
    try {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration) return false;
      // The new build may also have started taking over by itself while this page was on its
      // way (the page it replaced was the old build's last): this page is then the old build's,
      // and the active worker is not the one that served it.
      const controller = navigator.serviceWorker.controller;
      const waiting = registration.waiting || (registration.active && registration.active !== controller ? registration.active : null);
      if (!waiting) return false;
      // The reload waits until the new build serves this page (its cleanup of the old caches
      // can take seconds on a slow phone); a reload any earlier would come from the old build.
      const tookOver = await new Promise((resolve) => {
        const check = () => {
          if (waiting.state === "activated") resolve(true);
          else if (waiting.state === "redundant") resolve(false);
        };
        waiting.addEventListener("statechange", check);
        waiting.postMessage("take-over");
        check();
        setTimeout(() => resolve(false), 30000);
      });
      if (!tookOver) return false;
      location.reload();
      return true;
    } catch (e) {
      return false;
    }
  }

  // Once the game is running, so its own download comes first; the worker's copy is then
  // answered from the browser's HTTP cache.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Offline copy: " + e.message));
  }

  function background(hidden) {
    const M = window.Module;
    if (!M || root.dataset.state !== "running" || !M._brindle_web_background) return;
    M._brindle_web_background(hidden ? 1 : 0);
  }

  async function start() {
    trapBack();
    unlockSound();
    soundFollowsThePage();
    noPageGestures();
    const settings = await hostSettings();
    if (settings !== null && !args.includes("--settings")) args.push("--settings", "/settings.json");

    window.Module = {
      canvas: canvas,
      arguments: args,
      locateFile: (name, prefix) => prefix + (name === "brindle.wasm" ? files.wasm : name === "brindle.data" ? files.data : name),
      brindlePage: { settings: settings, toast: toast, text: Text },
      brindleCanvas: ratio && ratio.get ? canvasRatio : null,
      print: (line) => console.log(line),
      // The log's lines keep their level in the console.
      printErr: (line) => {
        if (line.startsWith("[error]")) console.error(line);
        else if (line.startsWith("[warning]")) console.warn(line);
        else console.log(line);
      },
      // The content's download, as a share of its size.
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
        const box = document.getElementById("loading");
        if (m && box && Number(m[2]) > 0) box.textContent = "Loading… " + Math.floor((100 * m[1]) / m[2]) + "%";
      },
      onRuntimeInitialized: () => {
        if (root.dataset.state === "loading") setState("running");
        keepForOffline();
        // The window the game opens takes the page's size, and follows it.
        requestAnimationFrame(() => window.dispatchEvent(new Event("resize")));
      },
      onAbort: () => {
        showMessage(root.dataset.state === "loading" ? Text.download : Text.crashed);
      },
      onExit: (status) => {
        const end = () => {
          if (status !== 0 && !scripted) showMessage(Text.content);
          else if (root.dataset.state !== "error") setState("ended");
        };
        if (window.Module.brindleStorage) window.Module.brindleStorage.sync(end);
        else end();
      },
      // "Yes" in the quit prompt: a page cannot close itself, so the records are written and
      // the game starts again at its home screen.
      brindleLoopEnded: () => {
        setState("ended");
        const reload = () => location.reload();
        if (window.Module.brindleStorage) window.Module.brindleStorage.sync(reload);
        else reload();
      },
    };

    window.addEventListener("error", (e) => {
      // A failed download of the content throws from the loader, outside the game.
      if (root.dataset.state === "loading") showMessage(Text.download);
      else if (e && e.message && /abort|RuntimeError/i.test(e.message)) showMessage(Text.crashed);
    });
    document.addEventListener("visibilitychange", () => {
      background(document.visibilityState === "hidden");
      if (document.visibilityState === "hidden" && window.Module.brindleStorage) window.Module.brindleStorage.sync();
    });
    window.addEventListener("pagehide", () => {
      if (window.Module.brindleStorage) window.Module.brindleStorage.sync();
    });

    const script = document.createElement("script");
    script.src = files.game;
    script.async = true;
    script.onerror = () => showMessage(Text.download);
    document.body.appendChild(script);
  }

  holdTheGame().then(async (mine) => {
    if (mine) {
      if (!(await takeOverByNewBuild())) start();
      return;
    }
    showMessage(Text.otherTab);
    setState("refused");
  });
})();
