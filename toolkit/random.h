// The program's pseudo-random numbers: uniform in [0, 1), seeded from the
// clock (seconds since midnight with their fraction), as random practice and
// the choice of praise and tune use them.
#pragma once

#include "toolkit/ui.h"

namespace kamix {

// Seeds the generator from the clock.
void Randomize(Ui& ui);

// The next number, uniform in [0, 1).
double Rnd(Ui& ui);

// floor(n * Rnd): a whole number in 0 .. n - 1.
int RandomBelow(Ui& ui, int n);

}  // namespace kamix
