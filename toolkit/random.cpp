#include "toolkit/random.h"

#include <cmath>

namespace kamix {

void Randomize(Globals& g) {
    // Milliseconds since midnight: a new seed every time the clock ticks.
    g.Random.seed(static_cast<std::mt19937::result_type>(std::llround(g.platform.Clock() * 1000)));
}

double Rnd(Globals& g) {
    return std::generate_canonical<float, 24>(g.Random);
}

int RandomBelow(Globals& g, int n) {
    const int k = static_cast<int>(std::floor(n * Rnd(g)));
    return k < n ? k : n - 1;  // a float of 1 - 2^-24 times n may round up to n
}

}  // namespace kamix
