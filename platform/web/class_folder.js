// The class folder in the browser (emcc --pre-js): IndexedDB through
// Emscripten's IDBFS, mounted at /classe before the program starts. On
// first use it is filled from the shipped course (/cours, packed with the
// program); a file already there is never overwritten, so a teacher's
// edited chapter and the pupils' results stay. The program's own writes
// end with fsync, which waits until IndexedDB holds them.
Module['onRuntimeInitialized'] = function () {
  var folder = '/classe', course = '/cours';
  var page = Module['kamixPage'];
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  FS.syncfs(true, function (loadError) {
    if (loadError) page.storageProblem('load');
    var present = {};
    FS.readdir(folder).forEach(function (name) { present[name.toUpperCase()] = true; });
    FS.readdir(course).forEach(function (name) {
      if (name === '.' || name === '..' || present[name.toUpperCase()]) return;
      FS.writeFile(folder + '/' + name, FS.readFile(course + '/' + name));
    });
    FS.syncfs(false, function (saveError) {
      if (saveError) page.storageProblem('save');
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
      Module['callMain']([]);
    });
  });
};
