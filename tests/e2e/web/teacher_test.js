// The teacher's page end to end, in Debian's chromium: opened first, it has
// nothing to show; a pupil plays an exercise on the pupils' page; the
// teacher's page of the same site then lists the class folder's files from
// the browser's storage, gives one file and then the whole folder as a zip
// (opened with unzip) with exactly the bytes and names listed, and shows the
// very overview that kamix-classe --html makes of that folder; then the
// server is stopped and the teacher's page still loads, shows it all (a
// change tried on a copy that failed to load took nothing away) and gives
// the zip.
// Usage: node teacher_test.js SITE-DIR KAMIX-CLASSE
'use strict';

const child = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { RunSiteTest, ExitWith, ConsoleFont, WaitForText, WaitFor } = require('./browser.js');
const { Type, Press } = require('./keys.js');
const { Fail, AnswerFirstExercise } = require('./steps.js');

// A first pupil, "Léo", answers CALC01's first exercise and quits.
async function PupilPlays(browser, font, url) {
  await browser.Go(url);
  await WaitForText(browser, font, 'As-tu déjà travaillé avec moi', 20);
  await Press(browser, 'Enter');  // "Non"
  await WaitForText(browser, font, 'cris ton pr');
  await Type(browser, 'Léo');
  await Press(browser, 'Enter');
  await WaitForText(browser, font, 'Quitter');
  await AnswerFirstExercise(browser, font);
  await Press(browser, 'Escape');
  await WaitForText(browser, font, 'Veux-tu vraiment quitter');
  await Press(browser, 'Enter');
  await WaitFor(browser, 'document.body.dataset.state === "ended"', 'the pupils\' page did not end');
}

// The teacher's page loaded and its folder read: the rows of its list
// [name, size, date] and the overview's page, as shown.
async function TeacherPage(browser, url) {
  await browser.Go(url + 'enseignant.html');
  await browser.Eval('kamixTeacher.ready');
  const state = await browser.Eval('document.getElementById("etat").textContent');
  if (!/^\d+ fichiers, lus le /.test(state)) Fail(`the folder was not read: "${state}"`);
  return browser.Eval(`(() => {
    const rows = Array.from(document.querySelectorAll('#liste tbody tr'))
      .map((r) => Array.from(r.cells).map((c) => c.textContent));
    const frame = document.getElementById('bilan-page');
    return { rows, page: frame.srcdoc, shown: frame.contentDocument.body.innerText,
             message: document.getElementById('bilan-message').hidden ? ''
               : document.getElementById('bilan-message').textContent };
  })()`);
}

// Waits for the browser's next finished download into `dir`; its path.
function NextDownload(browser, dir) {
  return new Promise((resolve, reject) => {
    const names = new Map();
    const timer = setTimeout(() => reject(new Error('no download finished')), 10000);
    const listener = (m) => {
      if (m.method === 'Browser.downloadWillBegin') names.set(m.params.guid, m.params.suggestedFilename);
      if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') {
        browser.listeners.splice(browser.listeners.indexOf(listener), 1);
        clearTimeout(timer);
        resolve(path.join(dir, names.get(m.params.guid)));
      }
    };
    browser.listeners.push(listener);
  });
}

// The names a zip holds, as unzip lists them.
function ZipNames(zip) {
  return child.execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter((n) => n);
}

// The list's rows as the folder's files: { name: size in bytes }.
function Listed(rows) {
  return Object.fromEntries(rows.map(([name, size]) => [name, Number(size.replace(/\D/g, ''))]));
}

