// The browser's printer, tones and voice, in Debian's chromium, headless.
// Headless chromium has no sound output and no speech, so the page's Web
// Audio and speechSynthesis are replaced, before its own scripts run, by
// fakes that record what the page asks of them. The fake voices come as
// chromium's do: none on the first call of getVoices(), which starts their
// loading; they are there a moment later.
//
// A pupil switches the printer log on, opens CALC01's first exercise, hears
// it read aloud with F2 (the words are those the desktop says, as the
// teacher's kamix-apercu gives them), hears the beep instead once the
// device has no French voice left, answers right and hears a praise tune
// with the notes' own pitches, then quits; the page loaded again finds the
// test print, the answer's log line and the printed report in IMPRIME.TXT,
// in the class folder the browser keeps.
// Usage: node devices_test.js SITE-DIR KAMIX-APERCU DATA-SOURCE-DIR
'use strict';

const child = require('child_process');
const fs = require('fs');
const path = require('path');
const {
  RunSiteTest, ExitWith, ConsoleFont, ScreenText, WaitForText, WaitFor, OpenFirstExercise, Sleep,
} = require('./browser.js');
const { Type, Press } = require('./keys.js');
const { Fail } = require('./steps.js');

// The desktop's beep (the speaker's own): 800 Hz for a quarter second.
const kBeep = { hz: 800, seconds: 0.25 };
// The praise tunes: lines 40 to 49 of the text file.
const kFirstPraiseTune = 40;
const kPraiseTunes = 10;

async function WaitForGone(browser, font, text, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await Sleep(100)) {
    if (!(await ScreenText(browser, font)).some((row) => row.includes(text))) return;
  }
  Fail(`"${text}" stayed on the screen`);
}

// Runs in the page before its scripts: Web Audio and speechSynthesis as
// fakes that record into window.kamixSpy.
const kFakes = `(() => {
  const spy = window.kamixSpy = {
    contexts: [], tones: [], utterances: [], cancels: 0,
    voices: [{ name: 'Voix française', lang: 'fr-FR', voiceURI: 'fr', localService: true, default: true }],
  };
  class Param {
    constructor(value) { this.value = value; }
    setValueAtTime(value) { this.value = value; }
  }
  class Node {
    connect(next) { return next; }
    disconnect() {}
  }
  // A context the page may create on a gesture, running from then on, with
  // the time of the page's clock.
  window.AudioContext = class extends Node {
    constructor() {
      super();
      spy.contexts.push({ inGesture: navigator.userActivation.isActive });
      this.state = 'running';
      this.destination = new Node();
      this.origin = performance.now();
    }
    get currentTime() { return (performance.now() - this.origin) / 1000; }
    resume() { this.state = 'running'; return Promise.resolve(); }
    createGain() { const g = new Node(); g.gain = new Param(1); return g; }
    createOscillator() {
      const context = this;
      const o = new Node();
      o.type = 'sine';
      o.frequency = new Param(440);
      o.start = (at) => { o.tone = { hz: o.frequency.value, type: o.type, start: at, stop: Infinity };
                          spy.tones.push(o.tone); };
      o.stop = (at = context.currentTime) => {
        if (!o.tone) return;
        o.tone.stop = Math.min(o.tone.stop, Math.max(at, o.tone.start));
        setTimeout(() => o.onended && o.onended(), Math.max(0, (at - context.currentTime) * 1000));
      };
      return o;
    }
  };
  window.SpeechSynthesisUtterance = class {
    constructor(text) { this.text = text; this.lang = ''; this.voice = null; }
  };
  let voicesAsked = false, voicesLoaded = false;
  const listeners = [];
  const synth = {
    speaking: false, pending: false, paused: false, onvoiceschanged: null,
    getVoices() {
      if (!voicesAsked) {
        voicesAsked = true;
        setTimeout(() => {
          voicesLoaded = true;
          listeners.forEach((l) => l(new Event('voiceschanged')));
          if (synth.onvoiceschanged) synth.onvoiceschanged(new Event('voiceschanged'));
        }, 100);
      }
      return voicesLoaded ? spy.voices.slice() : [];
    },
    speak(u) {
      spy.utterances.push({ text: u.text, lang: u.lang, voice: u.voice && u.voice.name });
      synth.speaking = true;
    },
    cancel() { spy.cancels++; synth.speaking = false; },
    pause() {}, resume() {},
    addEventListener(kind, l) { if (kind === 'voiceschanged') listeners.push(l); },
    removeEventListener() {},
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
})()`;

