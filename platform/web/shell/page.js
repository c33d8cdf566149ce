// The page around the game: the emscripten module's settings, the saved game kept in IndexedDB,
// tilt, fullscreen, sound and the share sheet. The game itself is stuntgame.js/.wasm/.data;
// FS, IDBFS, AL and the run dependencies below are that module's.
"use strict";
(function () {
  const SAVE_FOLDER = "/save";
  const WRITE_THROUGH_MS = 500;  // a commit reaches IndexedDB within a second
  const NOTE_MS = 8000;

  const canvas = document.getElementById("canvas");
  const note = document.getElementById("note");
  let storage = "none";  // "indexeddb" once the saved game was read back; "refused" or "full"
  let noted = false;

  // One message about the saved game, once per visit: after it the game just goes on.
  function sayStorageProblem(what, error) {
    storage = what;
    console.warn("saved game: " + what + (error ? " (" + error + ")" : ""));
    if (noted) return;
    noted = true;
    note.textContent = what === "full"
      ? "This browser's storage is full: progress from now on is not kept."
      : "This browser does not keep data for this page: the game starts afresh and progress is not kept.";
    note.hidden = false;
    window.stuntgameStorageNotes = (window.stuntgameStorageNotes || 0) + 1;
    setTimeout(() => { note.hidden = true; }, NOTE_MS);
  }

  // Before the game starts: the saved-game folder, read back from IndexedDB. When the browser
  // refuses IndexedDB the folder stays in memory and the game starts on defaults.
  function mountSavedGame() {
    FS.mkdir(SAVE_FOLDER);
    let indexedDbReachable = false;
    try { indexedDbReachable = !!window.indexedDB; } catch (e) { /* a refused storage may throw here */ }
    if (!indexedDbReachable) return sayStorageProblem("refused", "no IndexedDB");
    FS.mount(IDBFS, {}, SAVE_FOLDER);
    addRunDependency("saved-game");
    FS.syncfs(true, (error) => {
      if (error) sayStorageProblem("refused", error); else storage = "indexeddb";
      removeRunDependency("saved-game");
    });
  }

  // What the folder holds, as names, sizes and times: a change means something to write.
  function folderStamp() {
    let stamp = "";
    const walk = (path) => {
      for (const name of FS.readdir(path)) {
        if (name === "." || name === "..") continue;
        const full = path + "/" + name;
        const stat = FS.stat(full);
        if (FS.isDir(stat.mode)) walk(full); else stamp += full + ":" + stat.size + ":" + stat.mtime.getTime() + ";";
      }
    };
    walk(SAVE_FOLDER);
    return stamp;
  }

  let written = "", writing = false, again = false;
  function writeThrough() {
    if (storage !== "indexeddb") return;
    if (writing) { again = true; return; }
    const stamp = folderStamp();
    if (stamp === written) return;
    writing = true;
    FS.syncfs(false, (error) => {
      writing = false;
      if (error) return sayStorageProblem("full", error);
      written = stamp;
      window.stuntgameWrites = (window.stuntgameWrites || 0) + 1;
      if (again) { again = false; writeThrough(); }
    });
  }
  setInterval(writeThrough, WRITE_THROUGH_MS);
  document.addEventListener("visibilitychange", () => { if (document.hidden) writeThrough(); });
  window.addEventListener("pagehide", writeThrough);

  // Tilt, in m/s² as the push against gravity on the device's own axes, as Android reports it.
  // iOS gives the opposite sign.
  const iOS = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
    (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
  function listenToMotion() {
    window.addEventListener("devicemotion", (event) => {
      const a = event.accelerationIncludingGravity;
      if (!a || a.x === null) return;
      const sign = iOS ? -1 : 1;
      Module.stuntgameMotion = {x: sign * a.x, y: sign * a.y, z: sign * a.z, fresh: true};
    });
  }

  // The game's Quit: a page cannot close itself, so the game starts again on its first screen,
  // as an app opened anew, once what it saved is written through.
  function quit() {
    if (storage !== "indexeddb") return location.reload();
    FS.syncfs(false, () => location.reload());
  }

  // The first tap: fullscreen in landscape, the motion permission where the browser asks for
  // one (it must be asked from a tap), and the sound, which browsers keep silent until then.
  function firstTap() {
    document.removeEventListener("touchend", firstTap, true);
    document.removeEventListener("click", firstTap, true);
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: "hide"})
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === "function") {
      DeviceMotionEvent.requestPermission().catch(() => {});  // events flow once it is granted
    }
    unlockSound();
  }
  function unlockSound() {
    const context = typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx;
    if (context && context.state !== "running") context.resume().catch(() => {});
  }
  document.addEventListener("touchend", firstTap, true);
  document.addEventListener("click", firstTap, true);
  document.addEventListener("touchstart", unlockSound, true);
  listenToMotion();

  // The game's share intent: the screenshot to the share sheet with its text, else downloaded.
  function share(path, text) {
    const bytes = FS.readFile(path);
    const file = new File([bytes], path.split("/").pop(), {type: "image/png"});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], text}).catch(() => {});
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => (line.startsWith("error: ") ? console.error : console.warn)(line),
    preRun: [mountSavedGame],
    stuntgameShare: share,
    stuntgameQuit: quit,
    onFirstFrame() {
      window.stuntgameFirstFrameMs = performance.now();
      document.getElementById("loading").hidden = true;
    },
  };

  // A replay file's outcome line with the digest of its final poses (docs/web.md); on a page
  // opened with ?replays, where no game runs. `bytes` are the file's.
  window.stuntgameReplay = (name, bytes) => {
    FS.writeFile("/tmp/" + name, bytes);
    return Module.ccall("stuntgame_replay", "string", ["string"], ["/tmp/" + name]);
  };
  Module.onRuntimeInitialized = () => { window.stuntgameReady = true; };

  // One automation command (docs/automation.md) run between two frames; its answer.
  window.stuntgameDrive = (line) => Module.ccall("stuntgame_drive", "string", ["string"], [line]);
  window.stuntgameStorage = () => storage;

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("no offline copy: " + error));
  }
})();
