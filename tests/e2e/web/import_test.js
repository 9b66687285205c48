// The teacher's page's import, in Debian's chromium: results files brought
// from another device, alone or in the .zip of its folder, merged run by
// run into the class folder the browser keeps (the runs of both show in the
// class overview, a run imported twice counted once), a chapter that the
// course checker refuses left out, a different chapter replacing the
// folder's only once the teacher has said so, the old one kept; and the
// import made only once the pupils' page in another tab has closed.
// Usage: node import_test.js SITE-DIR COURSE-DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { RunSiteTest, ExitWith, Sleep } = require('./browser.js');

function Fail(why) {
  throw new Error(why);
}

// A results file of the desktop's format: 5 runs x 51 rows x (score,
// attempts), one number a line; `runs` gives, per run, CALC01's score and
// attempts.
function ResultsFile(runs) {
  let text = '';
  for (let c = 0; c < 5; ++c) {
    for (let r = 0; r <= 50; ++r) {
      let score = 0, attempts = 0;
      if (c < runs.length && r === 0) score = 1;
      if (c < runs.length && r === 1) [score, attempts] = runs[c];
      text += ` ${score} \r\n ${attempts} \r\n`;
    }
  }
  return text;
}

// The teacher chooses these files ({ name, data } in base64) in the
// import's control; with `zip`, the files of a .zip of that name.
async function Choose(browser, files, zip = '') {
  await browser.Eval(`(() => {
    const chosen = new DataTransfer();
    const bytes = (f) => Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0));
    const files = ${JSON.stringify(files)}, zip = ${JSON.stringify(zip)};
    if (zip) {
      chosen.items.add(new File([fflate.zipSync(Object.fromEntries(files.map((f) => [f.name, bytes(f)])))], zip));
    } else {
      for (const f of files) chosen.items.add(new File([bytes(f)], f.name));
    }
    const input = document.getElementById('importer-fichiers');
    input.files = chosen.files;
    input.dispatchEvent(new Event('change'));
  })()`);
}

function AsFile(name, bytes) {
  return { name, data: Buffer.from(bytes, typeof bytes === 'string' ? 'latin1' : undefined).toString('base64') };
}

// The report's lines once `count` are there.
async function Report(browser, count) {
  for (const end = Date.now() + 10000; Date.now() < end; await Sleep(100)) {
    const lines = await browser.Eval(`document.getElementById('importer-fichiers').disabled ? [] :
        Array.from(document.querySelectorAll('#importer-rapport > li'), (li) => li.textContent)`);
    if (lines.length === count) return lines;
  }
  Fail(`the import's report has not ${count} line(s)`);
}

function Expect(line, ...words) {
  for (const w of words) if (!line.includes(w)) Fail(`the report line "${line}" does not say "${w}"`);
}

// ZOE's exercises of CALC01 in the overview, once it says `count`.
async function OverviewSays(browser, count) {
  const expression = `(() => {
    const doc = document.getElementById('bilan-page').contentDocument;
    const row = doc && Array.from(doc.querySelectorAll('tr')).find((r) => r.querySelector('th')?.textContent === 'ZOE');
    return row ? row.querySelector('td i')?.textContent : null;
  })()`;
  let said = null;
  for (const end = Date.now() + 10000; Date.now() < end; await Sleep(100)) {
    said = await browser.Eval(expression);
    if (said === String(count)) return;
  }
  Fail(`the overview gives ZOE ${said} exercise(s) of CALC01, not ${count}`);
}

// Waits until the site's lock on the class folder is held (or free).
async function FolderLockHeld(browser, held) {
  for (const end = Date.now() + 10000; Date.now() < end; await Sleep(100)) {
    const names = await browser.Eval(`navigator.locks.query().then((q) => q.held.map((l) => l.name))`);
    if (names.includes('kamix-classe') === held) return;
  }
  Fail(`the class folder's lock is ${held ? 'not held' : 'still held'}`);
}

