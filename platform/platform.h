// The one interface through which the program reaches the machine: the text
// screen, the keyboard, the clock, the mouse driver, the speaker, the
// printer, the files of its directory and the start of another program.
// Backends: the terminal (ncursesw) and the window (SDL2) for real runs
// (platform/open_platform.h chooses), headless for tests (platform/headless,
// a test-support target that never ships).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/key.h"
#include "platform/text_screen.h"

namespace kamix {

// The clock advances in ticks of 65536 / 1193182 s, about 18.2 a second:
// the waits and the timed answers count in them.
constexpr double kClockTick = 65536.0 / 1193182.0;
constexpr double kSecondsPerDay = 86400.0;

// The mouse: its pointer and its buttons, in pixels of 8 x 8 to a text
// cell (the cell of column c and row r begins at h = 8 (c - 1), v = 8 (r - 1)).
// Buttons are numbered 0 (left), 1 (right) and 2 (middle).
class MouseDriver {
public:
    virtual ~MouseDriver() = default;
    struct Status {
        bool present = false;  // false: no mouse to use
        int16_t buttons = 0;   // how many buttons it has
    };
    struct Position {
        int16_t buttons = 0;  // buttons held, bit 0 the left one
        int16_t h = 0, v = 0;
    };
    struct Release {
        int16_t buttons = 0;   // buttons held now
        int16_t count = 0;     // releases of the button since the last call
        int16_t h = 0, v = 0;  // where the last of them happened
    };
    // Starts afresh: the pointer hidden in the middle of the screen, with
    // its usual look, and no release counted. Says whether there is a mouse.
    virtual Status Reset() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Where the pointer is now, and the buttons held.
    virtual Position ReadPosition() = 0;
    // Puts the pointer on the cell that holds pixel (h, v), within the screen.
    virtual void MoveTo(int h, int v) = 0;
    // The releases of `button` since the last call for it, which starts its
    // count again.
    virtual Release ReadRelease(int button) = 0;
    // The pointer's look: the cell under it is shown as
    // (cell AND screenMask) XOR pointerMask, cells being character and
    // attribute as the screen holds them.
    virtual void SetTextPointer(uint16_t screenMask, uint16_t pointerMask) = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    // The alert sound (or the terminal's bell when there is no audio).
    virtual void Beep() = 0;
    // A plain tone, played to its end.
    virtual void Tone(double hz, double seconds) = 0;
    // A tune in the music macro language. Returns false, having played
    // nothing, when the string is not legal.
    virtual bool Play(std::string_view mml) = 0;

