// The data folder of the browser port (see web_storage.h): IndexedDB mounted
// at /data and loaded before main() runs. Module.quiverStorage tells the page
// how the copies back to IndexedDB go: `loaded` once the folder was read,
// `syncing` while a copy runs, `pending` when another one follows, `syncs` and
// `errors` count the copies that ended.
Module.quiverStorage = {
  dir: "/data",
  mounted: false,
  loaded: false,
  syncing: false,
  pending: false,
  syncs: 0,
  errors: 0,
  lastError: null,
  flush: function () {
    var storage = Module.quiverStorage;
    if (!storage.mounted) return;
    if (storage.syncing) {
      storage.pending = true;
      return;
    }
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) {
        storage.errors++;
        storage.lastError = String(error);
        console.warn("storage: the data folder was not saved: " + error);
      } else {
        storage.syncs++;
      }
      if (storage.pending) {
        storage.pending = false;
        storage.flush();
      }
    });
  },
};

Module.preRun = Module.preRun || [];
if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
Module.preRun.push(function () {
  var storage = Module.quiverStorage;
  FS.mkdir(storage.dir);
  try {
    FS.mount(IDBFS, {}, storage.dir);
    storage.mounted = true;
  } catch (error) {
    console.warn("storage: no IndexedDB, settings last until the page closes: " + error);
    return;
  }
  addRunDependency("quiver-storage");
  FS.syncfs(true, function (error) {
    if (error) {
      storage.errors++;
      storage.lastError = String(error);
      console.warn("storage: the data folder could not be read, settings last until the page closes: " + error);
      storage.mounted = false;
    }
    storage.loaded = !error;
    removeRunDependency("quiver-storage");
  });
});
