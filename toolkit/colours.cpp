/*
 * Fills the first 50 slots of a ColourTable from one of two fixed arrays. A value's position in
 * its array is its slot number, so both arrays must keep the order of Slot.
 */
#include "toolkit/colours.h"

namespace kamix {
namespace {

// Colour / monochrome values of ColourTable 0..49.
constexpr int16_t kColourScheme[50] = {
    1, 15,                                        // 0, 1
    0, 3,  3,  15, 1,  15, 6,  15,                // 2..9 menu parameters
    9, 0,  0,  9,  7,  6,                         // 10..15
    1, 15, 1,  15, 0,  2,  0,  2,  0, 14, 0, 14,  // 16..27 dialogs
    0,                                            // 28 the dark background
    1, 0,  15, 0,  3,                             // 29..33 text panels
    0, 4,                                         // 34, 35
    1, 2,  3,  4,  5,  6,  7,                     // 36..42 ordinary colours
    9, 10, 11, 12, 13, 14, 15,                    // 43..49 bright colours
};
// Only 0, 7 and 15 occur here. Slot 36 turns black, 37..42 light grey and 43..49 white.
constexpr int16_t kMonochromeScheme[50] = {
    0, 15, 0, 15, 0, 15, 7, 15, 7,  15, 7,  0, 0, 7, 0, 15, 0, 7, 0,  7,  0,  7,  0,  7,  7,
    0, 7,  0, 0,  7, 0,  7, 0,  15, 0,  15, 0, 7, 7, 7, 7,  7, 7, 15, 15, 15, 15, 15, 15, 15,
};

}  // namespace

void ApplyColourScheme(ColourSlots& table, int16_t colourMode) {
    const int16_t* scheme = colourMode != 0 ? kColourScheme : kMonochromeScheme;
    // Slot 50 lies outside both arrays and keeps the value it had.
    for (size_t i = 0; i < 50; ++i) table.All()[i] = static_cast<Colour>(scheme[i]);
}

}  // namespace kamix
