// The browser's version measured in Debian's chromium, headless, beside the
// desktop's window in the same run:
//
//   - the site's size compressed (goal: at most 1 MiB with the whole course);
//   - the first frames of the same screens in the browser (from the
//     navigation) and in the window on a virtual X server (Xvfb, from the
//     process's start), medians of starts taken in turn: the title's first
//     frame; the chooser complete, the title's standing taken out (goal: the
//     browser at most 3 times the window, on a return visit); the chooser
//     complete through the title, as a pupil waits for it;
//   - the time from a key to the canvas drawn (goal: within a frame, 16 ms);
//   - the page's activity at rest at the main menu (goal: no timer and no
//     animation frame firing).
//
// The page shows the launcher's title and then the tutor, as the desktop's
// launcher does before it hands over to KAMIX1; the title stands two
// seconds by design. Its standing is measured in the page (from the
// title's first frame to the end of its last frame's wait) and taken out,
// so that the browser's time to the chooser compares with KAMIX1 started
// alone, which opens on the chooser.
//
// A first visit is a fresh browser profile (nothing cached, the class
// folder filled from the course); a return visit is the page loaded again
// (the service worker's cache, the folder already there), as a desktop
// start finds the program in the disk cache.
//
// Usage: node web_bench.js [--starts N] SITE-DIR [KAMIX KAMIX1 WINDOW-PROBE COURSE-DIR]
// Without the desktop's programs, the browser's figures alone. --starts: the
// number of starts of each (5 unless told); on a loaded machine, more.
'use strict';

const child = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { Serve, Browser, ConsoleFont, WaitForText, Sleep } = require('../tests/e2e/web/browser.js');
const { Type, Press } = require('../tests/e2e/web/keys.js');

let starts = 5;
const kGoalRatio = 3;
const kRestSeconds = 10;
const kKeyRounds = 20;
const kScreen = '1920x1080x24';
const kChooserText = 'As-tu déjà travaillé avec moi';

function Row(what, value, goal) {
  console.log(`${what.padEnd(50)} ${String(value).padStart(12)}   ${goal}`);
}

