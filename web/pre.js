// Runs inside the game's script before main: the data directory (/data/brindle) lives in the
// browser's IndexedDB, read in before the game starts and written through after every change
// (a save, a pause, a level's end); without IndexedDB it lives in memory and a toast says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const page = Module.brindlePage || { toast: () => {}, text: {} };
  const DATA = "/data";
  // Engine::Paths puts the data directory under XDG_DATA_HOME.
  ENV.XDG_DATA_HOME = DATA;
  // Where the resources left out of the first download are fetched from (Engine::Resources).
  ENV.BRINDLE_SITE_URL = location.href;
  FS.mkdir(DATA);
  if (page.settings !== null && page.settings !== undefined) FS.writeFile("/settings.json", page.settings);

  const storage = {
    persistent: false,
    busy: false,
    again: false,
    timer: 0,
    waiting: [],
    full: false,
    // Written to IndexedDB once the current task (the frame that saved) is over.
    changed() {
      if (!this.persistent || this.timer) return;
      this.timer = setTimeout(() => { this.timer = 0; this.sync(); }, 0);
    },
    sync(done) {
      if (done) this.waiting.push(done);
      if (!this.persistent) return this.finish();
      if (this.busy) { this.again = true; return; }
      this.busy = true;
      FS.syncfs(false, (error) => {
        this.busy = false;
        if (error) {
          if (!this.full) page.toast(page.text.full);
          this.full = true;
          console.error("storage: " + (error && error.name ? error.name : error));
        } else {
          this.full = false;
        }
        if (this.again) { this.again = false; this.sync(); return; }
        this.finish();
      });
    },
    finish() {
      const waiting = this.waiting;
      this.waiting = [];
      for (const w of waiting) w();
    },
  };
  Module.brindleStorage = storage;

  // Every change of a file below the data directory, except the log's growth.
  function track() {
    const ours = (path) => typeof path === "string" && path.startsWith(DATA + "/") && !path.endsWith("/brindle.log");
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (ours(pathOf.apply(null, arguments))) storage.changed();
        return result;
      };
    };
    wrap("write", (stream) => stream && stream.path);
    wrap("close", (stream) => stream && stream.path);
    wrap("rename", (from) => from);
    wrap("unlink", (path) => path);
    wrap("rmdir", (path) => path);
    wrap("mkdir", (path) => path);
    wrap("truncate", (path) => (typeof path === "string" ? path : ""));
    wrap("ftruncate", (fd) => { const s = FS.getStream(fd); return s && s.path; });
  }

  function inMemory(why) {
    try { FS.unmount(DATA); } catch (e) { /* never mounted */ }
    storage.persistent = false;
    console.error("storage: IndexedDB unavailable (" + why + "); progress is kept in memory only");
    page.toast(page.text.memory);
  }

  let idb = null;
  try { idb = window.indexedDB; } catch (e) { idb = null; }
  if (!idb) {
    inMemory("no IndexedDB");
    return;
  }
  try {
    FS.mount(IDBFS, {}, DATA);
  } catch (e) {
    inMemory(e && e.message ? e.message : e);
    return;
  }
  addRunDependency("brindle-storage");
  FS.syncfs(true, (error) => {
    if (error) {
      inMemory(error && error.name ? error.name : error);
    } else {
      storage.persistent = true;
      track();
    }
    removeRunDependency("brindle-storage");
  });
});

// The bot of ?autoplay and ?tour runs the game in one blocking loop, in which no download can
// arrive; what a player's game fetches on demand (the levels, the question pictures) is brought
// before it starts instead. What cannot be had (offline, never kept) is left to the game.
Module.preRun.push(function () {
  if (!/[?&](autoplay|tour)(=|&|$)/.test(location.search)) return;
  addRunDependency("brindle-on-demand");
  const base = new URL("content/", location.href).href;
  const put = (file, bytes) => {
    FS.mkdirTree("/resources/" + file.slice(0, file.lastIndexOf("/")));
    FS.writeFile("/resources/" + file, bytes);
  };
  fetch(base + "index.json").then((r) => (r.ok ? r.json() : { files: {} })).then(async (index) => {
    const wanted = Object.entries(index.files).filter(([file]) =>
      /^Brindle\/Levels\/[^/]+\/Normal\/Normal\//.test(file) || file.startsWith("Brindle/Images/"));
    let next = 0;
    const worker = async () => {
      while (next < wanted.length) {
        const [file, hashed] = wanted[next++];
        try {
          const r = await fetch(base + hashed);
          if (r.ok) put(file, new Uint8Array(await r.arrayBuffer()));
        } catch (e) { /* left to the game */ }
      }
    };
    await Promise.all([worker(), worker(), worker(), worker(), worker(), worker()]);
  }).catch(() => {}).finally(() => removeRunDependency("brindle-on-demand"));
});
