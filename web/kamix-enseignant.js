// The teacher's page: the class folder that the pupils' page keeps in this
// browser's storage (IndexedDB, mounted at /classe as that page mounts it),
// its files listed and downloadable, one by one or all as a zip, and the
// class overview, made by kamix-classe's own code (kamix-classe.wasm).
// The page only reads the folder; a change (kamixTeacher.changeFolder) is
// made on a fresh copy and stored at once. Nothing runs while the teacher
// does nothing: the folder is read again when asked or when the page comes
// back into view.
'use strict';

(function () {
  const kFolder = '/classe';
  const page = {
    state: document.getElementById('etat'),
    refresh: document.getElementById('actualiser'),
    zip: document.getElementById('zip'),
    none: document.getElementById('aucun-fichier'),
    list: document.getElementById('liste'),
    print: document.getElementById('imprimer'),
    message: document.getElementById('bilan-message'),
    overview: document.getElementById('bilan-page'),
  };
  const bytes = new Intl.NumberFormat('fr-FR');
  const when = new Intl.DateTimeFormat('fr-FR', { dateStyle: 'short', timeStyle: 'short' });
  let kamix = null;  // the module: its FS and the overview's functions
  let reading = null;  // the read under way, if any

  function Say(text) { page.state.textContent = text; }

  // The browser's storage as a promise: IDBFS's sync, from it (true) or to it.
  function Sync(fromStorage) {
    return new Promise((resolve, reject) => {
      kamix.FS.syncfs(fromStorage, (error) => (error ? reject(error) : resolve()));
    });
  }

  // Every file of the folder, its sub-folders' too: { path, size, modified },
  // the path from the folder ("ZOE.BIL"), in French order.
  function FolderFiles() {
    const files = [];
    const walk = (dir, prefix) => {
      for (const name of kamix.FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const full = dir + '/' + name;
        const stat = kamix.FS.stat(full);
        if (kamix.FS.isDir(stat.mode)) walk(full, prefix + name + '/');
        else if (kamix.FS.isFile(stat.mode)) {
          files.push({ path: prefix + name, size: stat.size, modified: new Date(stat.mtime) });
        }
      }
    };
    walk(kFolder, '');
    return files.sort((a, b) => a.path.localeCompare(b.path, 'fr'));
  }

  // Hands bytes to the browser as a download of this name.
  function Download(name, data, type) {
    const url = URL.createObjectURL(new Blob([data], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A file as its bytes stand (the printer file and the results in the
  // program's code page, as on the desktop).
  function DownloadFile(path) {
    Download(path.split('/').pop(), kamix.FS.readFile(kFolder + '/' + path), 'application/octet-stream');
  }

  function ShowList(files) {
    const body = page.list.tBodies[0];
    body.replaceChildren(...files.map((f) => {
      const row = document.createElement('tr');
      const name = document.createElement('td');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = f.path;
      link.title = 'Télécharger ' + f.path;
      link.addEventListener('click', (e) => {
        e.preventDefault();
        DownloadFile(f.path);
      });
      name.append(link);
      const size = document.createElement('td');
      size.textContent = bytes.format(f.size) + (f.size > 1 ? ' octets' : ' octet');
      const date = document.createElement('td');
      date.textContent = when.format(f.modified);
      row.append(name, size, date);
      return row;
    }));
    page.list.hidden = files.length === 0;
    page.none.hidden = files.length !== 0;
    page.zip.disabled = files.length === 0;
  }

  // The whole folder as one zip, each file with its date.
  function DownloadZip() {
    const entries = {};
    for (const f of FolderFiles()) {
      entries[f.path] = [kamix.FS.readFile(kFolder + '/' + f.path), { mtime: f.modified }];
    }
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const day = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    Download(`classe-${day}.zip`, fflate.zipSync(entries, { level: 6 }), 'application/zip');
  }

  // The overview as kamix-classe --html makes it, in its frame.
  function ShowOverview() {
    const status = kamix.ccall('kamix_class_overview', 'number', ['string'], [kFolder]);
    const text = kamix.ccall('kamix_class_overview_text', 'string', [], []);
    const usable = status !== 2;
    page.overview.hidden = !usable;
    page.print.disabled = !usable;
    page.message.hidden = status === 0;
    // Unusable here means empty: the page's folder is always the class's.
    page.message.textContent = !usable
      ? 'Pas encore de bilan : le dossier n\'a ni résultats d\'élève (NOM.BIL), ni liste de la ' +
        'classe (CLASSE.TXT), ni journal (JOURNAL.CSV).'
      : 'Des fichiers ou des lignes du journal ont été laissés de côté : la fin du bilan les nomme.';
    if (usable) page.overview.srcdoc = text;
  }

  // The frame as tall as its page, at the page's width of the moment: the
  // page scrolls, not the frame.
  function FitOverview() {
    const doc = page.overview.contentDocument;
    if (!doc || !doc.documentElement || page.overview.hidden) return;
    page.overview.style.height = '0';
    page.overview.style.height = doc.documentElement.scrollHeight + 'px';
  }
  page.overview.addEventListener('load', FitOverview);
  window.addEventListener('resize', FitOverview);

  // The folder read again from the storage, then shown.
  // The folder in memory, as the storage has it, on the page.
  function Show() {
    const files = FolderFiles();
    ShowList(files);
    ShowOverview();
    const s = files.length > 1 ? 's' : '';
    Say(`${files.length} fichier${s}, lu${s} le ${when.format(new Date())}.`);
  }

  // Fails, once said, when the storage cannot be read. A read asked while
  // one is under way is that one.
  function Load() {
    if (reading) return reading;
    Say('Lecture du dossier de la classe…');
    reading = Sync(true).then(Show, (error) => {
      Say('Le stockage de ce navigateur ne peut pas être lu (' + error + ') : ' +
          'la navigation privée ou un stockage désactivé l\'empêchent.');
      throw error;
    }).finally(() => { reading = null; });
    return reading;
  }
  function Read() { return Load().catch(() => {}); }

  // The pupils' page holds this lock while its program runs (its
  // class_folder.js): its copy of the folder in memory would undo, at its
  // next save, a change stored meanwhile. A change waits for it.
  const kFolderLock = 'kamix-classe';

  // The one way to change the folder: under the pupils' page's lock, read
  // afresh (that page may have saved since), `change(FS, folder)` applied,
  // stored, shown. A failed store is said, never taken for done. For the
  // import of files.
  function ChangeFolder(change) {
    if (!navigator.locks) return ChangeFolderNow(change);
    return navigator.locks.request(kFolderLock, { ifAvailable: true }, (lock) => {
      if (lock) return ChangeFolderNow(change);
      Say('KAMIX est ouvert dans un autre onglet ou une autre fenêtre : ' +
          'les changements attendent qu\'il soit fermé.');
      return navigator.locks.request(kFolderLock, () => ChangeFolderNow(change));
    });
  }

  // The copy changed is one read after the lock was taken (a read under way
  // may predate the other page's last save), and only a copy read whole:
  // stored, a copy that failed to load would empty the storage.
  async function ChangeFolderNow(change) {
    if (reading) await reading.catch(() => {});
    await Load();
    change(kamix.FS, kFolder);
    try {
      await Sync(false);
    } catch (error) {
      Say('Les changements n\'ont pas pu être enregistrés dans le navigateur (' + error + ').');
      throw error;
    }
    Show();  // what was just stored: no need to read it back
  }

  page.refresh.addEventListener('click', Read);
  page.zip.addEventListener('click', DownloadZip);
  page.print.addEventListener('click', () => page.overview.contentWindow.print());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && kamix) Read();
  });

  window.kamixTeacher = { folder: kFolder, read: Read, changeFolder: ChangeFolder, files: FolderFiles };
  window.kamixTeacher.ready = KamixClasse().then((module) => {
    kamix = module;
    window.kamixTeacher.module = module;
    kamix.FS.mkdir(kFolder);
    kamix.FS.mount(kamix.IDBFS, {}, kFolder);
    return Read();
  }, (error) => Say('Le module du bilan ne se charge pas (' + error + ').'));

  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
})();