function Median(values) {
  const v = values.slice().sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[v.length >> 1] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

// Runs in the page before its own scripts: every draw's time, every key's
// time, every sleep of the program (when it began and ended, and whether an
// event would end it), the timers and animation frames that fire, and the
// steps of the start (the runtime ready, main() called). The page's Module
// is caught as the page's script makes it, before the program's script
// reads it.
const kProbe = `(() => {
  const bench = window.kamixBench =
    { draws: [], keys: [], sleeps: [], marks: {}, timersFired: 0, framesFired: 0 };
  const plainTimeout = window.setTimeout;
  window.setTimeout = (f, ms, ...rest) =>
    plainTimeout(() => { bench.timersFired++; f(...rest); }, ms);
  const plainFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (f) => plainFrame((t) => { bench.framesFired++; f(t); });
  addEventListener('keydown', () => bench.keys.push(performance.now()), true);
  // A function property of the module marked when it is called.
  const Marked = (m, name) => {
    let f;
    Object.defineProperty(m, name, {
      configurable: true, enumerable: true,
      get: () => f,
      set: (g) => {
        if (typeof g !== 'function' || g.marked) {
          f = g;
          return;
        }
        f = function (...args) { bench.marks[name] = performance.now(); return g.apply(this, args); };
        f.marked = true;
      },
    });
  };
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
    if (m === module) return;  // the program's script takes the page's module
    module = m;
    Marked(m, 'onRuntimeInitialized');
    Marked(m, 'callMain');
    const page = m.kamixPage;
    const draw = page.draw, sleep = page.sleep;
    page.draw = function (...args) {
      draw.apply(this, args);
      bench.draws.push(performance.now());
    };
    page.sleep = function (ms, wakeOnEvent, done) {
      const s = { at: performance.now(), ms, wakeOnEvent, end: -1 };
      bench.sleeps.push(s);
      sleep.call(this, ms, wakeOnEvent, () => { s.end = performance.now(); done(); });
    };
  } });
})()`;

// One navigation to the chooser: ms from the navigation to the title's
// first frame, to the chooser complete (its last draw before the first
// wait for the pupil), and the title's standing.
async function BrowserStart(browser, url, font) {
  await browser.Go(url);
  const waiting = 'kamixBench.sleeps.some((s) => s.wakeOnEvent)';
  for (const end = Date.now() + 20000; !(await browser.Eval(waiting)); await Sleep(50)) {
    if (Date.now() > end) throw new Error('the page never waited for the pupil');
  }
  await WaitForText(browser, font, kChooserText);  // the wait is the chooser's
  const { draws, sleeps, marks, fetched } = await browser.Eval(`({
    draws: kamixBench.draws, sleeps: kamixBench.sleeps, marks: kamixBench.marks,
    fetched: Object.fromEntries(performance.getEntries().filter((e) => e.responseEnd)
      .map((e) => [e.name.replace(/.*\\//, '') || 'index.html', e.responseEnd])) })`);
  const firstWait = sleeps.find((s) => s.wakeOnEvent);
  const frames = sleeps.filter((s) => !s.wakeOnEvent && s.at < firstWait.at);
  const chooser = Math.max(...draws.filter((t) => t <= firstWait.at));
  const titleEnd = Math.max(...frames.map((s) => s.end));
  // The title taken out start by start: a median of each part apart would
  // mix starts, and the difference of two noisy medians is noisier still.
  const standing = titleEnd - draws[0];
  return { title: draws[0], chooser, standing, untitled: chooser - standing, tutor: chooser - titleEnd,
           page: fetched['index.html'], wasm: fetched['kamix.wasm'], data: fetched['kamix.data'],
           runtime: marks.onRuntimeInitialized, main: marks.callMain };
}

// Xvfb on a display number it chooses: { display, stop }.
function StartDisplay() {
  return new Promise((resolve, reject) => {
    const x = child.spawn('Xvfb', ['-displayfd', '3', '-screen', '0', kScreen, '-nolisten', 'tcp',
                                   '-noreset'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let number = '';
    x.on('error', reject);
    x.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (!number.includes('\n')) return;
      resolve({
        display: `:${number.trim()}`,
        stop: () => new Promise((done) => { x.once('exit', done); x.kill('SIGTERM'); }),
      });
    });
  });
}

// The windows a command drew in `seconds`, as window_probe saw them, in the
// order they were created: { first, last, frames } in ms from its start.
function WindowFrames(probe, seconds, command, folder, display) {
  const out = child.execFileSync(probe, ['frames', String(seconds), '--', command],
                                 { cwd: folder, env: { ...process.env, DISPLAY: display },
                                   encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const field = (line, label) => Number(new RegExp(`${label} (-?[\\d.]+)`).exec(line)?.[1]);
  return out.split('\n').filter((l) => l.startsWith('window ')).map((l) => ({
    first: field(l, 'first frame'), last: field(l, 'last frame'), frames: field(l, ', (\\d+) frames'),
  }));
}

// The desktop's programs, copied beside each other as they are installed
// (the launcher starts the KAMIX1 of its own folder), and a class folder.
function DesktopFolders(kamix, kamix1, course) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kamix-web-bench-'));
  const programs = path.join(root, 'programmes'), folder = path.join(root, 'classe');
  fs.mkdirSync(programs);
  fs.mkdirSync(folder);
  fs.copyFileSync(kamix, path.join(programs, 'KAMIX'));
  fs.copyFileSync(kamix1, path.join(programs, 'KAMIX1'));
  fs.chmodSync(path.join(programs, 'KAMIX'), 0o755);
  fs.chmodSync(path.join(programs, 'KAMIX1'), 0o755);
  for (const name of fs.readdirSync(course)) fs.copyFileSync(path.join(course, name), path.join(folder, name));
  return { root, folder, kamix: path.join(programs, 'KAMIX'), kamix1: path.join(programs, 'KAMIX1') };
}

// One start of each program in the window: KAMIX1 alone (it opens on the
// chooser: its first frame is the chooser whole), and the launcher (the
// title's first frame, then the chooser in KAMIX1's window). The browser's
// return visit finds its files in memory; the window's starts are measured
// after a first start that is thrown away, so that theirs are there too.
function DesktopStart(probe, desktop, display) {
  const [alone] = WindowFrames(probe, 1.0, desktop.kamix1, desktop.folder, display);
  const [title, chooser] = WindowFrames(probe, 3.5, desktop.kamix, desktop.folder, display);
  return { chooser: alone?.first, title: title?.first, throughTitle: chooser?.last };
}

function Ratio(a, b) {
  return b > 0 ? (a / b).toFixed(1) : '-';
}

function FrameRow(what, browserMs, windowMs, goal = '') {
  const w = Number.isFinite(windowMs) ? windowMs.toFixed(1) : '-';
  console.log(`${what.padEnd(50)} ${browserMs.toFixed(1).padStart(9)} ${w.padStart(9)} ` +
              `${(Number.isFinite(windowMs) ? Ratio(browserMs, windowMs) : '-').padStart(6)}   ${goal}`);
}

function Sizes(site) {
  let total = 0;
  const sizes = {};
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    sizes[name] = { plain: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    total += sizes[name].gzip;
  }
  Row('kamix.wasm (bytes, gzip -9)', `${sizes['kamix.wasm'].plain} / ${sizes['kamix.wasm'].gzip}`, '');
  Row('kamix.data, course + font (bytes, gzip -9)', `${sizes['kamix.data'].plain} / ${sizes['kamix.data'].gzip}`, '');
  Row('kamix.js (bytes, gzip -9)', `${sizes['kamix.js'].plain} / ${sizes['kamix.js'].gzip}`, '');
  const kib = total / 1024;
  Row('the whole site, gzip -9 (KiB)', kib.toFixed(0), `goal <= 1024: ${kib <= 1024 ? 'met' : 'NOT met'}`);
}

// The first frames, browser and window in turn; the last browser is kept
// open at the chooser for what follows, and returned.
async function FirstFrames(url, font, desktopArgs) {
  const first = [], back = [], win = [];
  let desktop = null, x = null;
  if (desktopArgs) {
    const [kamix, kamix1, probe, course] = desktopArgs.map((a) => path.resolve(a));
    desktop = { ...DesktopFolders(kamix, kamix1, course), probe };
    x = await StartDisplay();
    DesktopStart(desktop.probe, desktop, x.display);  // thrown away: warms the caches
  }
  let browser = null;
  try {
    for (let i = 0; i < starts; i++) {
      if (browser) await browser.Close();
      browser = await Browser.Start();
      await browser.Send('Page.addScriptToEvaluateOnNewDocument', { source: kProbe });
      first.push(await BrowserStart(browser, url, font));
      back.push(await BrowserStart(browser, url, font));
      if (desktop) win.push(DesktopStart(desktop.probe, desktop, x.display));
    }
  } catch (e) {
    if (browser) await browser.Close();
    throw e;
  } finally {
    if (x) await x.stop();
    if (desktop) fs.rmSync(desktop.root, { recursive: true, force: true });
  }
  const m = (runs, key) => Median(runs.map((r) => r[key]).filter(Number.isFinite));
  const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
  console.log(`\nFirst frames: the browser (headless chromium, from the navigation) and the window ` +
              `(Xvfb ${kScreen}, no window manager, from the process's start), medians of ` +
              `${starts} starts each, in turn (load average ${load})`);
  console.log(`${'screen'.padEnd(50)} ${'browser'.padStart(9)} ${'window'.padStart(9)} ${'ratio'.padStart(6)}`);
  FrameRow('the title, first frame: first visit', m(first, 'title'), m(win, 'title'));
  FrameRow('the title, first frame: return visit', m(back, 'title'), m(win, 'title'));
  FrameRow('the chooser complete, title taken out: first visit', m(first, 'untitled'), m(win, 'chooser'));
  const ratio = m(back, 'untitled') / m(win, 'chooser');
  FrameRow('the chooser complete, title taken out: return', m(back, 'untitled'),
           m(win, 'chooser'), desktop ? `goal <= ${kGoalRatio}: ${ratio <= kGoalRatio ? 'met' : 'NOT met'}` : '');
  FrameRow('the chooser complete, through the title: return', m(back, 'chooser'), m(win, 'throughTitle'));
  FrameRow('the title\'s standing (the browser\'s, measured)', m(back, 'standing'), NaN, 'by design 2000');
  console.log('\nWhere the browser\'s start goes, ms from the navigation (medians)   first visit   return');
  const steps = [['the page fetched', 'page'], ['kamix.wasm fetched', 'wasm'], ['kamix.data fetched', 'data'],
                 ['the runtime ready (compiled, course unpacked)', 'runtime'],
                 ['the class folder mounted: main() called', 'main'], ['the title\'s first frame', 'title'],
                 ['the tutor\'s start: the title\'s end to the chooser', 'tutor']];
  for (const [what, key] of steps) {
    console.log(`  ${what.padEnd(62)} ${m(first, key).toFixed(1).padStart(9)} ${m(back, key).toFixed(1).padStart(8)}`);
  }
  console.log('');
  return browser;
}

async function KeyToCanvas(browser, font) {
  await Press(browser, 'Enter');
  await WaitForText(browser, font, 'cris ton pr');
  await Sleep(300);
  const delays = [];
  for (let i = 0; i < kKeyRounds; i++) {
    await browser.Eval('kamixBench.draws.length = 0, kamixBench.keys.length = 0');
    await Type(browser, i % 2 ? 'b' : 'a');
    await Sleep(100);
    const [keys, draws] = await browser.Eval('[kamixBench.keys, kamixBench.draws]');
    const drawn = draws.find((t) => t >= keys[0]);
    if (drawn !== undefined) delays.push(drawn - keys[0]);
    await Press(browser, 'Backspace');
    await Sleep(100);
  }
  delays.sort((a, b) => a - b);
  Row('key to canvas, median / worst (ms)',
      `${delays[delays.length >> 1].toFixed(1)} / ${delays[delays.length - 1].toFixed(1)}`,
      `goal <= 16: ${delays[delays.length - 1] <= 16 ? 'met' : 'NOT met'}`);
}

async function AtRest(browser, font) {
  await Type(browser, 'Lou');
  await Press(browser, 'Enter');
  await WaitForText(browser, font, 'LA CALCULATRICE');
  await Sleep(500);
  await browser.Eval('kamixBench.timersFired = 0, kamixBench.framesFired = 0, kamixBench.draws.length = 0');
  await Sleep(kRestSeconds * 1000);
  const rest = await browser.Eval('[kamixBench.timersFired, kamixBench.framesFired, kamixBench.draws.length]');
  Row(`at rest at the main menu, ${kRestSeconds} s: timers fired`, rest[0], 'goal 0');
  Row(`at rest at the main menu, ${kRestSeconds} s: animation frames`, rest[1], 'goal 0');
  Row(`at rest at the main menu, ${kRestSeconds} s: draws`, rest[2], '');
}

async function Main(site, ...desktopArgs) {
  Sizes(site);
  const font = ConsoleFont();
  const server = await Serve(site);
  let browser = null;
  try {
    const missing = desktopArgs.filter((f) => !fs.existsSync(f));
    if (missing.length) console.log(`\n(not built: ${missing.join(', ')}; the browser alone)`);
    const desktop = desktopArgs.length === 4 && !missing.length ? desktopArgs : null;
    browser = await FirstFrames(server.url, font, desktop);
    await KeyToCanvas(browser, font);
    await AtRest(browser, font);
  } finally {
    if (browser) await browser.Close();
    await server.close();
  }
}

function Arguments(argv) {
  if (argv[0] === '--starts') {
    starts = Number(argv[1]);
    if (!(Number.isInteger(starts) && starts > 0)) throw new Error('--starts takes a whole number above 0');
    return argv.slice(2);
  }
  return argv;
}

Promise.resolve().then(() => Main(...Arguments(process.argv.slice(2)))).catch((e) => {
  console.error(e.stack || e);
  process.exitCode = 1;
});
