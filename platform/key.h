// A key as the keyboard gives it to the program: no key, a character, or an
// extended key named by its scan code. Every backend turns its device's
// input into these; the waits, the menus, the entry field and the
// calculator act on them.
#pragma once

#include <cstdint>

namespace kamix {

// The scan codes of the extended keys the program knows.
namespace scan {
constexpr uint8_t kShiftTab = 15, kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77,
                  kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
// F1..F10 are kF1 .. kF1 + 9, and likewise with Shift, Ctrl and Alt.
constexpr uint8_t kF1 = 59, kF2 = 60, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
// Alt + a letter: kAltQ .. kAltM, the letters in the order of the keyboard's rows.
constexpr uint8_t kAltQ = 16, kAltM = 50;
// No key of a real keyboard gives it; the entry field deletes under the
// cursor with it.
constexpr uint8_t kNone = 0;
}  // namespace scan

// The characters of the control keys that the program's waits act on.
namespace key {
constexpr uint8_t kCtrlD = 4, kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
}  // namespace key

class Key {
public:
    // No key.
    constexpr Key() = default;
    // A character: a byte of code page 437, or a control character (Enter,
    // Escape, Backspace, Tab, Ctrl + a letter).
    static constexpr Key Char(uint8_t code) { return Key(Kind::kChar, code); }
    static constexpr Key Char(char code) { return Char(static_cast<uint8_t>(code)); }
    // An extended key, by its scan code (`scan::`).
    static constexpr Key Scan(uint8_t code) { return Key(Kind::kScan, code); }

    constexpr bool IsNone() const { return kind_ == Kind::kNone; }
    constexpr bool IsChar() const { return kind_ == Kind::kChar; }
    constexpr bool IsScan() const { return kind_ == Kind::kScan; }
    constexpr bool IsChar(uint8_t code) const { return IsChar() && code_ == code; }
    constexpr bool IsScan(uint8_t code) const { return IsScan() && code_ == code; }
    // The character's byte or the scan code; 0 for no key.
    constexpr uint8_t Code() const { return code_; }
    // The character as the screen and the strings of the program hold it.
    // Pre: IsChar().
    constexpr char AsChar() const { return static_cast<char>(code_); }

    friend constexpr bool operator==(Key, Key) = default;

private:
    enum class Kind : uint8_t { kNone, kChar, kScan };
    constexpr Key(Kind kind, uint8_t code) : kind_(kind), code_(code) {}
    Kind kind_ = Kind::kNone;
    uint8_t code_ = 0;
};

}  // namespace kamix
