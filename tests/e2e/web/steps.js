// Steps that several browser tests take on the pupils' page.
'use strict';

const { WaitForText, OpenFirstExercise } = require('./browser.js');
const { Type, Press } = require('./keys.js');

function Fail(why) {
  throw new Error(why);
}

// From the main screen: CALCUL, chapter A, exercise 1 answered right (2),
// then "stop", back to the main screen.
async function AnswerFirstExercise(page, font) {
  await OpenFirstExercise(page, font, () => Press(page, 'Enter'));
  await Type(page, '2');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'pour continuer');
  await Press(page, 'Enter');
  await WaitForText(page, font, 'Que veux-tu faire');
  await Press(page, 'ArrowLeft', 'ArrowLeft', 'Enter');
  await WaitForText(page, font, 'LA CALCULATRICE');
}

module.exports = { Fail, AnswerFirstExercise };
