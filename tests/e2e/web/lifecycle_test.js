// What the browser's version must not lose, in Debian's chromium. A pupil
// finishes CALC01's first exercise; the window is minimised (the page
// hidden, as by a tablet's home button): the browser's storage then holds
// the run, before any quit. Back on the screen, the pupil goes on where it
// stood; hidden again with nothing new, nothing is written again. The tab
// is then closed, and a new one finds the pupil and the run.
// Two pages of the site: while one runs the program, the second says so and
// waits; once the first has ended, the second starts with its saves, and
// the results file holds every run of both. A change from the teacher's
// page waits for both, and undoes nothing of them. A save the class folder
// refuses is kept aside and merged at the next start.
// Usage: node lifecycle_test.js SITE-DIR
'use strict';

const {
  Browser, RunSiteTest, ExitWith, ConsoleFont, ScreenText, WaitForText, WaitFor, Sleep,
} = require('./browser.js');
const { Type, Press } = require('./keys.js');
const { Fail, AnswerFirstExercise } = require('./steps.js');

// Another page of the same browser, driven on its own session; what works
// on the browser's first page works on it.
class Tab {
  // A new window, at `url` once its load event has come.
  static async Open(browser, url) {
    const { targetId } = await browser.Send('Target.createTarget', { url: 'about:blank', newWindow: true }, null);
    const { sessionId } = await browser.Send('Target.attachToTarget', { targetId, flatten: true }, null);
    await browser.Send('Page.enable', {}, sessionId);
    await browser.Send('Runtime.enable', {}, sessionId);
    const loaded = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${url} did not load in a new window`)), 10000);
      const listener = (m) => {
        if (m.sessionId !== sessionId || m.method !== 'Page.loadEventFired') return;
        browser.listeners.splice(browser.listeners.indexOf(listener), 1);
        clearTimeout(timer);
        resolve();
      };
      browser.listeners.push(listener);
    });
    await browser.Send('Page.navigate', { url }, sessionId);
    await loaded;
    return new Tab(browser, targetId, sessionId);
  }

  constructor(browser, targetId, session) {
    this.browser = browser;
    this.targetId = targetId;
    this.session = session;
  }

  Send(method, params = {}) { return this.browser.Send(method, params, this.session); }
  Eval(expression) { return Browser.prototype.Eval.call(this, expression); }
  Close() { return this.browser.Send('Target.closeTarget', { targetId: this.targetId }, null); }
}

// The browser's first page as a Tab.
async function FirstTab(browser) {
  const { targetInfos } = await browser.Send('Target.getTargets', {}, null);
  return new Tab(browser, targetInfos.find((t) => t.type === 'page').targetId, browser.session);
}

// Runs in the page: the class folder's files as the browser's storage holds
// them (not the page's copy in memory), name -> { time, text }.
function StoredFilesInPage() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/classe');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) {
          db.close();
          resolve(files);
          return;
        }
        if (entry.value.contents) {
          files[entry.key.replace('/classe/', '')] = {
            time: entry.value.timestamp.getTime(), text: new TextDecoder().decode(entry.value.contents),
          };
        }
        entry.continue();
      };
    };
  });
}

function StoredFiles(page) {
  return page.Eval(`(${StoredFilesInPage})()`);
}

// CALCUL chapter A's attempts in each run a results file holds (a run's
// column: 51 rows of a score and its attempts; row 0's score marks the
// column in use).
function Runs(results) {
  const lines = results.split('\r\n');
  const runs = [];
  for (let column = 0; column < 5; column++) {
    if (lines[column * 102].trim() === '1') runs.push(Number(lines[column * 102 + 3]));
  }
  return runs;
}

async function WaitForRuns(page, name, wanted, what) {
  let runs = null;
  for (const end = Date.now() + 10000; Date.now() < end; await Sleep(100)) {
    const file = (await StoredFiles(page))[name];
    runs = file ? Runs(file.text) : null;
    if (JSON.stringify(runs) === JSON.stringify(wanted)) return;
  }
  Fail(`${what}: ${name} holds the runs ${JSON.stringify(runs)}, not ${JSON.stringify(wanted)}`);
}

// The page's window minimised (the page hidden) or shown again.
async function Minimise(page, minimised) {
  const { windowId } = await page.browser.Send('Browser.getWindowForTarget', { targetId: page.targetId }, null);
  await page.browser.Send('Browser.setWindowBounds',
                          { windowId, bounds: { windowState: minimised ? 'minimized' : 'normal' } }, null);
  await WaitFor(page, `document.visibilityState === "${minimised ? 'hidden' : 'visible'}"`,
                `the page did not become ${minimised ? 'hidden' : 'visible'}`);
}

// From the title: a pupil who worked here before, the first of the list.
async function ComeBack(page, font) {
  await WaitForText(page, font, 'As-tu déjà travaillé avec moi', 20);
  await Press(page, 'ArrowLeft', 'Enter');
  await WaitForText(page, font, 'Ton prénom y est-il');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'LEA');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'LA CALCULATRICE');
}

async function Quit(page, font) {
  await Press(page, 'Escape');
  await WaitForText(page, font, 'Veux-tu vraiment quitter');
  await Press(page, 'Enter');
  await WaitFor(page, 'document.body.dataset.state === "ended"', 'the program did not end');
}

async function HiddenThenClosed(browser, url, font) {
  const page = await FirstTab(browser);
  await browser.Go(url);
  await WaitForText(page, font, 'As-tu déjà travaillé avec moi', 20);
  await Press(page, 'Enter');
  await WaitForText(page, font, 'cris ton pr');
  await Type(page, 'Léa');
  await Press(page, 'Enter');
  await AnswerFirstExercise(page, font);
  if ((await StoredFiles(page))['LEA.BIL']) Fail('the run was stored before the page was hidden');

  await Minimise(page, true);
  await WaitForRuns(page, 'LEA.BIL', [1], 'hidden');
  if (!(await StoredFiles(page))['PRENOM.DAT'].text.startsWith('LEA')) Fail('the roster lacks LEA');
  console.log('the page hidden: the storage holds the run');

  await Minimise(page, false);
  await WaitForText(page, font, 'LA CALCULATRICE');
  await Press(page, 'Escape');
  await WaitForText(page, font, 'Veux-tu vraiment quitter');
  const before = await StoredFiles(page);
  await Minimise(page, true);
  await Sleep(1000);
  const after = await StoredFiles(page);
  const rewritten = Object.keys(after).filter((name) => !before[name] || after[name].time !== before[name].time);
  if (rewritten.length) Fail(`hidden again with nothing new, written again: ${rewritten.join(', ')}`);
  console.log('shown again: the pupil goes on where it stood; hidden again: nothing written');

  await page.Close();
  const next = await Tab.Open(browser, url);
  await ComeBack(next, font);
  await WaitForRuns(next, 'LEA.BIL', [1], 'a new tab');
  console.log('the tab closed: a new one finds the pupil and the run');
  return next;
}

async function TwoTabs(browser, url, font, first) {
  const second = await Tab.Open(browser, url);
  await WaitFor(second, 'document.getElementById("message").textContent.includes("déjà ouvert")',
                'the second page does not say that KAMIX is open elsewhere', 20);
  await Sleep(1000);
  const waiting = await ScreenText(second, font);
  if (waiting.some((row) => row.trim() !== '')) Fail(`the second page runs the program:\n${waiting.join('\n')}`);
  console.log('a second page waits while the first runs');

  // The teacher's page changes the folder (as its import does): the change
  // waits until no pupil's page runs.
  const teacher = await Tab.Open(browser, url + 'enseignant.html');
  await teacher.Eval(`kamixTeacher.ready.then(() => {
      window.noted = kamixTeacher.changeFolder((FS, folder) => FS.writeFile(folder + '/NOTE.TXT', 'x'))
          .then(() => 'stored'); })`);
  await WaitFor(teacher, 'document.getElementById("etat").textContent.includes("attendent")',
                'the teacher\'s change does not say that it waits');

  await AnswerFirstExercise(first, font);
  await Quit(first, font);
  await ComeBack(second, font);
  await WaitFor(second, 'document.getElementById("message").hidden', 'the waiting message stays');
  await AnswerFirstExercise(second, font);
  if ((await StoredFiles(second))['NOTE.TXT']) Fail('the teacher\'s change was made while a pupil worked');
  await Quit(second, font);
  if (await teacher.Eval('window.noted') !== 'stored') Fail('the teacher\'s change was not stored');
  const stored = await StoredFiles(teacher);
  if (!stored['NOTE.TXT'] || JSON.stringify(Runs(stored['LEA.BIL'].text)) !== '[1,1,1]') {
    Fail(`the storage lacks the teacher's change or a pupil's run: ${Object.keys(stored).join(', ')}`);
  }
  console.log('the first ended, the second ran, then the teacher\'s change: all of it is kept');
}

// The class folder refuses the save (its lock file made a folder, the
// results file gone): the run is kept aside, in the browser's storage too,
// and the next start, the folder mended, puts it into a new results file.
async function RefusedSave(browser, url, font) {
  let page = await Tab.Open(browser, url);
  await ComeBack(page, font);
  await page.Eval(`Module.FS.unlink("/classe/LEA.BIL"); Module.FS.unlink("/classe/KAMIX.LCK");
      Module.FS.mkdir("/classe/KAMIX.LCK"); 1`);
  await AnswerFirstExercise(page, font);
  await Quit(page, font);
  await WaitForText(page, font, 'sont gardés de côté');
  await page.Eval(`Module.FS.rmdir("/classe/KAMIX.LCK");
      new Promise((stored) => Module.FS.syncfs(false, stored))`);
  await page.Close();
  page = await Tab.Open(browser, url);
  await WaitForRuns(page, 'LEA.BIL', [1], 'the folder mended, the next start');
  await page.Close();
  console.log('a save the folder refused: kept aside, then merged at the next start');
}

async function Main(site) {
  return RunSiteTest(site, 'index.html', async (browser, server) => {
    const font = ConsoleFont();
    const next = await HiddenThenClosed(browser, server.url, font);
    await TwoTabs(browser, server.url, font, next);
    await RefusedSave(browser, server.url, font);
  });
}

ExitWith(Main(process.argv[2]));
