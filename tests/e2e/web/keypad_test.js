// The touch keypad's two faces, in Debian's chromium with touch emulation:
// the program says what its entry field asks, and the keypad shows the
// letters at the name prompt without a touch on "ABC", the digits at the
// menus and at a sum, the calculator's keys while it calculates; "ABC" and
// "123" still switch by hand. A finger alone types the name, with an
// accent, answers the sum and makes a calculation.
// Usage: node keypad_test.js SITE-DIR
'use strict';

const {
  RunSiteTest, ExitWith, ConsoleFont, WaitForText, WaitFor, OpenFirstExercise,
} = require('./browser.js');
const { Tap, TapKey, TapText, SmallKeys } = require('./touch.js');

// The face of this id alone is shown.
function Shown(face) {
  return `['clavier', 'lettres', 'calcul'].every((id) =>
      (document.getElementById(id).offsetParent !== null) === (id === '${face}'))`;
}
const kLettersShown = Shown('lettres'), kDigitsShown = Shown('clavier'), kCalculatorShown = Shown('calcul');

async function ExpectKeysLargeEnough(browser, face) {
  const small = await SmallKeys(browser);
  if (small.length) throw new Error(`${face}: keys smaller than 48 CSS pixels: ${small.join(', ')}`);
}

async function Main(site) {
  return RunSiteTest(site, 'index.html', async (browser, server) => {
    const font = ConsoleFont();
    await browser.Send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    await browser.Go(server.url);
    await WaitForText(browser, font, 'As-tu déjà travaillé avec moi');
    await Tap(browser, 'main', 'top-left');  // beside the screen: it clicks nothing
    await WaitFor(browser, kDigitsShown, 'a question of buttons: the digits are not shown');
    await TapKey(browser, 'Entrée');  // "Non", the first time

    await WaitForText(browser, font, 'cris ton pr');
    await WaitFor(browser, kLettersShown, 'the name prompt: the letters are not shown');
    await ExpectKeysLargeEnough(browser, 'the letters');
    for (const letter of ['z', 'o', 'é']) await TapKey(browser, letter);
    await WaitForText(browser, font, 'Ton prénom :   zoé');
    await TapKey(browser, 'Entrée');
    console.log('the name prompt shows the letters; a name typed by finger');

    await WaitForText(browser, font, 'Quitter');
    await WaitFor(browser, kDigitsShown, 'the main menu: the digits are not shown');
    await ExpectKeysLargeEnough(browser, 'the digits');
    await OpenFirstExercise(browser, font, () => TapKey(browser, 'Entrée'));
    await WaitFor(browser, kDigitsShown, 'a calculation: the digits are not shown');
    await TapKey(browser, 'ABC');
    await WaitFor(browser, kLettersShown, '"ABC" does not show the letters');
    await TapKey(browser, '123');
    await WaitFor(browser, kDigitsShown, '"123" does not show the digits');
    await TapKey(browser, '2');
    await TapKey(browser, 'Entrée');
    await WaitForText(browser, font, 'pour continuer');
    console.log('a calculation shows the digits; ABC and 123 switch by hand');

    await TapKey(browser, 'Entrée');
    await WaitForText(browser, font, 'Que veux-tu faire');
    for (const key of ['←', '←', 'Entrée']) await TapKey(browser, key);  // "Arrêter"
    await TapText(browser, await WaitForText(browser, font, 'LA CALCULATRICE'), 'LA CALCULATRICE');
    await TapText(browser, await WaitForText(browser, font, 'Libre usage'), 'Libre usage');
    await WaitForText(browser, font, 'Appuie sur ESC');
    await WaitFor(browser, kCalculatorShown, 'the calculator: its keys are not shown');
    await ExpectKeysLargeEnough(browser, 'the calculator');
    for (const key of ['1', '2', '+', '3', '×', '(', '2', '−', '1', ')', '=']) await TapKey(browser, key);
    await WaitForText(browser, font, '12+3x(2-1)=');
    await WaitFor(browser, kDigitsShown, 'the wait after a calculation: the digits are not shown');
    console.log('the calculator shows its keys; a calculation typed by finger');
  });
}

ExitWith(Main(process.argv[2]));
