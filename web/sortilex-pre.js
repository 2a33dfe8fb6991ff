// Runs inside the program's module before main: the data folder lives in IndexedDB and is
// read into memory before the main window is made.
Module['preRun'] = [function () {
  FS.mkdir('/sortilex');
  FS.mount(IDBFS, {}, '/sortilex');
  addRunDependency('sortilex-data');
  FS.syncfs(true, function (error) {
    if (error) Module['sortilexLoadError'] = String(error.message || error);
    removeRunDependency('sortilex-data');
  });
}];
