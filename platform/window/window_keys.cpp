/*
 * Turns a key press into at most one key by trying tables and range tests in a fixed order, where
 * the first match wins, and turns typed UTF-8 into a string of key bytes. The two halves share one
 * flag: a press records whether Ctrl or left Alt was held without AltGr, and text is discarded
 * while that flag stands. Each press must therefore be handed over before the text it produced,
 * and that text before the next press.
 */
#include "platform/window/window_keys.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace kamix {
namespace {

// Keys that are extended keys whatever the modifiers.
struct ScanKey {
    SDL_Scancode scancode;
    uint8_t scan;
};
constexpr ScanKey kMovementKeys[] = {
    {SDL_SCANCODE_UP, scan::kUp},         {SDL_SCANCODE_DOWN, scan::kDown},
    {SDL_SCANCODE_LEFT, scan::kLeft},     {SDL_SCANCODE_RIGHT, scan::kRight},
    {SDL_SCANCODE_HOME, scan::kHome},     {SDL_SCANCODE_END, scan::kEnd},
    {SDL_SCANCODE_PAGEUP, scan::kPageUp}, {SDL_SCANCODE_PAGEDOWN, scan::kPageDown},
    {SDL_SCANCODE_INSERT, scan::kInsert}, {SDL_SCANCODE_DELETE, scan::kDelete},
};
// The keypad with Num Lock off; with it on, its digits come as text.
constexpr ScanKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_8, scan::kUp},     {SDL_SCANCODE_KP_2, scan::kDown},
    {SDL_SCANCODE_KP_4, scan::kLeft},   {SDL_SCANCODE_KP_6, scan::kRight},
    {SDL_SCANCODE_KP_7, scan::kHome},   {SDL_SCANCODE_KP_1, scan::kEnd},
    {SDL_SCANCODE_KP_9, scan::kPageUp}, {SDL_SCANCODE_KP_3, scan::kPageDown},
    {SDL_SCANCODE_KP_0, scan::kInsert}, {SDL_SCANCODE_KP_PERIOD, scan::kDelete},
};
// Alt + letter: the scan code of the letter key at that place, whatever the
// layout prints on it.
constexpr ScanKey kLetterPlaces[] = {
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50},
};
// Ordinary keys that are not characters.
struct ByteKey {
    SDL_Scancode scancode;
    char byte;
};
constexpr ByteKey kControlKeys[] = {
    {SDL_SCANCODE_RETURN, key::kEnter},  {SDL_SCANCODE_KP_ENTER, key::kEnter},
    {SDL_SCANCODE_ESCAPE, key::kEscape}, {SDL_SCANCODE_BACKSPACE, key::kBackspace},
    {SDL_SCANCODE_TAB, key::kTab},
};

// Serves both row types, since it needs only a `scancode` member. The result points into the table
// itself, or is null when no row matches.
template <typename Row, size_t N>
const Row* Find(const Row (&table)[N], SDL_Scancode scancode) {
    for (const Row& row : table) {
        if (row.scancode == scancode) return &row;
    }
    return nullptr;
}

// F1..F10 with the strongest modifier held: Alt, then Ctrl, then Shift.
std::optional<uint8_t> FunctionKey(const KeyPress& p, bool alt) {
    // F11 and F12 fall outside the range and give no value here.
    if (p.scancode < SDL_SCANCODE_F1 || p.scancode > SDL_SCANCODE_F10) return std::nullopt;
    const int n = p.scancode - SDL_SCANCODE_F1;
    const uint8_t base = alt                    ? scan::kAltF1
                         : (p.mod & KMOD_CTRL)  ? scan::kCtrlF1
                         : (p.mod & KMOD_SHIFT) ? scan::kShiftF1
                                                : scan::kF1;
    // Needs each modifier's ten scan codes to be consecutive: Shift + F3 has n = 2 and gives
    // kShiftF1 + 2.
    return static_cast<uint8_t>(base + n);
}

}  // namespace

WindowKeys::Result WindowKeys::Press(const KeyPress& p) {
    // AltGr (the right Alt of a French keyboard) types characters; only the
    // left Alt makes Alt + key.
    const bool altGr = (p.mod & (KMOD_RALT | KMOD_MODE)) != 0;
    const bool alt = (p.mod & KMOD_LALT) != 0 && !altGr;
    // AltGr cancels Ctrl too, so a character typed with both reported down still gets through
    // Text.
    const bool ctrl = (p.mod & KMOD_CTRL) != 0 && !altGr;
    // Set on every press, ahead of the early return, so a plain press clears what an earlier Ctrl
    // or Alt press left.
    textIsPress_ = alt || ctrl;
    Result r;
    const bool altEnter = (p.mod & KMOD_ALT) && (p.scancode == SDL_SCANCODE_RETURN ||
                                                 p.scancode == SDL_SCANCODE_KP_ENTER);
    const bool plainF11 =
        p.scancode == SDL_SCANCODE_F11 && (p.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0;
    // Returns before the tables, which would otherwise also give Enter for Alt + Enter.
    if (altEnter || plainF11) {
        r.toggleFullScreen = true;
        return r;
    }
    if (const ScanKey* k = Find(kMovementKeys, p.scancode)) {
        r.key = Key::Scan(k->scan);
    } else if (const ScanKey* pad = Find(kKeypadKeys, p.scancode); pad && !(p.mod & KMOD_NUM)) {
        r.key = Key::Scan(pad->scan);
    } else if (const auto f = FunctionKey(p, (p.mod & KMOD_ALT) != 0)) {
        // Either Alt counts for function keys, AltGr included, unlike the letters below.
        r.key = Key::Scan(*f);
    } else if (p.scancode == SDL_SCANCODE_TAB && (p.mod & KMOD_SHIFT)) {
        // Has to come before kControlKeys, whose Tab row ignores Shift.
        r.key = Key::Scan(scan::kShiftTab);
    } else if (const ByteKey* b = Find(kControlKeys, p.scancode)) {
        r.key = Key::Char(b->byte);
    } else if (const ScanKey* place = Find(kLetterPlaces, p.scancode); place && alt) {
        // Tried before Ctrl, so left Alt + Ctrl + letter gives the Alt key.
        r.key = Key::Scan(place->scan);
    } else if (ctrl && p.keycode >= SDLK_a && p.keycode <= SDLK_z) {
        // Goes by the printed letter, not the place: Ctrl + C gives 3, Ctrl + Z 26.
        r.key = Key::Char(static_cast<uint8_t>(p.keycode - SDLK_a + 1));
    }
    return r;
}

std::string WindowKeys::Text(std::string_view utf8) {
    std::string keys;
    if (textIsPress_) return keys;
    while (!utf8.empty()) {
        char32_t cp = 0;
        size_t used = DecodeUtf8(utf8, cp);
        if (used == 0) break;  // cut short: SDL sends whole characters
        utf8.remove_prefix(used);
        const int byte = Cp437KeyFromCodePoint(cp);
        // A negative result fails the first test as well. Where char is signed, bytes from 0x80 up
        // are stored as negative values.
        if (byte >= 0x20 && byte != 0x7F) keys += static_cast<char>(byte);
    }
    return keys;
}

}  // namespace kamix
