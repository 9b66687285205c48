// The class overview's HTML pages laid out by headless Chromium at the
// widths a teacher's screen has and as printed on A4 in landscape: no
// heading or figure of the table runs out of its cell over its neighbour (a
// subject's title over too few or too narrow columns did, and the class's
// week totals in the foot).
// Usage: node class_layout.js PAGE.html...
'use strict';

const path = require('path');
const { Browser } = require('../e2e/web/browser.js');

// The width of the printed A4 page inside its margins, in CSS pixels.
const kPrintWidth = Math.floor(((297 - 2 * 7) / 25.4) * 96);
const kLayouts = [
  { media: 'screen', width: 1024 }, { media: 'screen', width: 1366 },
  { media: 'screen', width: 1920 }, { media: 'print', width: kPrintWidth },
];

// The cells whose text does not fit them, or whose text's box runs into
// another cell.
const kOverlaps = `(() => {
  const cells = [...document.querySelectorAll('thead th, tbody td, tbody th, tfoot td, tfoot th')];
  const found = [];
  cells.forEach((th, i) => {
    if (th.textContent.trim() === '') return;
    const range = document.createRange();
    range.selectNodeContents(th);
    const text = range.getBoundingClientRect();
    const cell = th.getBoundingClientRect();
    if (text.left < cell.left - 0.5 || text.right > cell.right + 0.5) {
      found.push(th.textContent + ' (' + Math.round(text.width) + ' px in ' +
                 Math.round(cell.width) + ')');
      return;
    }
    cells.forEach((other, j) => {
      if (j === i) return;
      const o = other.getBoundingClientRect();
      if (text.right > o.left + 0.5 && text.left < o.right - 0.5 &&
          text.bottom > o.top + 0.5 && text.top < o.bottom - 0.5) {
        found.push(th.textContent + ' over ' + other.textContent);
      }
    });
  });
  return found;
})()`;

async function Main(pages) {
  const browser = await Browser.Start();
  const failures = [];
  try {
    for (const page of pages) {
      for (const { media, width } of kLayouts) {
        await browser.Send('Emulation.setDeviceMetricsOverride',
                           { width, height: 800, deviceScaleFactor: 1, mobile: false });
        await browser.Send('Emulation.setEmulatedMedia', { media });
        await browser.Go('file://' + path.resolve(page));
        for (const what of await browser.Eval(kOverlaps)) {
          failures.push(`${path.basename(page)}, ${media} ${width} px: ${what}`);
        }
      }
    }
  } finally {
    await browser.Close();
  }
  if (failures.length > 0) {
    console.error('texts out of their cells:\n' + failures.join('\n'));
    process.exit(1);
  }
  console.log(`ok: ${pages.length} pages, ${kLayouts.length} layouts each`);
}

Main(process.argv.slice(2)).catch((e) => { console.error(e); process.exit(1); });
