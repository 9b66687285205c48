// The keypad of touch screens, below the screen. It shows on a device whose
// main pointer is coarse, or after the first touch, in one of three faces:
// the digits with Entrée, Effacer, Échap, the four arrows and F2 (to
// listen), for the menus and the sums; the letters of a French keyboard
// with é, è, à, ç, the digits and the signs of a comparison, while the
// program asks for a name, a letter or a word (the entry field tells it);
// the calculator's keys while a calculation runs. "ABC" and "123" switch
// between the letters and the digits by hand, until the program asks for
// something else. Each key is the key of a real keyboard at the same
// place: it goes into the page's queue as the key event would.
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
  // The calculator's face: its signs where the digits' face has the arrows,
  // "=" where it has Entrée (the calculator ends a calculation with it).
  const kCalculationKeys = [
    ['7', 36, '7'], ['8', 37, '8'], ['9', 38, '9'], ['(', 34, '('], [')', 45, ')'], ['Échap', 41, '', 'petit'],
    ['4', 33, '4'], ['5', 34, '5'], ['6', 35, '6'], ['+', 46, '+'], ['−', 35, '-'], ['×', 27, 'x'],
    ['1', 30, '1'], ['2', 31, '2'], ['3', 32, '3'], kErase,
    ['0', 39, '0'], ['=', 46, '=', 'large entree'], kListen, ['ABC', 0, '', 'large', 'lettres'],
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

  const faces = {
    chiffres: document.getElementById('clavier'),
    lettres: document.getElementById('lettres'),
    calcul: document.getElementById('calcul'),
  };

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

  // A key; with a face named fifth, the key that shows that face instead.
  function KeyButton([label, place, text, cls, face]) {
    if (face) return Button(label, () => ShowFace(face), cls);
    return Button(label, () => Module.kamixPage.queueKey(
      { kind: 1, scancode: place, keycode: 0, mod: 0, text }), cls);
  }

  // What the program asks (TextAsked: 0 nothing, 1 digits, 2 letters, 3 a
  // calculation) shows its face; nothing asked, the digits' (menus, waits).
  const kFaceAsked = ['chiffres', 'chiffres', 'lettres', 'calcul'];
  let asked = 0;

  // The face of this name; "nombres", the digits' or the calculator's, as asked.
  function ShowFace(shown) {
    if (shown === 'nombres') shown = asked === 3 ? 'calcul' : 'chiffres';
    for (const [name, face] of Object.entries(faces)) face.hidden = name !== shown;
  }

  kDigitKeys.forEach((k) => faces.chiffres.appendChild(KeyButton(k)));
  faces.chiffres.appendChild(KeyButton(['ABC', 0, '', 'large', 'lettres']));
  kCalculationKeys.forEach((k) => faces.calcul.appendChild(KeyButton(k)));
  kLetterRows.forEach(([characters, ends], i) => {
    const line = document.createElement('div');
    if (i === kLetterRows.length - 1) line.appendChild(KeyButton(['123', 0, '', 'large', 'nombres']));
    for (const c of characters) line.appendChild(KeyButton([c, PlaceOf(c), c]));
    ends.forEach((k) => line.appendChild(KeyButton(k)));
    faces.lettres.appendChild(line);
  });

  Module.kamixPage.textAsked = (what) => {
    asked = what;
    ShowFace(kFaceAsked[what] || 'chiffres');
  };
  ShowFace('chiffres');

  function ShowKeypad() { document.body.classList.add('tactile'); }
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) ShowKeypad();
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') ShowKeypad(); }, true);
})();
