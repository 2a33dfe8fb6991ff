// Runs inside the program's module before main: the data folder lives in IndexedDB and is read
// into memory before the main window is made.
//
// The browser keeps one record a path, as emscripten's IDBFS lays them out (its mode, its time and
// its bytes). This page reads and writes those records itself, so that every save is one
// transaction that first checks that the records are still what this tab read or last wrote:
// another tab's save in between (two tabs can run at once where the browser has no
// navigator.locks) refuses it, and nothing is written before the records have been read. The
// transaction keeps all of a save or none of it.
Module['preRun'] = [function () {
  var folder = '/sortilex';
  var known = null;  // the records as this tab last read or wrote them, by path; null until read
  var database = null;

  function openDatabase(done) {
    if (database) return done(null, database);
    var request;
    try {
      request = indexedDB.open(folder, IDBFS.DB_VERSION);
    } catch (error) {
      return done(error);
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? request.transaction.objectStore(IDBFS.DB_STORE_NAME) : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      database = request.result;
      done(null, database);
    };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error || new Error('IndexedDB could not be opened'));
    };
  }

  // The folder in memory, as records.
  function folderRecords() {
    var records = {};
    var folders = [folder];
    while (folders.length) {
      var parent = folders.pop();
      FS.readdir(parent).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = parent + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          records[path] = { 'timestamp': stat.mtime, 'mode': stat.mode };
          folders.push(path);
        } else if (FS.isFile(stat.mode)) {
          records[path] = { 'timestamp': stat.mtime, 'mode': stat.mode, 'contents': FS.readFile(path) };
        }
      });
    }
    return records;
  }

  function writeFolder(records) {
    Object.keys(records).sort().forEach(function (path) {
      var record = records[path];
      if (FS.isDir(record['mode'])) FS.mkdirTree(path, record['mode']);
      else if (FS.isFile(record['mode'])) FS.writeFile(path, record['contents']);
      else return;
      FS.chmod(path, record['mode']);
      FS.utime(path, record['timestamp'], record['timestamp']);
    });
  }

  // The same kind and the same bytes (the time alone may differ).
  function sameRecord(a, b) {
    if (!a || !b || a['mode'] !== b['mode']) return false;
    var x = a['contents'], y = b['contents'];
    if (!x || !y) return !x && !y;
    if (x.length !== y.length) return false;
    for (var i = 0; i < x.length; ++i) if (x[i] !== y[i]) return false;
    return true;
  }

  function sameRecords(a, b) {
    var paths = Object.keys(a);
    return paths.length === Object.keys(b).length && paths.every(function (path) { return sameRecord(a[path], b[path]); });
  }

  // FS.syncfs(true) reads the records into the folder; FS.syncfs(false) writes the folder's
  // changes, checked as said above.
  IDBFS.syncfs = function (mount, populate, done) {
    if (!populate && !known) {
      return done(new Error('the draws kept in this browser have not been read, so nothing is saved over them'));
    }
    openDatabase(function (error, db) {
      if (error) return done(error);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], populate ? 'readonly' : 'readwrite');
      } catch (error) {
        return done(error);
      }
      var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var stored = {}, local = null, refusal = null;
      files.openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (cursor) {
          stored[cursor.primaryKey] = cursor.value;
          cursor.continue();
          return;
        }
        if (populate) return;
        if (!sameRecords(stored, known)) {
          refusal = new Error('another tab of this browser saved draws after this one read them; reload the page to see them');
          transaction.abort();
          return;
        }
        try {
          local = folderRecords();
        } catch (error) {
          refusal = error;
          transaction.abort();
          return;
        }
        Object.keys(local).forEach(function (path) {
          if (!sameRecord(local[path], stored[path])) files.put(local[path], path);
        });
        Object.keys(stored).forEach(function (path) {
          if (!(path in local)) files.delete(path);
        });
      };
      transaction.oncomplete = function () {
        if (populate) {
          try {
            writeFolder(stored);
          } catch (error) {
            return done(error);
          }
        }
        known = populate ? stored : local;
        done(null);
      };
      transaction.onabort = function () {
        done(refusal || transaction.error || new Error('IndexedDB did not keep the change'));
      };
    });
  };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('sortilex-data');
  FS.syncfs(true, function (error) {
    if (error) Module['sortilexLoadError'] = String(error.message || error);
    removeRunDependency('sortilex-data');
  });
}];
