// The save folder lives in the browser's IndexedDB. It is read in before the program starts, and
// written back after every frame in which something under it was written, renamed or removed.
// Only the player's own game is kept there: the autopilot (and a headless page, for benchmarks)
// plays a game of its own in memory, so that a shared link with ?autopilot can never play, spend
// or save the visitor's game.
var SunbedStorage = {
  folder: '/save',
  playersGame: !(Module.arguments || []).some(function(option) {
    return option === '--autopilot' || option === '--headless';
  }),
  written: false,
  syncing: null,  // the write-back under way, as a promise
  again: false,   // something was written while it ran
  keeping: null,  // the browser's answer to keeping the site's storage, as a promise of true or false

  // Called by the program after each frame.
  syncIfWritten: function() {
    if (!SunbedStorage.written) return;
    SunbedStorage.written = false;
    if (SunbedStorage.syncing) {
      SunbedStorage.again = true;
      return;
    }
    SunbedStorage.syncing = new Promise(function(resolve) {
      FS.syncfs(false, function(error) {
        if (error) console.error('sunbed: cannot keep the save in the browser: ' + error);
        SunbedStorage.syncing = null;
        if (SunbedStorage.again) {
          SunbedStorage.again = false;
          SunbedStorage.written = true;
          SunbedStorage.syncIfWritten();
        }
        resolve();
      });
    });
  },

  // Resolves once everything written so far is in IndexedDB (for tests); a write that waits for
  // the end of its frame is waited for too.
  settled: function() {
    if (SunbedStorage.syncing) return SunbedStorage.syncing.then(SunbedStorage.settled);
    if (SunbedStorage.written) {
      return new Promise(function(resolve) { setTimeout(resolve, 20); }).then(SunbedStorage.settled);
    }
    return Promise.resolve();
  },

  inFolder: function(path) {
    return typeof path === 'string' && (path + '/').indexOf(SunbedStorage.folder + '/') === 0;
  },

  // A path strictly under the folder, with no empty, '.' or '..' names on the way.
  underFolder: function(path) {
    if (typeof path !== 'string' || path.indexOf(SunbedStorage.folder + '/') !== 0) return false;
    return path.slice(SunbedStorage.folder.length + 1).split('/').every(function(name) {
      return name !== '' && name !== '.' && name !== '..';
    });
  },

  // Notes writes into the folder by wrapping the file system calls that change it.
  watch: function() {
    ['write', 'rename', 'unlink', 'rmdir', 'truncate', 'mkdir'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function(target) {
        var path = typeof target === 'object' && target !== null ? target.path : target;
        if (SunbedStorage.inFolder(path)) SunbedStorage.written = true;
        return original.apply(FS, arguments);
      };
    });
  },

  // Every record of the database names the path it is read in at: a damaged or foreign one must
  // write nothing outside the save folder. The next write-back leaves the skipped ones out.
  guardRecords: function() {
    var store = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function(path, entry, callback) {
      if (SunbedStorage.underFolder(path)) return store.apply(IDBFS, arguments);
      console.warn('sunbed: skipped a saved record outside the save folder: ' + JSON.stringify(path));
      callback(null);
    };
  },

  // A browser short of space may clear a site's storage unless it has promised to keep it.
  askToKeep: function() {
    var storage = navigator.storage;
    SunbedStorage.keeping = storage && storage.persist
      ? storage.persist().then(function(kept) { return kept === true; }, function() { return false; })
      : Promise.resolve(false);
  },
};

Module.arguments = (Module.arguments || []).concat(['--save-dir', SunbedStorage.folder]);
Module.preRun = [].concat(Module.preRun || [], function() {
  FS.mkdir(SunbedStorage.folder);
  if (!SunbedStorage.playersGame) return;
  SunbedStorage.askToKeep();
  FS.mount(IDBFS, {}, SunbedStorage.folder);
  SunbedStorage.guardRecords();
  addRunDependency('sunbed-save');
  FS.syncfs(true, function(error) {
    if (error) console.error('sunbed: cannot read the save from the browser: ' + error);
    SunbedStorage.watch();
    removeRunDependency('sunbed-save');
  });
});
// Once the game runs, its settings menu says so where the browser would not promise to keep the save.
Module.postRun = [].concat(Module.postRun || [], function() {
  if (!SunbedStorage.keeping) return;
  SunbedStorage.keeping.then(function(kept) {
    if (!kept) _sunbed_save_may_be_cleared();
  });
});
