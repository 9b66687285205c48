// The headless backend for tests and tools: the screen stays in memory and
// can be read back, keys and mouse events come from a script, the clock is
// virtual and jumps to the wait's deadline or to the script's next event,
// so two idle minutes take no real time. The speaker and the printer record
// what they were asked to do. A test-support target: it never ships.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace kamix {

class HeadlessMouse : public MouseDriver {
public:
    bool present = true;
    int16_t h = 0, v = 0;         // pointer position in pixels
    int16_t held = 0;             // buttons held
    int16_t pendingReleases = 0;  // left-button releases since the last read
    int16_t releaseH = 0, releaseV = 0;
    bool visible = false;
    std::vector<std::string> calls;  // the driver functions called, in order

    Status Reset() override;
    void Show() override;
    void Hide() override;
    Position ReadPosition() override;
    void MoveTo(int h, int v) override;
    Release ReadRelease(int button) override;
    void SetTextPointer(uint16_t screenMask, uint16_t pointerMask) override;
};

class RecordingSpeaker : public Speaker {
public:
    struct Sound {
        enum Kind { kBeep, kTone, kTune } kind;
        double hz = 0, seconds = 0;
        std::string tune;
    };
    std::vector<Sound> sounds;

    // The read-aloud voice: the texts it was asked to say, in order (UTF-8),
    // and whether it speaks now: from a Say to a Hush, or to a sound, which
    // stops it as on a real speaker. With `voice` false the machine has no
    // voice and Say refuses.
    bool voice = true;
    std::vector<std::string> said;
    int hushes = 0;  // the Hush calls that stopped the voice
    bool speaking = false;
    // How long each text takes to say, on `clock` (the platform's virtual
    // clock, in seconds); 0: it is said at once.
    double secondsPerText = 0;
    std::function<double()> clock = [] { return 0.0; };

    void Beep() override { Add({Sound::kBeep, 0, 0, {}}); }
    void Tone(double hz, double seconds) override { Add({Sound::kTone, hz, seconds, {}}); }
    bool Play(std::string_view mml) override;
    int Count(Sound::Kind kind) const;
    bool Say(std::string_view utf8) override;
    void Hush() override;
    double SecondsToSay() override;

private:
    void Add(Sound sound) {
        speaking = false;
        sounds.push_back(std::move(sound));
    }
    double saidUntil_ = 0;  // on `clock`, the end of the text said last
};

class RecordingPrinter : public Printer {
public:
    bool ready = true;                                 // false: every line fails
    std::vector<std::string> lines;                    // code page 437, as printed
    std::vector<std::vector<std::string>> hardCopies;  // 25 rows each
    int jobs = 0;
    std::string destination;  // as handed over at start-up

    bool PrintLine(std::string_view line) override;
    void HardCopy(const TextScreen& screen) override;
    void EndJob() override { ++jobs; }
    bool SetDestination(std::string_view name) override {
        destination = name;
        return true;
    }
};

class HeadlessPlatform : public Platform {
public:
    // The program's files live in `dir`; the clock starts at `startClock`
    // seconds after midnight of 12-30-2026.
    explicit HeadlessPlatform(std::filesystem::path dir, double startClock = 9 * 3600.0);
    // The program's files are those of `files`, whatever store keeps them.
    explicit HeadlessPlatform(FileStore files, double startClock = 9 * 3600.0);

    // The script. Each call appends a step; the program consumes them in order.
    // A key arrives while the program waits: it becomes readable one tick
    // into the program's next WaitForEvent(), one key per wait, so keys are
    // typed into the wait that follows, not swallowed by a discard of waiting
    // keys. A wait with nothing scripted for it sleeps to its deadline or to
    // the end of the idle step at the head of the script.
    HeadlessPlatform& Type(std::string_view cp437);      // one key per byte
    HeadlessPlatform& Press(Key key);                    // one key, e.g. Key::Scan(scan::kDown)
    HeadlessPlatform& Idle(double seconds);              // no input for this long
    HeadlessPlatform& Then(std::function<void()> step);  // runs when reached
    HeadlessPlatform& Point(int row, int col);           // the pointer moves onto a cell
    HeadlessPlatform& Click(int row, int col, int releases = 1);  // left-button releases there
    bool ScriptDone() const { return script_.empty(); }

    // Thrown by ReadKey when the program asks for a key after the end of the
    // script: a test's way to stop the program where it stands.
    struct ScriptEnd {};

    // What the program showed.
    std::string Row(int row) const { return screen_.RowUtf8(row); }
    std::string Text() const;
    uint8_t Attr(int row, int col) const { return CellAttr(screen_.At(row, col)); }
    uint8_t Char(int row, int col) const { return CellChar(screen_.At(row, col)); }
    int Presents() const { return presents_; }
    long Waits() const { return waits_; }
    // Ticks the waits slept in all: how long the program waited.
    long TicksWaited() const { return ticksWaited_; }

    void SetDate(int year, int month, int day);

    // The program is asked to end, as by a signal or a closed window; the
    // next wait sees it.
    void RequestEnd(int status) { endStatus_ = status; }
    std::optional<int> EndRequested() override { return endStatus_; }

    // The program is warned that it may be gone soon, as by a browser's
    // page hidden; the next wait sees it.
    void RequestSave() { saveRequested_ = true; }
    bool TakeSaveRequest() override { return std::exchange(saveRequested_, false); }

    // The computer's name: "POSTE-1" unless a test names it.
    std::string computerName = "POSTE-1";
    std::string ComputerName() override { return computerName; }

    void Present() override { ++presents_; }
    Key ReadKey() override;
    double Clock() override;
    LocalTime Now() override;
    void WaitForEvent(double seconds) override;
    MouseDriver& Mouse() override {
        Advance();
        return mouse;
    }
    Speaker& Sound() override { return speaker; }
    Printer& Print() override { return printer; }

    HeadlessMouse mouse;
    RecordingSpeaker speaker;
    RecordingPrinter printer;
    // What the entry fields asked, one entry a change, in order (Asked()
    // is the one in force).
    std::vector<TextAsked> textAsked;

protected:
    void TextAskedChanged(TextAsked asked) override { textAsked.push_back(asked); }

private:
    struct KeyStep {
        Key key;
    };
    struct IdleStep {
        double seconds;
        long untilTick = -1;
    };
    struct CallStep {
        std::function<void()> fn;
    };
    struct PointStep {
        int row, col;
    };
    struct ClickStep {
        int row, col, releases;
    };
    using Step = std::variant<KeyStep, IdleStep, CallStep, PointStep, ClickStep>;

    // Runs the steps at the head of the script that need no key read: calls,
    // mouse events and elapsed idle periods. True when it ran any.
    bool Advance();

    std::deque<Step> script_;
    bool keyArrived_ = false;  // a wait has passed since the last key was read
    long tick_ = 0;            // ticks since midnight of the start day
    int year_ = 2026, month_ = 12, day_ = 30;
    int presents_ = 0;
    long waits_ = 0;
    long ticksWaited_ = 0;
    std::optional<int> endStatus_;
    bool saveRequested_ = false;
};

}  // namespace kamix
