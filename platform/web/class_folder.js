// The class folder in the browser (emcc --pre-js): IndexedDB through
// Emscripten's IDBFS, mounted at /classe before the program starts. On
// first use it is filled from the shipped course (/cours, packed with the
// program); a file already there is never overwritten, so a teacher's
// edited chapter and the pupils' results stay. The program's own writes
// end with fsync, which waits until IndexedDB holds them.
//
// One page of the site at a time runs the program. Each page holds its own
// copy of the folder in memory, and each fsync writes that whole copy back
// (a file the copy lacks is even removed from the storage), so two pages
// at once would undo each other's saves. The running page holds the lock
// below (the Web Locks API, shared by every tab and window of the site)
// until its program ends or the page goes; another page says so and waits
// for it, then loads the folder as the first one left it. Whatever else of
// the site writes into the class folder takes the same lock.
Module['classFolderLock'] = 'kamix-classe';

// A save that the class folder refuses is kept in the user's own state
// folder until the next start merges it (HOME is /home/web_user in the
// browser): in the browser's storage too, or it would go with the page.
var kKeptAsideFolder = '/home/web_user/.local/state';

// The start, as short as it can be: the lock is asked for as soon as this
// script runs, and with it held both folders are mounted and read from the
// browser's storage while the program is still being fetched and compiled
// (the file system is the runtime's JavaScript, there before the code);
// once the runtime is ready and the folders are read, the class folder is
// filled from the course and the program starts.
(function () {
  var folder = '/classe', course = '/cours';
  var page = Module['kamixPage'];
  var runtimeReady = new Promise(function (done) { Module['onRuntimeInitialized'] = done; });

  // Mounts the two folders and reads them from the storage. Asked for once
  // this script has run whole: FS and IDBFS are defined further down in it.
  function Load() {
    return Promise.resolve().then(function () {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      FS.mkdirTree(kKeptAsideFolder);
      FS.mount(IDBFS, {}, kKeptAsideFolder);
      return new Promise(function (done) {
        FS.syncfs(true, function (loadError) {
          if (loadError) page.storageProblem('load');
          done();
        });
      });
    });
  }

  // Fills the class folder from the course (packed with the program, there
  // once the runtime is ready) where a file is missing, stores what was
  // added, then starts the program.
  function Start() {
    var present = {}, added = 0;
    FS.readdir(folder).forEach(function (name) { present[name.toUpperCase()] = true; });
    FS.readdir(course).forEach(function (name) {
      if (name === '.' || name === '..' || present[name.toUpperCase()]) return;
      FS.writeFile(folder + '/' + name, FS.readFile(course + '/' + name));
      added++;
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    // Just loaded, the folders hold what the storage holds: only files
    // added from the course have to be stored before the program starts.
    if (!added) {
      Module['callMain']([]);
      return;
    }
    FS.syncfs(false, function (saveError) {
      if (saveError) page.storageProblem('save');
      Module['callMain']([]);
    });
  }

  // With the lock held: the folders read beside the compiling, then the
  // start once both are done.
  function StartHeld() {
    Promise.all([runtimeReady, Load()]).then(Start);
  }

  // A browser without the Web Locks API runs the program as before.
  if (!navigator.locks) {
    StartHeld();
    return;
  }
  // Held until the program ends (Module.classFolderDone, called when it has).
  var held = new Promise(function (done) { Module['classFolderDone'] = done; });
  navigator.locks.request(Module['classFolderLock'], { ifAvailable: true }, function (lock) {
    if (lock) {
      StartHeld();
      return held;
    }
    page.folderBusy(true);
    navigator.locks.request(Module['classFolderLock'], function () {
      page.folderBusy(false);
      StartHeld();
      return held;
    });
    return null;
  });
})();
