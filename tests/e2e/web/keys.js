// Keys as a French (AZERTY) keyboard sends them to the page: the key's
// place (code), what it types (key, text) and the modifiers.
'use strict';

// The characters whose place on an AZERTY keyboard is not the QWERTY one,
// with the shift they need.
const kAzerty = {
  a: ['KeyQ', 0], z: ['KeyW', 0], q: ['KeyA', 0], w: ['KeyZ', 0], m: ['Semicolon', 0],
  'é': ['Digit2', 0], 'è': ['Digit7', 0], 'à': ['Digit0', 0], 'ç': ['Digit9', 0], ' ': ['Space', 0],
  '1': ['Digit1', 1], '2': ['Digit2', 1], '3': ['Digit3', 1], '4': ['Digit4', 1], '5': ['Digit5', 1],
  '6': ['Digit6', 1], '7': ['Digit7', 1], '8': ['Digit8', 1], '9': ['Digit9', 1], '0': ['Digit0', 1],
};
const kShift = 8;
// Keys that type nothing: their key name and Windows key code.
const kNamed = {
  Enter: 13, Escape: 27, Backspace: 8, Tab: 9, ArrowUp: 38, ArrowDown: 40, ArrowLeft: 37,
  ArrowRight: 39, F2: 113,
};

function CharKey(c) {
  const lower = c.toLowerCase();
  let [code, shift] = kAzerty[lower] || ['Key' + lower.toUpperCase(), 0];
  if (c !== lower) shift = 1;
  return { type: 'keyDown', key: c, code, text: c, modifiers: shift ? kShift : 0 };
}

async function Type(browser, text) {
  for (const c of text) {
    await browser.Send('Input.dispatchKeyEvent', CharKey(c));
    await browser.Send('Input.dispatchKeyEvent', { ...CharKey(c), type: 'keyUp', text: undefined });
  }
}

async function Press(browser, ...names) {
  for (const name of names) {
    const e = { key: name, code: name, windowsVirtualKeyCode: kNamed[name] };
    await browser.Send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...e });
    await browser.Send('Input.dispatchKeyEvent', { type: 'keyUp', ...e });
  }
}

module.exports = { Type, Press };
