// Touches as a finger gives them to the page (the browser's touch
// emulation must be on), and the touch keypad's keys.
'use strict';

// A touch at the middle (or the top left corner) of the element `selector`
// names.
async function Tap(browser, selector, where = 'middle') {
  const box = await browser.Eval(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
      .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  await TouchAt(browser, box, where);
}

async function TouchAt(browser, [left, top, width, height], where = 'middle') {
  const x = where === 'middle' ? left + width / 2 : left + 2;
  const y = where === 'middle' ? top + height / 2 : top + 2;
  await browser.Send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await browser.Send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A touch on the screen's cell where `text` first shows (`screen`: the
// screen's rows as text).
async function TapText(browser, screen, text) {
  const row = screen.findIndex((line) => line.includes(text));
  if (row < 0) throw new Error(`"${text}" is not on the screen`);
  const col = screen[row].indexOf(text);
  const box = await browser.Eval(`(() => { const r = document.getElementById('ecran')
      .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  const [cellWidth, cellHeight] = [box[2] / 80, box[3] / 25];
  await TouchAt(browser, [box[0] + col * cellWidth, box[1] + row * cellHeight, cellWidth, cellHeight]);
}

// The keys of the keypad's face now shown.
const kShownKeys = `Array.from(document.querySelectorAll('.face button'))
    .filter((b) => b.offsetParent !== null)`;

// A touch on the shown key of this label.
async function TapKey(browser, label) {
  const box = await browser.Eval(`(() => { const b = ${kShownKeys}
      .find((k) => k.textContent === ${JSON.stringify(label)});
      if (!b) return null; const r = b.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  if (!box) throw new Error(`no key "${label}" on the keypad as shown`);
  await TouchAt(browser, box);
}

// The labels of the shown keys smaller than a child's finger (48 CSS pixels).
async function SmallKeys(browser) {
  return browser.Eval(`${kShownKeys}.filter((b) => b.getBoundingClientRect().width < 48 ||
      b.getBoundingClientRect().height < 48).map((b) => b.textContent)`);
}

module.exports = { Tap, TapKey, TapText, SmallKeys };
