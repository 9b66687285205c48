// A platform in memory, for drawing a page with the program's own code and
// no terminal: no key ever comes, the clock stands still, there is no
// mouse, and the speaker and the printer stay silent. The first time the
// drawing waits for the pupil, the screen holds the page as the pupil first
// sees it; the wait then throws PageShown, which ends the drawing.
#pragma once

#include "platform/platform.h"

namespace kamix::preview {

class MemoryPlatform : public Platform {
public:
    struct PageShown {};

    explicit MemoryPlatform(FileStore files) : Platform(std::move(files)) {}

    void Present() override {}
    Key ReadKey() override { return {}; }
    double Clock() override { return kNineOClock; }
    LocalTime Now() override { return {}; }
    [[noreturn]] void WaitForEvent(double) override { throw PageShown{}; }
    MouseDriver& Mouse() override { return mouse_; }
    Speaker& Sound() override { return speaker_; }
    Printer& Print() override { return printer_; }

private:
    static constexpr double kNineOClock = 9 * 3600.0;

    class NoMouse : public MouseDriver {
    public:
        Status Reset() override { return {}; }
        void Show() override {}
        void Hide() override {}
        Position ReadPosition() override { return {}; }
        void MoveTo(int, int) override {}
        Release ReadRelease(int) override { return {}; }
        void SetTextPointer(uint16_t, uint16_t) override {}
    };
    class Silence : public Speaker {
    public:
        void Beep() override {}
        void Tone(double, double) override {}
        bool Play(std::string_view) override { return true; }
    };
    class NoPrinter : public Printer {
    public:
        bool PrintLine(std::string_view) override { return false; }
        void HardCopy(const TextScreen&) override {}
        void EndJob() override {}
    };

    NoMouse mouse_;
    Silence speaker_;
    NoPrinter printer_;
};

}  // namespace kamix::preview
