// The toolkit's state: what every screen and every wait of the program
// shares, under the names they are known by. main/ owns one and hands it to
// whatever draws or waits; through it they reach the platform.
//
// The widgets keep nothing here between calls: each takes a typed request
// (MenuRequest, DialogRequest, EntryFieldRequest, ...) and returns its
// result. Tables are indexed from 0 with the bounds listed; flags hold -1
// (true) or 0 (false).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/flag.h"
#include "platform/platform.h"
#include "toolkit/colours.h"
#include "toolkit/idle.h"

namespace kamix {

// A saved screen: the 2000 cells in screen order, word 2001 unused.
using SavedScreen = std::array<Cell, kCells + 1>;

// The printer-error dialog's wording (three message lines, the retry and the
// give-up button), taken from the text bank at start-up.
struct PrinterErrorWording {
    std::array<std::string, 3> messages{};
    std::string retry, giveUp;
};

// The saved screens, each keeping the screen under what is drawn over it
// until that goes away. A dialog or a panel keeps its own for as long as it
// shows; menus opened one from another keep theirs one slot further each,
// so that leaving one restores the screen of the one before.
enum class ScreenSlot : uint8_t {
    kDialog = 0,
    kFirstMenu = 1,   // the main menu, the results menu, the pupil's notices
    kSecondMenu = 2,  // a subject menu, the options menu
    kThirdMenu = 3,   // the exercise menu; then the dialog over its exercise
    kFourth = 4,
    kFifth = 5,
};

struct Ui {
    explicit Ui(Platform& p) : platform(p) {}
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Platform& platform;
    TextScreen& Screen() { return platform.Screen(); }

    ColourSlots ColourTable;
    std::array<SavedScreen, 6> ScreenStore{};
    std::string ClickMap = std::string(kCells, ' ');
    std::array<int16_t, 6> MouseState{};

    // Switches the screens and the waits read.
    int16_t ColourMode = kTrue;
    int16_t MouseOn = kFalse;
    int16_t MusicOn = kFalse;
    int16_t MusicSaved = kFalse;
    bool PrinterOn = false;  // the printer log; a printing step given up turns it off

    // The idle protocol.
    int16_t IdleDelay1 = 120;
    int16_t IdleDelay2 = 3;
    bool IdleFlag = false;
    IdleTimer Idle;
    // Set while whatever runs was begun by the idle protocol alone (the pupil
    // chosen by nobody): the real key or click that ends the idle state then
    // throws IdleStateEnded (toolkit/endings.h) instead of counting as input.
    bool IdleEndsByThrow = false;

    std::mt19937 Random{0};

    // Keeps the work finished so far where the next run finds it, the
    // program going on where it stands: called by the waits when the
    // platform warns that the program may be gone soon. Set by main/.
    std::function<void()> KeepWork;
    PrinterErrorWording PrinterError;
};

}  // namespace kamix
