// The keypad of touch screens, below the screen. It shows on a device whose
// main pointer is coarse, or after the first touch, in one of two faces:
// the digits with Entrée, Effacer, Échap, the four arrows and F2 (to
// listen), for the menus and the sums; or the letters of a French keyboard
// with é, è, à, ç, the digits and the signs of a comparison, while the
// program asks for a name, a letter or a word (the entry field tells it).
// "ABC" and "123" switch from one face to the other by hand, until the
// program asks for something else. Each key is the key of a real keyboard
// at the same place: it goes into the page's queue as the key event would.
'use strict';

(function () {
  // A key: its label, its place (USB usage), the character it types, its class.
  const kEnter = ['Entrée', 40, '', 'large entree'];
  const kErase = ['Effacer', 42, '', 'large'];
  const kEscape = ['Échap', 41, '', 'large'];
  const kListen = ['🔊 Écouter', 59, '', 'large'];
  const kDigitKeys = [
    ['7', 36, '7'], ['8', 37, '8'], ['9', 38, '9'], ['↑', 82, '', 'fleche'], kEscape,
    ['4', 33, '4'], ['5', 34, '5'], ['6', 35, '6'], ['←', 80, '', 'fleche'], ['↓', 81, '', 'fleche'],
    ['→', 79, '', 'fleche'],
    ['1', 30, '1'], ['2', 31, '2'], ['3', 32, '3'], kErase,
    ['0', 39, '0'], kEnter, kListen,
  ];
  // The letters' face, row by row: characters, then the keys that end the row.
  const kLetterRows = [
    ['1234567890', [kErase]],
    ['azertyuiop', [kEnter]],
    ['qsdfghjklm-', []],
    ['wxcvbnéèàç', []],
    ['<=>', [['espace', 44, ' ', 'espace'], kEscape, kListen]],
  ];
  // The places of the characters on an AZERTY keyboard where they are not
  // the QWERTY letter's (Alt + letter goes by place); the digits as the
  // digit row's.
  const kPlaces = {
    a: 20, z: 26, q: 4, w: 29, m: 51, 'é': 31, 'è': 36, 'à': 39, 'ç': 38, '-': 35,
    '<': 100, '>': 100, '=': 46, 0: 39,
  };
  function PlaceOf(c) {
    if (kPlaces[c] !== undefined) return kPlaces[c];
    if (c >= '1' && c <= '9') return 29 + Number(c);
    return 4 + c.charCodeAt(0) - 97;
  }

  const pad = document.getElementById('clavier');
  const letters = document.getElementById('lettres');

  function Button(label, action, cls) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (cls) b.className = cls;
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();  // no focus moved, no zoom on a double tap
      action();
    });
    return b;
  }

  function KeyButton([label, place, text, cls]) {
    return Button(label, () => Module.kamixPage.queueKey(
      { kind: 1, scancode: place, keycode: 0, mod: 0, text }), cls);
  }

  // The face shown: the letters or the digits.
  function ShowLetters(shown) {
    letters.hidden = !shown;
    pad.hidden = shown;
  }

  kDigitKeys.forEach((k) => pad.appendChild(KeyButton(k)));
  pad.appendChild(Button('ABC', () => ShowLetters(true), 'large'));
  kLetterRows.forEach(([characters, ends], i) => {
    const line = document.createElement('div');
    if (i === kLetterRows.length - 1) line.appendChild(Button('123', () => ShowLetters(false), 'large'));
    for (const c of characters) line.appendChild(KeyButton([c, PlaceOf(c), c]));
    ends.forEach((k) => line.appendChild(KeyButton(k)));
    letters.appendChild(line);
  });

  // What the program asks (TextAsked: 0 nothing, 1 digits, 2 letters).
  Module.kamixPage.textAsked = (asked) => ShowLetters(asked === 2);
  ShowLetters(false);

  function ShowKeypad() { document.body.classList.add('tactile'); }
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) ShowKeypad();
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') ShowKeypad(); }, true);
})();
