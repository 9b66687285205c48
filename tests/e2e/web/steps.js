// Steps that several browser tests take on the pupils' page.
'use strict';

const { Sleep, WaitForText } = require('./browser.js');
const { Type, Press } = require('./keys.js');

function Fail(why) {
  throw new Error(why);
}

// Waits (at most `seconds`) until `expression` is true in the page.
async function WaitFor(page, expression, what, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await Sleep(100)) {
    if (await page.Eval(expression)) return;
  }
  Fail(what);
}

// From the main screen: CALCUL, chapter A, exercise 1 answered right (2),
// then "stop", back to the main screen.
async function AnswerFirstExercise(page, font) {
  await Press(page, 'Enter');
  await WaitForText(page, font, 'Retour');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'EXERCICES');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'quarante-six');
  await Type(page, '2');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'pour continuer');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'Que veux-tu faire');
  await Press(page, 'ArrowLeft', 'ArrowLeft', 'Enter');
  await WaitForText(page, font, 'LA CALCULATRICE');
}

module.exports = { Fail, WaitFor, AnswerFirstExercise };
