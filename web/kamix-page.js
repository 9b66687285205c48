// The page's side of the browser backend (platform/web/web_page.h): the
// canvas, the queue of key and pointer events, the program's sleeps, the
// sound and the voice. Nothing here runs while nothing is due: events wake
// the program, and a sleep has one timer, for its deadline.
'use strict';

(function () {
  const kCols = 80, kRows = 25, kWidth = 640, kHeight = 400;
  // The longest timer a browser keeps (about 24 days).
  const kLongestTimerMs = 0x7fffffff;

  // The key's place (KeyboardEvent.code) as a USB usage, which is what SDL's
  // scan codes are: the window's key tables take them as they stand.
  const kPlaces = {
    Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44,
    F1: 58, F2: 59, F3: 60, F4: 61, F5: 62, F6: 63, F7: 64, F8: 65, F9: 66, F10: 67,
    F11: 68, F12: 69, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
    PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
    NumpadEnter: 88, Numpad1: 89, Numpad2: 90, Numpad3: 91, Numpad4: 92, Numpad5: 93,
    Numpad6: 94, Numpad7: 95, Numpad8: 96, Numpad9: 97, Numpad0: 98, NumpadDecimal: 99,
  };
  for (let i = 0; i < 26; i++) kPlaces['Key' + String.fromCharCode(65 + i)] = 4 + i;
  for (let i = 1; i <= 9; i++) kPlaces['Digit' + i] = 29 + i;
  kPlaces.Digit0 = 39;
  // SDL's modifier bits.
  const kMod = { lshift: 0x1, lctrl: 0x40, lalt: 0x100, ralt: 0x200, num: 0x1000 };

  const canvas = document.getElementById('ecran');
  const message = document.getElementById('message');
  const context = canvas.getContext('2d', { alpha: false });
  // The 640 x 400 image as the program draws it; the canvas shows it
  // enlarged by a whole factor.
  const image = document.createElement('canvas');
  image.width = kWidth;
  image.height = kHeight;
  const imageContext = image.getContext('2d', { alpha: false });
  let scale = 1;

  const events = [];
  let wake = null;

  function Queue(event) {
    events.push(event);
    if (wake) wake();
  }

  function Modifiers(e) {
    let mod = 0;
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    if (altGr) {
      mod |= kMod.ralt;  // the window's tables read the right Alt as AltGr
    } else {
      if (e.ctrlKey) mod |= kMod.lctrl;
      if (e.altKey) mod |= kMod.lalt;
    }
    if (e.shiftKey) mod |= kMod.lshift;
    if (e.getModifierState && e.getModifierState('NumLock')) mod |= kMod.num;
    return mod;
  }

  function OnKeyDown(e) {
    if (e.metaKey || e.isComposing) return;
    const place = kPlaces[e.code] || 0;
    const typed = Array.from(e.key).length === 1 ? e.key : '';
    if (!place && !typed) return;  // a modifier alone, a dead key
    const letter = /^[a-z0-9]$/i.test(e.key) ? e.key.toLowerCase().charCodeAt(0) : 0;
    e.preventDefault();
    StartSound();
    Queue({ kind: 1, scancode: place, keycode: letter, mod: Modifiers(e), text: typed });
  }

  // A press, a release or a move of the mouse or a finger, at its cell.
  function OnPointer(kind, e) {
    const box = canvas.getBoundingClientRect();
    const col = Math.floor((e.clientX - box.left) / box.width * kCols) + 1;
    const row = Math.floor((e.clientY - box.top) / box.height * kRows) + 1;
    const button = e.button === 2 ? 1 : e.button === 1 ? 2 : 0;
    if (kind === 2 && (col === OnPointer.col && row === OnPointer.row)) return;
    OnPointer.col = col;
    OnPointer.row = row;
    if (kind !== 2) {
      e.preventDefault();
      StartSound();
    }
    Queue({ kind: 2, mouseKind: kind, button: kind === 2 ? 0 : button, col, row });
  }

  // The canvas's backing store: the image times the whole factor that
  // covers its size on the screen in device pixels.
  function FitCanvas() {
    const shown = canvas.getBoundingClientRect().width * (window.devicePixelRatio || 1);
    const wanted = Math.max(1, Math.ceil(shown / kWidth));
    if (wanted === scale && canvas.width === kWidth * scale) return;
    scale = wanted;
    canvas.width = kWidth * scale;
    canvas.height = kHeight * scale;
    context.imageSmoothingEnabled = false;
    context.drawImage(image, 0, 0, kWidth * scale, kHeight * scale);
  }

  // Web Audio, started by the pupil's first gesture as browsers require.
  let audio = null;
  let soundEnd = 0;
  const voices = [];
  function StartSound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  function Play(notes, waitCount) {
    if (!audio || audio.state !== 'running') return -1;
    let at = Math.max(audio.currentTime, soundEnd);
    let waitUntil = at;
    notes.forEach((note, i) => {
      if (note.hz > 0 && note.toneMs > 0) {
        const tone = audio.createOscillator();
        const level = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = note.hz;
        level.gain.value = 0.08;
        tone.connect(level).connect(audio.destination);
        tone.start(at);
        tone.stop(at + note.toneMs / 1000);
        voices.push(tone);
        tone.onended = () => voices.splice(voices.indexOf(tone), 1);
      }
      at += (note.toneMs + note.silenceMs) / 1000;
      if (i < waitCount) waitUntil = at;
    });
    soundEnd = at;
    return Math.max(0, (waitUntil - audio.currentTime) * 1000);
  }

  function HushTones() {
    voices.slice().forEach((tone) => tone.stop());
    soundEnd = 0;
  }

  // Chromium loads its voices only once asked for them, and answers that
  // first call with none: asked at once, they are there for the first F2.
  if (window.speechSynthesis) speechSynthesis.getVoices();

  function FrenchVoice() {
    if (!window.speechSynthesis) return null;
    return speechSynthesis.getVoices().find((v) => v.lang.replace('_', '-').startsWith('fr')) || null;
  }

  function Say(text) {
    const voice = FrenchVoice();
    if (!voice) return false;
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.voice = voice;
    utterance.lang = 'fr-FR';
    speechSynthesis.speak(utterance);
    return true;
  }

  function Show(text, onClick) {
    message.textContent = text;
    message.hidden = false;
    message.onclick = onClick || null;
  }

  // The program's code, asked for as the page starts rather than once the
  // program's script has run, and compiled as it arrives: the browser keeps
  // code compiled that way for the next visit.
  const kProgram = 'kamix.wasm';
  function CompileWhole() {
    return fetch(kProgram, { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error(`${kProgram}: ${response.status}`);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes));
  }
  // A server that does not say application/wasm fails the streaming
  // compile: the code is then compiled whole.
  const program = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(kProgram, { credentials: 'same-origin' })).catch(CompileWhole)
    : CompileWhole();

  window.Module = {
    canvas,
    // The runtime's own instantiation, given the module compiled above.
    instantiateWasm(imports, received) {
      program.then((module) => WebAssembly.instantiate(module, imports).then((instance) => received(instance, module)))
        .catch((error) => {
          console.warn(error);
          Show('KAMIX n\'a pas pu se charger. Touchez ici pour recommencer.', () => location.reload());
        });
      return {};
    },
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    kamixPage: {
      nextEvent: () => events.shift() || null,
      // A key of the touch keypad, as a key event of the page.
      queueKey(event) {
        StartSound();
        Queue(event);
      },
      draw(pixels, x, y) {
        imageContext.putImageData(pixels, x, y);
        context.drawImage(image, x, y, pixels.width, pixels.height,
                          x * scale, y * scale, pixels.width * scale, pixels.height * scale);
      },
      // Ends at the deadline (none when `ms` is negative) or, with
      // `wakeOnEvent`, at the next event of the page.
      sleep(ms, wakeOnEvent, done) {
        if (wakeOnEvent && events.length) {
          done();
          return;
        }
        let timer = 0;
        const finish = () => {
          wake = null;
          clearTimeout(timer);
          done();
        };
        if (wakeOnEvent) wake = finish;
        if (ms >= 0) timer = setTimeout(finish, Math.min(ms, kLongestTimerMs));
      },
      ended(status) {
        document.body.dataset.state = 'ended';
        Show(status === 0 ? 'À bientôt ! Touchez ici pour recommencer.'
                          : 'KAMIX s\'est arrêté. Touchez ici pour recommencer.',
             () => location.reload());
      },
      // Another page of the site runs the program (true), until it has
      // gone (false): this one waits for it.
      folderBusy(busy) {
        if (busy) {
          Show('KAMIX est déjà ouvert dans un autre onglet ou une autre fenêtre. ' +
               'Fermez-le : KAMIX continuera ici.');
        } else {
          message.hidden = true;
        }
      },
      storageProblem() {
        Show('Ce navigateur ne garde pas les fichiers de la classe : ' +
             'les résultats seront perdus en fermant la page.');
      },
      play: Play,
      hushTones: HushTones,
      say: Say,
      hushVoice() { if (window.speechSynthesis && speechSynthesis.speaking) speechSynthesis.cancel(); },
    },
  };

  // A hidden page may be frozen, or killed, with no other warning (a
  // tablet's home button, a closed tab): the program saves the pupil's
  // finished work now, while the browser still runs it and lets it write
  // to its storage. It goes on where it stood when the page comes back.
  const KeepWork = () => Queue({ kind: 4 });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') KeepWork();
  });
  window.addEventListener('pagehide', KeepWork);

  window.addEventListener('keydown', OnKeyDown);
  canvas.addEventListener('pointerdown', (e) => OnPointer(0, e));
  canvas.addEventListener('pointerup', (e) => OnPointer(1, e));
  canvas.addEventListener('pointermove', (e) => OnPointer(2, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  new ResizeObserver(FitCanvas).observe(canvas);
  FitCanvas();
  canvas.focus();

  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
})();
