// Colours and colour slots. A colour is one of the 16 text-mode colours; a
// slot is a place of the ColourTable, which the colour scheme in force fills
// with a colour. They are distinct types, so a slot can never be passed where
// a colour is wanted: the screen primitives take colours, and callers look
// the colour up in the table (`ui.ColourTable[Slot::kWhite]`).
#pragma once

#include <array>
#include <cstdint>

#include "platform/text_screen.h"

namespace kamix {

enum class Colour : int16_t {
    kBlack,
    kBlue,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kLightGrey,
    kDarkGrey,
    kBrightBlue,
    kBrightGreen,
    kBrightCyan,
    kBrightRed,
    kBrightMagenta,
    kYellow,
    kWhite,
};

// The attribute of a colour pair: a background of 8..15 shows as its value - 8.
constexpr uint8_t Attribute(Colour fg, Colour bg) {
    return Attribute(static_cast<int>(fg), static_cast<int>(bg));
}

// The ColourTable's slots that the program reads. The colour scheme fills
// 0..49; slots 0, 1, 10..15, 34, 35 and 50 are never read.
enum class Slot : uint8_t {
    // The menu's colour parameters: every menu caller copies its own
    // colours into them (MenuRequest::colourSlots).
    kMenuFrameBg = 2,
    kMenuFrameFg,
    kMenuLineBg,
    kMenuLineFg,
    kMenuHighlightBg,
    kMenuHighlightFg,
    kMenuHotKeyBg,
    kMenuHotKeyFg,
    // Dialog boxes and their buttons.
    kDialogFrameBg = 16,
    kDialogFrameFg,
    kDialogBg,
    kDialogFg,
    kButtonFrameBg,
    kButtonFrameFg,
    kButtonBg,
    kButtonFg,
    kChosenButtonFrameBg,
    kChosenButtonFrameFg,
    kChosenButtonBg,
    kChosenButtonFg,
    // The common dark background; text panels on it.
    kDark = 28,
    kPanelFrameFg,
    kPanelBg,
    kPanelFg,
    kPanelMarkBg,
    kPanelMarkFg,
    // The seven ordinary colours by number (slot 35 + c holds colour c in the
    // colour scheme), then the seven bright ones (slot 34 + c).
    kBlue = 36,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kLightGrey,
    kBrightBlue,
    kBrightGreen,
    kBrightCyan,
    kBrightRed,
    kBrightMagenta,
    kYellow,
    kWhite,
};

// ColourTable: 51 colour slots.
class ColourSlots {
public:
    static constexpr int kSlots = 51;
    Colour operator[](Slot s) const { return colours_[static_cast<size_t>(s)]; }
    Colour& operator[](Slot s) { return colours_[static_cast<size_t>(s)]; }
    // The slots in table order, for the schemes and for tests.
    const std::array<Colour, kSlots>& All() const { return colours_; }
    std::array<Colour, kSlots>& All() { return colours_; }

private:
    std::array<Colour, kSlots> colours_{};
};

// The scheme selected by `colourMode` (a flag: the colour scheme when set,
// the monochrome one otherwise), written into slots 0..49.
void ApplyColourScheme(ColourSlots& table, int16_t colourMode);

}  // namespace kamix
