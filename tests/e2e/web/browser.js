// What the browser tests share: the site served on the loopback address,
// Debian's chromium started headless and driven through the DevTools
// protocol on a pipe (no WebSocket, nothing from npm), and the page's
// screen read back from the canvas's pixels, cell by cell, against the
// console font.
'use strict';

const child = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.zip': 'application/zip',
};

// Serves `dir` on 127.0.0.1 at a free port; resolves to { url, close }.
function Serve(site) {
  const dir = path.resolve(site);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const sockets = new Set();
      server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => {
          sockets.forEach((s) => s.destroy());
          if (server.listening) server.close(() => done());
          else done();
        }),
      });
    });
  });
}

// A DevTools client over chromium's pipe (fds 3 and 4, messages ended by NUL).
class Browser {
  static async Start() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kamix-chromium-'));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
                  '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
                  'about:blank'];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const proc = child.spawn('/usr/bin/chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    proc.stderr.on('data', () => {});
    const b = new Browser(proc, profile);
    const { targetInfos } = await b.Send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await b.Send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    b.session = sessionId;
    await b.Send('Page.enable', {}, sessionId);
    await b.Send('Runtime.enable', {}, sessionId);
    return b;
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.errors = [];
    let pending = '';
    proc.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this.Receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
  }

  Receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.exceptionThrown') {
      this.errors.push(message.params.exceptionDetails.exception?.description || 'exception');
    }
    this.listeners.forEach((l) => l(message));
  }

  // One command; `session` null for the browser itself.
  Send(method, params = {}, session = this.session) {
    const id = this.next++;
    const message = { id, method, params };
    if (session) message.sessionId = session;
    this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  // The value of an expression in the page (promises awaited).
  async Eval(expression) {
    const r = await this.Send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      const what = r.exceptionDetails.exception?.description || r.exceptionDetails.text;
      throw new Error(`${expression.slice(0, 60)}...: ${what}`);
    }
    return r.result.value;
  }

  // Navigates, and waits for the new page's load event (not one of the page
  // before it, which may still be on its way).
  async Go(url, seconds = 10) {
    const loaded = new Promise((resolve, reject) => {
      let navigated = false;
      const timer = setTimeout(() => reject(new Error(`${url} did not load`)), seconds * 1000);
      const listener = (m) => {
        if (m.method === 'Page.frameNavigated' && !m.params.frame.parentId) {
          navigated = m.params.frame.url === url;
        } else if (m.method === 'Page.loadEventFired' && navigated) {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          clearTimeout(timer);
          resolve();
        }
      };
      this.listeners.push(listener);
    });
    await this.Send('Page.navigate', { url });
    await loaded;
  }

  // Asks the browser to close and waits for it; its helper processes (its
  // process group, started with it) end with it, before its profile goes.
  async Close() {
    const exited = new Promise((resolve) => {
      if (this.proc.exitCode !== null || this.proc.signalCode !== null) resolve();
      else this.proc.once('exit', resolve);
    });
    try { await Promise.race([this.Send('Browser.close', {}, null), Sleep(2000)]); } catch (e) { /* gone */ }
    await Promise.race([exited, Sleep(5000)]);
    try { process.kill(-this.proc.pid, 'SIGKILL'); } catch (e) { /* none left */ }
    await exited;
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  }
}

function Sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

// The console font's 256 glyphs, 16 bytes each.
function ConsoleFont() {
  let bytes = fs.readFileSync('/usr/share/consolefonts/default8x16.psf.gz');
  bytes = zlib.gunzipSync(bytes);
  if (bytes[0] !== 0x36 || bytes[1] !== 0x04 || bytes[3] !== 16) throw new Error('not a PSF1 font of 16 rows');
  return Array.from({ length: 256 }, (_, g) => Array.from(bytes.subarray(4 + g * 16, 4 + g * 16 + 16)));
}

// Code page 437's upper half as Unicode (the lower half is ASCII here).
const kCp437High =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';

