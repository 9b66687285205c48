// The keypad of touch screens, below the screen: the digits, Entrée,
// Effacer, Échap, the four arrows, F2 (to listen) and, on demand, the
// letters of a French keyboard with é, è, à and ç. It shows on a device
// whose main pointer is coarse, or after the first touch. Each key is the
// key of a real keyboard at the same place: it goes into the page's queue
// as the key event would.
'use strict';

(function () {
  // label, the key's place (USB usage), the character it types, its class.
  const kKeys = [
    ['7', 36, '7'], ['8', 37, '8'], ['9', 38, '9'], ['↑', 82, '', 'fleche'], ['Échap', 41, '', 'large'],
    ['4', 33, '4'], ['5', 34, '5'], ['6', 35, '6'], ['←', 80, '', 'fleche'], ['↓', 81, '', 'fleche'],
    ['→', 79, '', 'fleche'],
    ['1', 30, '1'], ['2', 31, '2'], ['3', 32, '3'], ['Effacer', 42, '', 'large'],
    ['0', 39, '0'], ['Entrée', 40, '', 'large entree'], ['🔊 Écouter', 59, '', 'large'],
  ];
  const kLetterRows = ['azertyuiop', 'qsdfghjklm', 'wxcvbnéèàç'];
  // The places of the letters on an AZERTY keyboard, where it matters to
  // the program (Alt + letter goes by place); the accented ones by their digit.
  const kLetterPlaces = { a: 20, z: 26, q: 4, w: 29, m: 51, 'é': 31, 'è': 36, 'à': 39, 'ç': 38 };

  const pad = document.getElementById('clavier');
  const letters = document.getElementById('lettres');

  function Button(label, place, text, cls) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (cls) b.className = cls;
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();  // no focus moved, no zoom on a double tap
      Module.kamixPage.queueKey({ kind: 1, scancode: place, keycode: 0, mod: 0, text });
    });
    return b;
  }

  kKeys.forEach(([label, place, text, cls]) => pad.appendChild(Button(label, place, text, cls)));
  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.textContent = 'ABC';
  toggle.className = 'large';
  toggle.setAttribute('aria-pressed', 'false');
  toggle.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    letters.hidden = !letters.hidden;
    toggle.setAttribute('aria-pressed', String(!letters.hidden));
  });
  pad.appendChild(toggle);
  kLetterRows.forEach((row) => {
    const line = document.createElement('div');
    for (const c of row) {
      const place = kLetterPlaces[c] || 4 + c.charCodeAt(0) - 97;
      line.appendChild(Button(c, place, c));
    }
    letters.appendChild(line);
  });
  const space = document.createElement('div');
  space.appendChild(Button('espace', 44, ' ', 'espace'));
  letters.appendChild(space);

  function Show() { document.body.classList.add('tactile'); }
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) Show();
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') Show(); }, true);
})();
