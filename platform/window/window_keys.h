// The window's keyboard as the program's keys, the same as the terminal's.
// Pure: SDL's key events come in as values (the headers give
// their types; nothing of SDL is called), keys come out.
//
// Keys come from two sources. A key press gives the keys that are not
// characters (arrows, function keys, Enter, Escape, Backspace, Tab, Ctrl +
// letter, Alt + letter); typed characters come from the desktop's text
// input, so a French keyboard gives é, è, à, ç, ù and the digits as its keys
// show them. Alt + letter goes by the key's place (the scan code of the
// QWERTY letter there), so that the hot keys stand where the menus' help
// says, whatever the layout.
#pragma once

#include <SDL_keyboard.h>

#include <string>
#include <string_view>

#include "platform/key.h"

namespace kamix {

struct KeyPress {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // the key's place
    SDL_Keycode keycode = SDLK_UNKNOWN;            // what the layout prints on it
    uint16_t mod = KMOD_NONE;
};

class WindowKeys {
public:
    struct Result {
        Key key;                        // no key when the press gives none
        bool toggleFullScreen = false;  // Alt + Enter, or F11 alone
    };

    // A key pressed (or repeating).
    Result Press(const KeyPress& press);
    // Text the desktop typed (UTF-8): the characters of the keys, one a
    // key, as their code page 437 bytes; a character the code page lacks, or shows as a control
    // symbol, is dropped. Text that follows a press that gave a key with Ctrl
    // or Alt is the same press's and is dropped.
    std::string Text(std::string_view utf8);

private:
    bool textIsPress_ = false;
};

}  // namespace kamix