    // The read-aloud voice. Say speaks French text (UTF-8) after what is
    // sounding now and returns at once; false, with nothing said, when there
    // is no voice (no synthesizer, or no audio output). Hush stops what the
    // voice says or is about to say. A beep, a tone or a tune stops the
    // voice too: it answers something that happened since the voice began.
    virtual bool Say(std::string_view /*utf8*/) { return false; }
    virtual void Hush() {}
    // At least how many more seconds the voice goes on with what it was
    // given: 0 once it has said all of it, was hushed, or has nothing to
    // say. While the synthesizer is still making the words this is what is
    // made and not yet heard, and never 0, so a wait for the voice's end
    // asks again when that much has been heard.
    virtual double SecondsToSay() { return 0; }
};

class Printer {
public:
    virtual ~Printer() = default;
    // One line of code page 437 text and its line end. Returns false when no
    // printer is ready to take it.
    virtual bool PrintLine(std::string_view line) = 0;
    // The 25 rows of the screen as shown, without colours. It has no failure
    // path: with no printer ready nothing is printed.
    virtual void HardCopy(const TextScreen& screen) = 0;
    // The lines collected since the last call go out as one job.
    virtual void EndJob() = 0;
    // Where the jobs go (code page 437, the optional sixth value of the
    // settings file): "" the default print queue, a name ending in ".TXT" a
    // file of the program's directory, anything else a print queue. Returns
    // false for a name it refuses; every printing step then fails.
    virtual bool SetDestination(std::string_view /*name*/) { return true; }
};

// What the pupil is asked to type while a field waits, so that a device
// whose keyboard is drawn on its screen can offer the keys it needs: a
// number (a sum, a numbered choice), letters (a name, a lettered choice, a
// word), a calculation on the calculator (digits, signs and "="), or nothing
// typed (a menu, a dialog, a wait for a key).
enum class TextAsked : uint8_t { kNothing = 0, kDigits = 1, kLetters = 2, kCalculation = 3 };

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Platform {
public:
    explicit Platform(FileStore files) : files_(std::move(files)) {}
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    TextScreen& Screen() { return screen_; }
    const TextScreen& Screen() const { return screen_; }
    const FileStore& Files() const { return files_; }

    // Sends the screen's changes to the device. WaitForEvent() presents first,
    // so a program that waits has always shown what it drew.
    virtual void Present() = 0;

    // One non-blocking read of the keyboard: the oldest key waiting, or no
    // key.
    virtual Key ReadKey() = 0;

    // Seconds since midnight, advancing in clock ticks.
    virtual double Clock() = 0;
    virtual LocalTime Now() = 0;

    // Presents, then sleeps until input arrives (a key, a mouse report) or
    // the clock has advanced by `seconds`, whichever comes first; with
    // `seconds` at or below one tick, until the clock's next tick. Input
    // that arrived meanwhile waits to be read. Every wait of the program is
    // a loop over this call, with the wait's real deadline, so a program
    // that waits for nothing due wakes for nothing.
    virtual void WaitForEvent(double seconds) = 0;

    // Presents, then sleeps until the display can show the next frame of an
    // animation (about a sixtieth of a second on a real screen).
    virtual void WaitForFrame() { WaitForEvent(1.0 / 60); }

    // The computer's name as the network knows it (UTF-8, no control
    // characters): says on which computer of a room a pupil worked.
    virtual std::string ComputerName();

    // The toolkit's entry field and the calculator say what they ask while
    // they wait (TextAskedWhile). A backend with a keyboard of its own
    // ignores it; the browser's keypad shows the keys for it.
    void AskText(TextAsked asked) {
        if (asked == textAsked_) return;
        textAsked_ = asked;
        TextAskedChanged(asked);
    }
    TextAsked Asked() const { return textAsked_; }

    virtual MouseDriver& Mouse() = 0;
    virtual Speaker& Sound() = 0;
    virtual Printer& Print() = 0;

    // The program is asked to end from outside: a signal that ends it (SIGHUP, SIGTERM,
    // SIGINT sent from outside), its terminal gone, its window closed. The exit status it
    // should end with (128 + the signal; 0 for a window closed), or nothing.
    virtual std::optional<int> EndRequested() { return std::nullopt; }

    // The program may be gone soon without a word: a browser's page hidden
    // or being closed, which the browser may freeze or kill at any moment.
    // True once for each such warning; the program then keeps what an end
    // would keep, and goes on where it stands.
    virtual bool TakeSaveRequest() { return false; }

    // Lines for the teacher (UTF-8) that the program's entry writes on the
    // standard error once the device is closed and the terminal restored.
    void AddExitNote(std::string utf8) { exitNotes_.push_back(std::move(utf8)); }
    const std::vector<std::string>& ExitNotes() const { return exitNotes_; }

protected:
    // What is asked has changed (called once a change).
    virtual void TextAskedChanged(TextAsked /*asked*/) {}

    TextScreen screen_;

private:
    FileStore files_;
    TextAsked textAsked_ = TextAsked::kNothing;
    std::vector<std::string> exitNotes_;
};

// Tells the platform what is asked from its making to its end, however the
// wait that holds it ends (an answer, Escape, a time-out, the program asked
// to end), and then that nothing is: a touch keypad never keeps the keys of
// a question that is gone.
class TextAskedWhile {
public:
    TextAskedWhile(Platform& platform, TextAsked asked) : platform_(platform) {
        platform_.AskText(asked);
    }
    ~TextAskedWhile() { platform_.AskText(TextAsked::kNothing); }
    TextAskedWhile(const TextAskedWhile&) = delete;
    TextAskedWhile& operator=(const TextAskedWhile&) = delete;

private:
    Platform& platform_;
};

// "mm-dd-yyyy" and "hh:mm:ss".
std::string DateText(const LocalTime& t);
std::string TimeText(const LocalTime& t);

// Seconds elapsed on the seconds-since-midnight clock from `start` to `now`,
// measured across midnight.
double ElapsedSince(double start, double now);

}  // namespace kamix