async function Main(site, classeTool) {
  return RunSiteTest(site, 'enseignant.html', async (browser, server) => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kamix-teacher-'));
    const font = ConsoleFont();
    // Opened before any pupil has worked: nothing to list, nothing to give.
    await browser.Go(server.url + 'enseignant.html');
    await browser.Eval('kamixTeacher.ready');
    const empty = await browser.Eval(`[document.getElementById('aucun-fichier').hidden,
        document.getElementById('zip').disabled, document.getElementById('imprimer').disabled,
        document.getElementById('bilan-message').textContent]`);
    if (empty[0] || !empty[1] || !empty[2] || !empty[3].startsWith('Pas encore de bilan')) {
      Fail(`the teacher's page before any pupil: ${JSON.stringify(empty)}`);
    }
    console.log('before any pupil, the teacher\'s page says there is nothing yet');

    await PupilPlays(browser, font, server.url);
    console.log('a pupil has played on the pupils\' page');

    const seen = await TeacherPage(browser, server.url);
    const listed = Listed(seen.rows);
    for (const name of ['LEO.BIL', 'INI.DAT', 'CALC01.DAT']) {
      if (!(name in listed)) Fail(`${name} is not listed: ${Object.keys(listed).join(' ')}`);
    }
    if (!/\d{2}\/\d{2}\/\d{4} \d{2}:\d{2}/.test(seen.rows[0][2])) Fail(`no date: ${seen.rows[0]}`);
    if (!seen.shown.includes('LEO')) Fail(`the overview does not show the pupil:\n${seen.shown}`);
    if (seen.message) Fail(`the overview says: ${seen.message}`);
    const printed = await browser.Eval(`(() => {
      let asked = 0;
      document.getElementById('bilan-page').contentWindow.print = () => { asked++; };
      document.getElementById('imprimer').click();
      return asked;
    })()`);
    if (printed !== 1) Fail('"Imprimer le bilan" does not print the overview\'s page');
    console.log(`the teacher's page lists ${seen.rows.length} files and shows the pupil`);

    const downloads = path.join(work, 'telechargements');
    await browser.Send('Browser.setDownloadBehavior',
                       { behavior: 'allow', downloadPath: downloads, eventsEnabled: true }, null);
    let done = NextDownload(browser, downloads);
    await browser.Eval(`Array.from(document.querySelectorAll('#liste a'))
        .find((a) => a.textContent === 'LEO.BIL').click()`);
    const one = fs.readFileSync(await done);
    if (one.length !== listed['LEO.BIL']) Fail(`LEO.BIL downloaded has ${one.length} bytes`);

    done = NextDownload(browser, downloads);
    await browser.Eval('document.getElementById("zip").click()');
    const zip = await done;
    if (!/^classe-\d{4}-\d{2}-\d{2}\.zip$/.test(path.basename(zip))) Fail(`the zip is ${zip}`);
    const zipped = ZipNames(zip);
    // Unpacked into a folder of the page's folder's name, which the
    // overview takes for the class's name when the class list gives none.
    const folder = path.join(work, 'classe');
    child.execFileSync('unzip', ['-q', zip, '-d', folder]);
    const unpacked = Object.fromEntries(fs.readdirSync(folder).map((n) => [n, fs.statSync(path.join(folder, n)).size]));
    if (JSON.stringify(unpacked) !== JSON.stringify(listed)) {
      Fail(`the zip holds ${JSON.stringify(unpacked)}\nthe list says ${JSON.stringify(listed)}`);
    }
    if (!one.equals(fs.readFileSync(path.join(folder, 'LEO.BIL')))) Fail('LEO.BIL differs in the zip');
    console.log('one file and the whole folder downloaded, as listed');

    const html = path.join(work, 'bilan.html');
    child.execFileSync(classeTool, ['--html', html, folder], { stdio: ['ignore', 'ignore', 'inherit'] });
    if (fs.readFileSync(html, 'utf8') !== seen.page) {
      fs.writeFileSync(path.join(work, 'page.html'), seen.page);
      Fail(`the page's overview differs from kamix-classe's: diff ${html} ${path.join(work, 'page.html')}`);
    }
    console.log('the overview is the page kamix-classe makes of the folder');

    // A change is made only on a copy read whole from the storage: stored,
    // a copy that failed to load would take the files it lacks away.
    const refused = await browser.Eval(`(async () => {
      const FS = kamixTeacher.module.FS, sync = FS.syncfs;
      FS.syncfs = (load, done) => (load ? done(new Error('illisible')) : sync.call(FS, load, done));
      try {
        await kamixTeacher.changeFolder((fs, dir) => fs.unlink(dir + '/LEO.BIL'));
        return false;
      } catch (e) {
        return true;
      } finally {
        FS.syncfs = sync;
      }
    })()`);
    if (!refused) Fail('a change was made on a copy of the folder that failed to load');

    await browser.Eval('navigator.serviceWorker.ready');
    await server.close();
    const offline = await TeacherPage(browser, server.url);
    if (JSON.stringify(Listed(offline.rows)) !== JSON.stringify(listed) || offline.page !== seen.page) {
      Fail('offline, the teacher\'s page shows another folder');
    }
    done = NextDownload(browser, downloads);
    await browser.Eval('document.getElementById("zip").click()');
    if (JSON.stringify(ZipNames(await done)) !== JSON.stringify(zipped)) Fail('offline, another zip');
    console.log('the server gone: the teacher\'s page loads from the cache and shows the folder');
    fs.rmSync(work, { recursive: true, force: true });
  });
}

ExitWith(Main(process.argv[2], process.argv[3]));
