// What the backend asks of the page (web/kamix-page.js holds the other
// side; platform/web/page_library.js the functions themselves): the events
// it has queued, the canvas to draw on, and a sleep that gives the page
// back to the browser until an event or a deadline.
#pragma once

#include <cstdint>

namespace kamix {

// One event of the page, as the page queued it.
struct PageEvent {
    // kKeepWork: the page was hidden or is being closed, and may be frozen
    // or killed soon after.
    enum Kind : int32_t { kNone = 0, kKeyDown = 1, kMouse = 2, kEnd = 3, kKeepWork = 4 };
    int32_t kind = kNone;
    // kKeyDown: the key's place (a USB usage, as SDL's scan codes are), the
    // ASCII letter or digit its layout prints on it (0 for none), SDL's
    // modifier bits, and the character it types (UTF-8, empty for none).
    int32_t scancode = 0, keycode = 0, mod = 0;
    // kMouse: what happened (MouseReport::Kind), the button, the cell.
    int32_t mouseKind = 0, button = 0, col = 1, row = 1;
    char text[8] = {};
};

extern "C" {
// Takes the oldest queued event into `event`; 0 when there is none.
int kamix_page_next_event(PageEvent* event);
// Copies the stretch x, y, w x h of the 640 x 400 RGBA image at `pixels`
// to the canvas.
void kamix_page_draw(const uint32_t* pixels, int x, int y, int w, int h);
// Gives the page back to the browser for up to `ms` milliseconds (none when
// negative), or until the page queues an event when `wakeOnEvent`; first
// the class folder's changes go to the browser's storage, and the sleep
// ends only when the storage has them.
void kamix_page_sleep(double ms, int wakeOnEvent);
// What the pupil is asked to type now (TextAsked: 0 nothing, 1 digits, 2
// letters): the touch keypad shows the keys for it.
void kamix_page_text_asked(int asked);
// The program has ended, with this status.
void kamix_page_ended(int status);
}

}  // namespace kamix
