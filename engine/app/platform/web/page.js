// Runs inside the game's script, before the game starts (a --pre-js): the
// profile folder, kept in the browser's IndexedDB.
//
// The folder is read from IndexedDB before main runs. After every write to the
// profile the game asks for a copy back (kovalane.syncProfile); one copy runs
// at a time and a request during one starts one more when it ends, so the last
// write always lands. When the browser keeps nothing (private windows, storage
// turned off) the folder is replaced by a plain file: the game's store then
// cannot open its file, keeps the profile in memory and tells the player once,
// as it does on a desktop whose disk refuses.

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  const dir = "/profile";
  const page = globalThis.kovalane || (globalThis.kovalane = {});
  let mounted = false, running = false, again = false, failed = false;

  function sync() {
    if (!mounted) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error && !failed) {
        failed = true;
        console.error("[error] the browser did not keep the profile (" + error + "): progress from now on may be lost");
      }
      if (again) { again = false; sync(); }
    });
  }
  page.syncProfile = sync;

  function refuse(why) {
    console.warn("[warning] the profile cannot be kept in this browser (" + why + ")");
    try { FS.unmount(dir); } catch (e) {}
    try { FS.rmdir(dir); } catch (e) {}
    FS.writeFile(dir, "");  // not a folder: the store falls back to memory and says so
  }

  if (!Module["arguments"] || Module["arguments"].indexOf(dir) < 0) return;  // a scenario run
  FS.mkdir(dir);
  if (typeof indexedDB === "undefined") { refuse("no IndexedDB"); return; }
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    refuse(String(e));
    return;
  }
  addRunDependency("profile");
  FS.syncfs(true, function (error) {
    if (error) refuse(String(error)); else mounted = true;
    removeRunDependency("profile");
  });
});