async function Main(site, course) {
  return RunSiteTest(site, 'enseignant.html', async (browser, server) => {
    await browser.Go(server.url + 'enseignant.html');
    await browser.Eval('window.kamixTeacher.ready');

    // While the pupils' page runs in another tab, whose next save would
    // write its own copy of the folder back, the import waits for it.
    const { targetId } = await browser.Send('Target.createTarget', { url: server.url }, null);
    await FolderLockHeld(browser, true);
    await Choose(browser, [AsFile('ZOE.BIL', ResultsFile([[20, 3], [5, 4]]))]);
    await Sleep(500);
    if (!await browser.Eval(`document.getElementById('importer-fichiers').disabled`)) {
      Fail('the import did not wait for the pupils\' page');
    }
    // Closed once it has stored the course in the folder.
    for (const end = Date.now() + 10000; ; await Sleep(100)) {
      const stored = await browser.Eval(`window.kamixTeacher.read().then(() =>
          window.kamixTeacher.files().some((f) => f.path === 'CALC01.DAT'))`);
      if (stored) break;
      if (Date.now() > end) Fail('the pupils\' page has not stored the course');
    }
    if (await browser.Eval(`window.kamixTeacher.files().some((f) => f.path === 'ZOE.BIL')`)) {
      Fail('ZOE.BIL was imported while the pupils\' page was open');
    }
    await browser.Send('Target.closeTarget', { targetId }, null);
    // A tablet's two runs: new to this browser's folder.
    Expect((await Report(browser, 1))[0], 'ZOE.BIL', 'ajouté', '2 séances ajoutées');
    await FolderLockHeld(browser, false);
    console.log('the import waits for the pupils\' page to close');
    await OverviewSays(browser, 7);
    // The tablet's file a week later: one run more, the two others already here.
    await Choose(browser, [AsFile('zoe.bil', ResultsFile([[20, 3], [5, 4], [10, 1]]))]);
    Expect((await Report(browser, 1))[0], 'fusionné', '1 séance ajoutée', '2 autres y étaient déjà');
    await OverviewSays(browser, 8);
    // The zip of the tablet's whole folder: its lock file is none of the class's files.
    await Choose(browser, [AsFile('classe/ZOE.BIL', ResultsFile([[20, 3], [5, 4], [10, 1], [7, 2]])),
                           AsFile('classe/KAMIX.LCK', '')], 'tablette.zip');
    const zipped = await Report(browser, 2);
    Expect(zipped[0], 'fusionné — tablette.zip › ZOE.BIL', '1 séance ajoutée', '3 autres');
    Expect(zipped[1], 'refusé — tablette.zip › « KAMIX.LCK »');
    await OverviewSays(browser, 10);
    console.log('results from another device merged run by run into the overview');

    const chapter = fs.readFileSync(path.join(course, 'CALC01.DAT'), 'latin1');
    const edited = chapter.replace('$E\r\n', '$E\r\nUn mot de la maitresse.\r\n');
    await Choose(browser, [AsFile('CALC01.DAT', chapter), AsFile('CALC02.DAT', 'du texte\r\n'),
                           AsFile('photo.jpg', 'JFIF')]);
    const lines = await Report(browser, 3);
    // The pupils' page filled the folder with the course: this one is there.
    Expect(lines[0], 'déjà là', 'CALC01.DAT');
    Expect(lines[1], 'CALC02.DAT', 'refusé', 'contrôle des exercices');
    Expect(lines[2], 'photo.jpg', 'refusé', 'n\'est pas un fichier que KAMIX range');
    await Choose(browser, [AsFile('CALC01.DAT', edited)]);
    Expect((await Report(browser, 1))[0], 'à confirmer', 'CALC01.ANCIEN');
    await browser.Eval(`Array.from(document.querySelectorAll('#importer-rapport button'))
        .find((b) => b.textContent === 'Remplacer').click()`);
    for (const end = Date.now() + 10000; ; await Sleep(100)) {
      const line = await browser.Eval(`document.querySelector('#importer-rapport > li').textContent`);
      if (line.includes('remplacé')) break;
      if (Date.now() > end) Fail(`the replacement was not said: "${line}"`);
    }
    const stored = await browser.Eval(`(() => {
      const FS = window.kamixTeacher.module.FS, read = (n) => FS.readFile('/classe/' + n, { encoding: 'binary' });
      return [read('CALC01.DAT').length, read('CALC01.ANCIEN').length];
    })()`);
    if (stored[0] !== Buffer.byteLength(edited, 'latin1') || stored[1] !== chapter.length) {
      Fail(`CALC01.DAT and CALC01.ANCIEN hold ${stored} bytes`);
    }
    // What was stored is what the browser's storage has: a new page reads it back.
    await browser.Go(server.url + 'enseignant.html');
    await browser.Eval('window.kamixTeacher.ready');
    await OverviewSays(browser, 10);
    console.log('a chapter checked, and replaced once agreed, the old one kept');
  });
}

ExitWith(Main(process.argv[2], process.argv[3]));