// Runs in the page: the canvas read back, each cell's 8 x 16 pixels split
// into its two colours and matched against the glyphs (or their inverse);
// rows of code page 437 codes, -1 where no glyph matches.
function ReadCellsInPage(glyphs) {
  const canvas = document.getElementById('ecran');
  const scale = canvas.width / 640;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const byPattern = new Map();
  glyphs.forEach((rows, code) => {
    const key = rows.join(',');
    if (!byPattern.has(key)) byPattern.set(key, code);
  });
  const rowsOut = [];
  for (let row = 0; row < 25; row++) {
    const codes = [];
    for (let col = 0; col < 80; col++) {
      const pixel = (x, y) => {
        const at = (((row * 16 + y) * scale + (scale >> 1)) * canvas.width + (col * 8 + x) * scale + (scale >> 1)) * 4;
        return (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
      };
      const background = pixel(7, 0);
      const bits = [];
      for (let y = 0; y < 16; y++) {
        let b = 0;
        for (let x = 0; x < 8; x++) if (pixel(x, y) !== background) b |= 0x80 >> x;
        bits.push(b);
      }
      let code = byPattern.get(bits.join(','));
      if (code === undefined) code = byPattern.get(bits.map((b) => b ^ 0xff).join(','));
      codes.push(code === undefined ? -1 : code);
    }
    rowsOut.push(codes);
  }
  return rowsOut;
}

// The page's screen as 25 lines of text.
async function ScreenText(browser, font) {
  const rows = await browser.Eval(`(${ReadCellsInPage})(${JSON.stringify(font)})`);
  return rows.map((codes) => codes.map((c) => (c < 0 ? '?' : c < 32 ? ' ' : c < 128 ? String.fromCharCode(c) : kCp437High[c - 128])).join(''));
}

// Waits (at most `seconds`) until the screen shows `text`; the screen.
async function WaitForText(browser, font, text, seconds = 10) {
  let screen = [];
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    screen = await ScreenText(browser, font);
    if (screen.some((row) => row.includes(text))) return screen;
    await Sleep(100);
  }
  throw new Error(`the page never showed "${text}"; it shows:\n${screen.join('\n')}`);
}

// Waits (at most `seconds`) until `expression` is true in the page; fails
// saying `what` when it never is.
async function WaitFor(browser, expression, what, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await Sleep(100)) {
    if (await browser.Eval(expression)) return;
  }
  throw new Error(what);
}

// From the main menu to CALC01's first exercise: CALCUL, its first chapter,
// its first exercise, each taken by `enter` (the key, or a touch on it).
async function OpenFirstExercise(browser, font, enter) {
  for (const shown of ['Retour', 'EXERCICES', 'quarante-six']) {
    await enter();
    await WaitForText(browser, font, shown);
  }
}

// Runs a browser test's body against a local server of `site` and a fresh
// browser; gives the test's exit status: 77 (skipped) when the site has no
// `page` (make web makes it), 0 once the body has passed with no error
// thrown in the page. The browser and the server stop however it ends.
async function RunSiteTest(site, page, body) {
  if (!fs.existsSync(path.join(site, page))) {
    console.log(`no ${page} in ${site} (make web makes it): skipped`);
    return 77;
  }
  const server = await Serve(site);
  const browser = await Browser.Start();
  try {
    await body(browser, server);
    if (browser.errors.length) throw new Error(`errors in the page: ${browser.errors.join('; ')}`);
  } finally {
    await browser.Close();
    await server.close();
  }
  console.log('ok');
  return 0;
}

// Ends with a test's status: the exit status set, not exit() called, so
// that what went to the pipes is kept.
function ExitWith(status) {
  status.then((code) => { process.exitCode = code; }, (e) => {
    console.error(`FAIL: ${e.stack || e}`);
    process.exitCode = 1;
  });
}

module.exports = {
  Serve, Browser, Sleep, ConsoleFont, ScreenText, WaitForText, WaitFor, OpenFirstExercise,
  RunSiteTest, ExitWith,
};