// The pitches (Hz) of the notes of a music string, in order: equal
// temperament, A 440 Hz in octave 2, the octave kept from note to note.
function Pitches(music) {
  const kSemitone = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };
  const hz = (k) => 440 * 2 ** ((k - 33) / 12);
  const s = music.toUpperCase().replace(/ /g, '');
  const out = [];
  let octave = 4;
  for (let i = 0; i < s.length;) {
    const c = s[i++];
    const number = () => { const m = /^\d*/.exec(s.slice(i))[0]; i += m.length; return Number(m); };
    if (c in kSemitone) {
      let k = 12 * octave + kSemitone[c];
      if (s[i] === '#' || s[i] === '+') k++, i++;
      else if (s[i] === '-') k--, i++;
      out.push(hz(k));
    } else if (c === 'O') {
      octave = number();
    } else if (c === '>') {
      octave = Math.min(6, octave + 1);
    } else if (c === '<') {
      octave = Math.max(0, octave - 1);
    } else if (c === 'N') {
      const n = number();
      if (n > 0) out.push(hz(n - 1));
    } else if (c === 'M') {
      i++;  // MN, ML, MS, MF, MB: no pitch
    }  // T, L, P and their numbers, lengths, dots: no pitch
  }
  return out;
}

// What F2 says on the page of CALC01's first exercise, by the desktop's code.
function DesktopSpeech(apercu, data) {
  const out = child.execFileSync(apercu, ['--voix-texte', path.join(data, 'CALC01.txt'), '1'],
                                 { encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith('question : '));
  if (!line) Fail(`kamix-apercu gave no question's words:\n${out}`);
  return line.slice('question : '.length);
}

function Near(a, b) {
  return Math.abs(a - b) < 0.01;
}

// The tones the page asked for since `from`, checked as the praise tune:
// square waves, one after the other, with the pitches of one of the tunes.
function CheckPraiseTune(tones, tunes) {
  if (!tones.length) Fail('no tune after a right answer');
  if (tones.some((t) => t.type !== 'square')) Fail('a tone is not a square wave');
  for (let i = 1; i < tones.length; i++) {
    if (tones[i].start < tones[i - 1].stop - 1e-6) Fail(`the tune's notes ${i} and ${i + 1} overlap`);
  }
  const heard = tones.map((t) => t.hz);
  const tune = tunes.find((t) => {
    const p = Pitches(t);
    return p.length === heard.length && p.every((hz, i) => Near(hz, heard[i]));
  });
  if (!tune) Fail(`the notes ${heard.map((hz) => hz.toFixed(2)).join(' ')} are no praise tune's`);
  return tune;
}

async function Main(site, apercu, data) {
  return RunSiteTest(site, 'index.html', async (browser, server) => {
    const font = ConsoleFont();
    const speech = DesktopSpeech(apercu, data);
    const tunes = fs.readFileSync(path.join(data, 'TXT.txt'), 'utf8').split(/\r?\n/)
      .slice(kFirstPraiseTune - 1, kFirstPraiseTune - 1 + kPraiseTunes);
    await browser.Send('Page.addScriptToEvaluateOnNewDocument', { source: kFakes });
    await browser.Go(server.url);
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    if ((await browser.Eval('kamixSpy.contexts.length')) !== 0) {
      Fail('the page made its sound before any gesture');
    }

    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'cris ton pr');
    const contexts = await browser.Eval('kamixSpy.contexts');
    if (contexts.length !== 1 || !contexts[0].inGesture) {
      Fail(`the sound did not start with the first key: ${JSON.stringify(contexts)}`);
    }
    await Type(browser, 'Lea');
    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'MENU');
    await Type(browser, 'O');
    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'Imprimante : non');
    await Type(browser, 'I');
    await Press(browser, 'Enter');
    await WaitForGone(browser, font, 'Imprimante :');  // the test print went out
    await WaitForText(browser, font, 'MENU');
    console.log('the printer log switched on');

    await Type(browser, 'C');  // the options' line is highlighted: CALCUL's instead
    await OpenFirstExercise(browser, font, () => Press(browser, 'Enter'));
    await Sleep(300);

    await Press(browser, 'F2');
    await WaitFor(browser, 'kamixSpy.utterances.length > 0', 'F2 said nothing with a French voice');
    const [said] = await browser.Eval('kamixSpy.utterances');
    if (said.text !== speech) Fail(`F2 said\n  "${said.text}"\nwhere the desktop says\n  "${speech}"`);
    if (said.lang !== 'fr-FR' || said.voice !== 'Voix française') {
      Fail(`F2 spoke in ${said.lang} with the voice ${said.voice}`);
    }
    if ((await browser.Eval('kamixSpy.tones.length')) !== 0) Fail('a beep came with the voice');
    console.log('F2 reads the page with the French voice, the desktop\'s words');

    await browser.Eval('kamixSpy.voices = [{ name: "English", lang: "en-US", voiceURI: "en" }]');
    await Press(browser, 'F2');
    await WaitFor(browser, 'kamixSpy.tones.length > 0', 'no beep for F2 without a French voice');
    const [beep] = await browser.Eval('kamixSpy.tones');
    if (!Near(beep.hz, kBeep.hz) || !Near(beep.stop - beep.start, kBeep.seconds)) {
      Fail(`F2 without a French voice sounded ${JSON.stringify(beep)}, not the beep`);
    }
    if ((await browser.Eval('kamixSpy.utterances.length')) !== 1) {
      Fail('F2 spoke without a French voice');
    }
    console.log('F2 without a French voice: the beep');

    await Sleep(400);  // the beep has sounded
    const before = await browser.Eval('kamixSpy.tones.length');
    await Type(browser, '2');
    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'pour continuer');
    await WaitFor(browser, `kamixSpy.tones.length > ${before}`, 'no tune after a right answer');
    const tune = CheckPraiseTune(await browser.Eval(`kamixSpy.tones.slice(${before})`), tunes);
    console.log(`a right answer: the praise tune "${tune}"`);

    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'Que veux-tu faire');
    await Press(browser, 'ArrowLeft', 'ArrowLeft', 'Enter');
    await WaitForText(browser, font, 'LA CALCULATRICE');
    await Press(browser, 'Escape');
    await WaitForText(browser, font, 'Veux-tu vraiment quitter');
    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'Veux-tu imprimer le bilan');
    await Press(browser, 'Enter');  // "Oui"
    await WaitFor(browser, 'document.body.dataset.state === "ended"', 'the program did not end')
      .catch(async (e) => Fail(`${e.message}:\n${(await ScreenText(browser, font)).join('\n')}`));

    // The page again: the class folder comes back from the browser's storage.
    await browser.Go(server.url);
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    const printed = await browser.Eval(
      'new TextDecoder().decode(Module.FS.readFile("/classe/IMPRIME.TXT"))');
    const wanted = [
      ['the test print', /║ LEA ║/],
      ['the answer\'s log line', /Matière : CALCUL Chapitre A Exercice 1\n *Réponse : 2 +- juste -/],
      ['the report\'s heading', /║ Bilan \*\* LEA ║/],
      ['the report\'s page of CALCUL, one exercise done', /^ +CALCUL\n(?:(?!Bilan)[^])*?Exercices : +1 /m],
    ];
    for (const [what, pattern] of wanted) {
      if (!pattern.test(printed)) Fail(`IMPRIME.TXT lacks ${what}:\n${printed}`);
    }
    console.log('IMPRIME.TXT in the class folder: the test print, the log, the report');
  });
}

ExitWith(Main(...process.argv.slice(2)));
