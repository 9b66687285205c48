// The browser's version end to end, in Debian's chromium: the site loaded
// from a server on the loopback address; the launcher's title, then the
// tutor; a name typed with an accent on a French keyboard, CALC01's first
// exercise answered, the program quit; the page reloaded finds the pupil
// again (the class folder is the browser's storage), with the results file
// of the desktop's format; then the server stopped and the page loaded
// again from the service worker's cache, offline, where a finger alone
// answers an exercise on the touch keypad.
// Usage: node browser_test.js SITE-DIR
'use strict';

const {
  RunSiteTest, ExitWith, ConsoleFont, WaitForText, WaitFor, OpenFirstExercise,
} = require('./browser.js');
const { Type, Press } = require('./keys.js');
const { Tap, TapKey, SmallKeys } = require('./touch.js');
const { AnswerFirstExercise } = require('./steps.js');

function Fail(why) {
  throw new Error(why);
}

async function Main(site) {
  return RunSiteTest(site, 'index.html', async (browser, server) => {
    const font = ConsoleFont();
    // Another web application of the school's server, on the same origin,
    // has a cache of its own before KAMIX is first opened.
    await browser.Go(server.url + 'manifest.webmanifest');
    await browser.Eval("caches.open('autre-appli').then(() => true)");
    await browser.Go(server.url);
    await WaitForText(browser, font, 'Chargement en cours');
    console.log('the launcher\'s title screen');
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    await Press(browser, 'Enter');  // "Non", the first time
    await WaitForText(browser, font, 'cris ton pr');
    await Type(browser, 'Zoé');
    await WaitForText(browser, font, 'Ton prénom :   Zoé');
    await Press(browser, 'Enter');
    await WaitForText(browser, font, 'Quitter');
    console.log('a name typed with an accent, on an AZERTY keyboard');

    await AnswerFirstExercise(browser, font);
    console.log('CALC01 #1 answered');
    await Press(browser, 'Escape');
    await WaitForText(browser, font, 'Veux-tu vraiment quitter');
    await Press(browser, 'Enter');
    await WaitFor(browser, 'document.body.dataset.state === "ended"', 'the program did not end');
    console.log('quit');

    await browser.Go(server.url);
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    await Press(browser, 'ArrowLeft', 'Enter');  // "Oui"
    const chooser = await WaitForText(browser, font, 'ZOE');
    if (!chooser.some((row) => row.includes('ZOE'))) Fail(`the pupil is not listed:\n${chooser.join('\n')}`);
    const results = await browser.Eval(
      'new TextDecoder().decode(Module.FS.readFile("/classe/ZOE.BIL"))');
    const numbers = results.split('\r\n').filter((line) => line !== '');
    if (numbers.length !== 510 || !numbers.every((n) => /^ ?-?\d+ ?$/.test(n))) {
      Fail(`ZOE.BIL is not a results file of 510 numbers:\n${results.slice(0, 200)}`);
    }
    console.log('reloaded: the pupil is listed, the results file kept');
    // The page asks for the code and the course at once; the program's
    // own requests must take those answers, not fetch the files again.
    const fetched = await browser.Eval(`performance.getEntriesByType('resource')
      .map((e) => e.name.replace(/.*\\//, '')).filter((n) => /^kamix\\.(wasm|data)$/.test(n)).sort()`);
    if (fetched.join() !== 'kamix.data,kamix.wasm') Fail(`the program's files fetched: ${fetched.join(', ')}`);
    console.log('the code and the course fetched once each');

    await WaitFor(browser, 'navigator.serviceWorker.controller !== null',
                  'no service worker controls the page');
    if (!await browser.Eval("caches.has('autre-appli')")) Fail('the service worker removed another application\'s cache');
    await server.close();
    await browser.Go(server.url);
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    console.log('the server gone: the page loads from the cache and runs');

    // A finger: the first touch brings the keypad; its keys alone answer.
    if (await browser.Eval('document.getElementById("clavier").offsetParent !== null')) {
      Fail('the keypad shows before any touch, with a mouse');
    }
    await browser.Send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    await Tap(browser, 'main', 'top-left');  // beside the screen: it clicks nothing
    await WaitFor(browser, 'document.getElementById("clavier").offsetParent !== null',
                  'no keypad after a touch');
    const small = await SmallKeys(browser);
    if (small.length) Fail(`keypad keys smaller than 48 CSS pixels: ${small.join(', ')}`);
    await TapKey(browser, '←');
    await TapKey(browser, 'Entrée');  // "Oui": worked here before
    await WaitForText(browser, font, 'Ton prénom y est-il');
    await TapKey(browser, 'Entrée');  // "Oui": it is on the list
    await WaitForText(browser, font, 'la lettre color');
    await TapKey(browser, 'Entrée');  // the first name, the last to work here
    await WaitForText(browser, font, 'LA CALCULATRICE');
    await OpenFirstExercise(browser, font, () => TapKey(browser, 'Entrée'));
    await TapKey(browser, '2');
    await TapKey(browser, 'Entrée');
    await WaitForText(browser, font, 'pour continuer');
    console.log('an exercise answered with the keypad alone');
  });
}

ExitWith(Main(process.argv[2]));
