#include "toolkit/random.h"

#include <cmath>

namespace kamix {

void Randomize(Ui& ui) {
    // Milliseconds since midnight: a new seed every time the clock ticks.
    ui.Random.seed(
        static_cast<std::mt19937::result_type>(std::llround(ui.platform.Clock() * 1000)));
}

double Rnd(Ui& ui) {
    // Single precision, as the numbers were; 24 random bits give [0, 1) exactly.
    return static_cast<double>(ui.Random() >> 8) / 16777216.0;
}

int RandomBelow(Ui& ui, int n) {
    return static_cast<int>(std::floor(n * Rnd(ui)));
}

}  // namespace kamix
