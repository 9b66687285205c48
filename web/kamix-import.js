// The teacher's page's import: files brought from another device (a
// tablet's results, a class list, a chapter edited at home, or the .zip of
// another device's folder) put into the class folder by the program's own
// rules, in the module (kamix_class_import), one report line per file. A
// file that would replace a different one goes in only when the teacher
// says so, on its line; the old one is kept under another name.
'use strict';

(function () {
  const kScratch = '/tmp/kamix-import';
  // The outcomes as the module numbers them, and the word each line starts with.
  const kOutcomes = [
    { word: 'ajouté', css: 'fait' },
    { word: 'fusionné', css: 'fait' },
    { word: 'déjà là', css: 'rien' },
    { word: 'à confirmer', css: 'question' },
    { word: 'remplacé', css: 'fait' },
    { word: 'refusé', css: 'refus' },
    { word: 'non remplacé', css: 'rien' },  // the page's own: the teacher kept the old file
  ];
  const kAsk = 3, kRefused = 5, kKept = 6;
  const page = {
    section: document.getElementById('importer'),
    input: document.getElementById('importer-fichiers'),
    report: document.getElementById('importer-rapport'),
  };
  const teacher = window.kamixTeacher;

  // One file put into the folder by the module: its report.
  function ImportOne(kamix, folder, name, data, agreed) {
    kamix.FS.writeFile(kScratch, data);
    try {
      const outcome = kamix.ccall('kamix_class_import', 'number',
        ['string', 'string', 'string', 'number'], [folder, name, kScratch, agreed ? 1 : 0]);
      const text = (f) => kamix.ccall(f, 'string', [], []);
      return {
        name,
        outcome,
        message: text('kamix_class_import_message'),
        findings: text('kamix_class_import_findings').split('\n').filter((l) => l !== ''),
      };
    } finally {
      kamix.FS.unlink(kScratch);
    }
  }

  // The files to import from what the teacher chose: a .zip gives each of
  // its files, by its own name (a folder inside the zip is not a name of
  // the class folder).
  async function Entries(chosen) {
    const entries = [];
    for (const file of chosen) {
      const data = new Uint8Array(await file.arrayBuffer());
      if (!/\.zip$/i.test(file.name)) {
        entries.push({ name: file.name, data });
        continue;
      }
      let files;
      try {
        files = fflate.unzipSync(data);
      } catch (error) {
        entries.push({ name: file.name, error: file.name + ' : ce .zip est illisible (' + error.message + ').' });
        continue;
      }
      for (const [path, bytes] of Object.entries(files)) {
        if (path.endsWith('/')) continue;
        const name = path.split('/').pop();
        entries.push({ name, zip: file.name, data: bytes });
      }
    }
    return entries;
  }

  // A file's line: what became of it, then the module's sentence, which
  // names the file.
  function Line(entry, report) {
    const item = document.createElement('li');
    const outcome = kOutcomes[report.outcome];
    item.className = outcome.css;
    const word = document.createElement('strong');
    word.textContent = outcome.word;
    item.append(word, ' — ' + (entry.zip ? entry.zip + ' › ' : '') + report.message);
    if (report.findings.length > 0) {
      const list = document.createElement('ul');
      list.className = 'constats';
      list.replaceChildren(...report.findings.map((f) => {
        const finding = document.createElement('li');
        finding.textContent = f;
        return finding;
      }));
      item.append(list);
    }
    if (report.outcome === kAsk) item.append(' ', ...Choices(entry, item));
    return item;
  }

  // The two answers of a file that would replace another.
  function Choices(entry, item) {
    const replace = document.createElement('button');
    replace.type = 'button';
    replace.textContent = 'Remplacer';
    const keep = document.createElement('button');
    keep.type = 'button';
    keep.textContent = 'Garder l\'ancien';
    replace.addEventListener('click', async () => {
      replace.disabled = keep.disabled = true;
      const [line] = await Run([entry], true);
      if (line) item.replaceWith(line);
    });
    keep.addEventListener('click', () => {
      item.replaceWith(Line(entry, {
        outcome: kKept, findings: [],
        message: entry.name + ' : la classe garde le sien ; celui-ci n\'a pas été pris.',
      }));
    });
    return [replace, keep];
  }

  // Imports the entries in one change of the folder, stored once; their
  // report lines (none when the folder could not be stored).
  async function Run(entries, agreed) {
    const lines = [];
    try {
      await teacher.changeFolder((FS, folder) => {
        for (const entry of entries) {
          const report = entry.error
            ? { outcome: kRefused, message: entry.error, findings: [] }
            : ImportOne(teacher.module, folder, entry.name, entry.data, agreed);
          lines.push(Line(entry, report));
        }
      });
    } catch (error) {
      // Nothing of it was stored: the folder is read again as the storage has it.
      return entries.map((entry) => Line(entry, {
        outcome: kRefused, findings: [],
        message: entry.name + ' n\'a pas été importé : le stockage du navigateur ne l\'a pas ' +
          'enregistré (' + error + ').',
      }));
    }
    return lines;
  }

  page.input.addEventListener('change', async () => {
    const chosen = [...page.input.files];
    page.input.value = '';
    if (chosen.length === 0) return;
    page.input.disabled = true;
    try {
      const lines = await Run(await Entries(chosen), false);
      page.report.replaceChildren(...lines);
    } finally {
      page.input.disabled = false;
    }
  });

  teacher.ready.then(() => { page.section.hidden = false; });
})();
