#include "platform/web/web_platform.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/wall_clock.h"
#include "platform/web/web_page.h"
#include "platform/web/web_speaker.h"
#include "platform/window/console_font.h"
#include "platform/window/screen_image.h"
#include "platform/window/window_keys.h"

namespace kamix {
namespace {

// An animation's frames come at most 60 a second, as in the window.
constexpr double kFramePeriod = 1.0 / 60;
// A font file is a few kilobytes.
constexpr size_t kLargestFont = 1 << 16;

// The palette as the canvas's image data holds it: bytes R, G, B, A in
// memory, so 0xAABBGGRR as a little-endian word.
std::array<uint32_t, 16> CanvasPalette() {
    std::array<uint32_t, 16> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        const uint32_t rgb = kVgaPalette[i];
        out[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return out;
}

class WebPlatform : public Platform {
public:
    WebPlatform(FileStore files, ConsoleFont font)
        : Platform(std::move(files)),
          font_(font),
          image_(font_, CanvasPalette()),
          mouse_(true, {}, [this] { Pump(); }),
          speaker_(OpenWebSpeaker()),
          printer_(OpenPrinter(Files())) {}

    void Present() override {
        ScreenCells shown = screen_.Cells();
        mouse_.DrawPointer(shown);
        ScreenLook look;
        look.blinkShows = BlinkShowsAt(SteadySeconds());
        if (screen_.CaretVisible()) {  // after a full field the caret may stand at column 81
            look.caretRow = std::clamp(screen_.CaretRow(), 1, kRows);
            look.caretCol = std::clamp(screen_.CaretCol(), 1, kCols);
        }
        blinking_ = look.caretRow != 0 || AnyBlinks(shown);
        for (const CellStretch& s : image_.Update(shown, look)) {
            kamix_page_draw(image_.Pixels(), (s.col - 1) * kCellWidth, (s.row - 1) * kCellHeight,
                            s.length * kCellWidth, kCellHeight);
        }
    }

    Key ReadKey() override {
        Pump();
        if (keys_.empty()) return {};
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }

    double Clock() override { return OnTick(ReadWallTime().sinceMidnight); }
    LocalTime Now() override { return LocalTimeOf(ReadWallTime().local); }

    void WaitForEvent(double seconds) override {
        Present();
        Pump();
        // A warning to keep the work ends the wait: the program's waits take
        // it as soon as they return.
        if (!keys_.empty() || ended_ || keepWork_) return;
        SleepUntil(ClockWaitDeadline(seconds), true);
    }

    void WaitForFrame() override {
        Present();
        frameDue_ = NextFrameDue(frameDue_, SteadySeconds(), kFramePeriod);
        SleepUntil(frameDue_, false);
    }

    MouseDriver& Mouse() override { return mouse_; }
    Speaker& Sound() override { return *speaker_; }
    Printer& Print() override { return *printer_; }

    // The page is being closed: the program saves and ends, as for a closed window.
    std::optional<int> EndRequested() override {
        if (ended_) return 0;
        return std::nullopt;
    }

    bool TakeSaveRequest() override { return std::exchange(keepWork_, false); }

protected:
    void TextAskedChanged(TextAsked asked) override {
        kamix_page_text_asked(static_cast<int>(asked));
    }

private:
    // Sleeps until `deadline` (steady seconds), the end of the page, or, with
    // `wakeOnInput`, a key, a report of the mouse or a warning to keep the
    // work; shows the blink phase as it changes.
    void SleepUntil(double deadline, bool wakeOnInput) {
        inputArrived_ = false;
        for (;;) {
            Pump();
            Present();
            if (ended_ || (wakeOnInput && (inputArrived_ || keepWork_))) return;
            const double now = SteadySeconds();
            if (now >= deadline) return;
            const double until = blinking_ ? std::min(deadline, NextBlinkChange(now)) : deadline;
            kamix_page_sleep(std::ceil((until - now) * 1000.0), wakeOnInput ? 1 : 0);
        }
    }

    void Pump() {
        PageEvent event;
        while (kamix_page_next_event(&event) != 0) Handle(event);
    }

    void Handle(const PageEvent& e) {
        switch (e.kind) {
            case PageEvent::kKeyDown: {
                const auto result = keyboard_.Press({static_cast<SDL_Scancode>(e.scancode),
                                                     static_cast<SDL_Keycode>(e.keycode),
                                                     static_cast<uint16_t>(e.mod)});
                if (!result.key.IsNone()) QueueKey(result.key);
                for (char c : keyboard_.Text(e.text)) QueueKey(Key::Char(c));
                break;
            }
            case PageEvent::kMouse: {
                MouseReport report;
                report.kind = static_cast<MouseReport::Kind>(e.mouseKind);
                report.button = e.button;
                report.col = std::clamp(static_cast<int>(e.col), 1, kCols);
                report.row = std::clamp(static_cast<int>(e.row), 1, kRows);
                mouse_.Apply(report);
                inputArrived_ = true;
                break;
            }
            case PageEvent::kEnd:
                ended_ = true;
                break;
            case PageEvent::kKeepWork:
                keepWork_ = true;
                break;
            default:
                break;
        }
    }

    void QueueKey(Key key) {
        keys_.push_back(key);
        inputArrived_ = true;
    }

    ConsoleFont font_;
    ScreenImage image_;
    TerminalMouse mouse_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<Printer> printer_;
    WindowKeys keyboard_;
    std::deque<Key> keys_;
    bool blinking_ = false;
    bool inputArrived_ = false;
    bool ended_ = false;
    bool keepWork_ = false;
    double frameDue_ = 0;
};

}  // namespace

std::unique_ptr<Platform> OpenWebPlatform(FileStore files, std::string* problem) {
    const std::filesystem::path fontPath = kWebFontPath;
    const FileRead fontFile =
        FileStore(fontPath.parent_path()).Read(fontPath.filename().string(), kLargestFont);
    std::optional<ConsoleFont> font;
    if (fontFile.ok()) font = ReadPsf1(fontFile.bytes);
    if (!font) {
        if (problem != nullptr)
            *problem = "La police de l'écran manque : KAMIX ne peut s'afficher.";
        return nullptr;
    }
    auto platform = std::make_unique<WebPlatform>(std::move(files), *font);
    platform->Present();
    return platform;
}

}  // namespace kamix
