// The browser's version measured in Debian's chromium, headless: the site's
// size compressed (goal: at most 1 MiB with the whole course), the time from
// navigation to the first frame and to the first complete chooser frame
// (after the title's two seconds), the time from a key to the canvas drawn
// (goal: within a frame, 16 ms), and the page's activity at rest at the main
// menu (goal: no timer and no animation frame firing).
// Usage: node web_bench.js SITE-DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { Serve, Browser, ConsoleFont, WaitForText, Sleep } = require('../tests/e2e/web/browser.js');
const { Type, Press } = require('../tests/e2e/web/keys.js');

const kRestSeconds = 10;
const kKeyRounds = 20;

function Row(what, value, goal) {
  console.log(`${what.padEnd(44)} ${String(value).padStart(12)}   ${goal}`);
}

// Runs in the page before its own scripts: every draw's time, every key's
// time, and the timers and animation frames that fire.
const kProbe = `(() => {
  window.kamixBench = { draws: [], keys: [], timersFired: 0, framesFired: 0 };
  const plainTimeout = window.setTimeout;
  window.setTimeout = (f, ms, ...rest) =>
    plainTimeout(() => { kamixBench.timersFired++; f(...rest); }, ms);
  const plainFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (f) => plainFrame((t) => { kamixBench.framesFired++; f(t); });
  addEventListener('keydown', () => kamixBench.keys.push(performance.now()), true);
  const watch = setInterval(() => {
    if (!window.Module || !Module.kamixPage) return;
    clearInterval(watch);
    const draw = Module.kamixPage.draw;
    Module.kamixPage.draw = function (...args) {
      draw.apply(this, args);
      kamixBench.draws.push(performance.now());
    };
  }, 0);
})()`;

async function Main(site) {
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
  Row('the whole site, gzip -9 (KiB)', (total / 1024).toFixed(0), 'goal <= 1024');

  const font = ConsoleFont();
  const server = await Serve(site);
  const browser = await Browser.Start();
  try {
    await browser.Send('Page.addScriptToEvaluateOnNewDocument', { source: kProbe });
    await browser.Go(server.url);
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    const start = await browser.Eval('kamixBench.draws.slice()');
    Row('navigation to the first frame (ms)', start[0].toFixed(0), '');
    Row('navigation to the chooser complete (ms)', start[start.length - 1].toFixed(0),
        'the title lasts 2000');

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
        'goal <= 16');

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
  } finally {
    await browser.Close();
    await server.close();
  }
}

Main(process.argv[2]).catch((e) => {
  console.error(e.stack || e);
  process.exitCode = 1;
});
