#include "toolkit/random.h"

#include <cmath>

namespace kamix {

void Randomize(Globals& g) {
    // Milliseconds since midnight: a new seed every time the clock ticks.
    g.Random.seed(static_cast<std::mt19937::result_type>(std::llround(g.platform.Clock() * 1000)));
}

double Rnd(Globals& g) {
    // Single precision, as the numbers were; 24 random bits give [0, 1) exactly.
    return static_cast<double>(g.Random() >> 8) / 16777216.0;
}

int RandomBelow(Globals& g, int n) {
    return static_cast<int>(std::floor(n * Rnd(g)));
}

}  // namespace kamix
