// The window backend through SDL2's video and events, SDL2 loaded at the
// start (platform/sdl/sdl_library.h). The screen is drawn into a 640 x 400
// image, only the cells that changed (platform/window/screen_image.h), and
// those cells go to the window's surface enlarged by a whole factor. Every
// wait sleeps in SDL's event wait until an event or its deadline; blinking
// cells and the caret add their phase changes as deadlines, and only while
// something blinks.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/sdl/sdl_library.h"
#include "platform/terminal/restore.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/wall_clock.h"
#include "platform/window.h"
#include "platform/window/console_font.h"
#include "platform/window/screen_image.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

namespace kamix {
namespace {

// The window's title: the program's name, the launcher's and the main
// program's alike, so the hand-over shows one program.
constexpr const char* kTitle = "KAMIX";
// An animation's frames come at the display's rate, at most 60 a second.
constexpr int kMostFramesPerSecond = 60;
// Never longer than an hour a sleep, so that the milliseconds fit an int.
constexpr int kLongestSleepMs = 3600 * 1000;

// The mouse driver's button numbers of SDL's buttons.
int DriverButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The signals that ask the program to end (SIGHUP, SIGTERM, SIGINT), as in
// the terminal (platform/terminal/restore.h): their handler notes the signal
// and writes a byte to a pipe; a thread blocked on the pipe turns it into an
// event, which wakes the event wait. The thread sleeps until then.
class SignalWatcher {
public:
    explicit SignalWatcher(const SdlLibrary& sdl) {
        if (pipe2(fds_, O_CLOEXEC) != 0) return;
        fcntl(fds_[1], F_SETFL, O_NONBLOCK);  // the handler never blocks
        InstallTerminalSignals(fds_[1]);
        thread_ = std::thread([this, &sdl] { Watch(sdl); });
    }
    ~SignalWatcher() {
        if (!thread_.joinable()) return;
        stopping_ = true;
        [[maybe_unused]] const ssize_t n = ::write(fds_[1], "x", 1);
        thread_.join();
        RemoveTerminalSignals();
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

private:
    void Watch(const SdlLibrary& sdl) {
        for (;;) {
            char byte;
            const ssize_t n = ::read(fds_[0], &byte, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || stopping_) return;
            if (EndSignal() != 0) {
                SDL_Event event{};
                event.type = SDL_QUIT;
                sdl.SDL_PushEvent(&event);
            }
        }
    }

    int fds_[2] = {-1, -1};
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

class WindowPlatform : public Platform {
public:
    WindowPlatform(FileStore files, const SdlLibrary& sdl, SDL_Window* window, ConsoleFont font)
        : Platform(std::move(files)),
          sdl_(sdl),
          window_(window),
          font_(font),
          image_(font_, kVgaPalette),
          mouse_(true, {}, [this] { Pump(); }),
          signals_(sdl),
          speaker_(OpenSpeaker({})),
          printer_(OpenPrinter(Files())) {
        SDL_DisplayMode mode{};
        if (sdl_.SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
            framePeriod_ = 1.0 / std::min(mode.refresh_rate, kMostFramesPerSecond);
        }
    }

    ~WindowPlatform() override {
        speaker_.reset();  // its output closed before the video ends
        if (imageSurface_ != nullptr) sdl_.SDL_FreeSurface(imageSurface_);
        sdl_.SDL_DestroyWindow(window_);
        SdlQuitSubSystem(SDL_INIT_VIDEO);
        PrintTranscript();
    }

    void Present() override {
        if (!SurfaceReady()) return;
        ScreenCells shown = screen_.Cells();
        mouse_.DrawPointer(shown);
        ScreenLook look;
        look.blinkShows = BlinkShowsAt(SteadySeconds());
        if (screen_.CaretVisible()) {  // after a full field the caret may stand at column 81
            look.caretRow = std::clamp(screen_.CaretRow(), 1, kRows);
            look.caretCol = std::clamp(screen_.CaretCol(), 1, kCols);
        }
        blinking_ = look.caretRow != 0 || AnyBlinks(shown);
        const std::vector<CellStretch> drawn = image_.Update(shown, look);
        if (wholeWindow_) {
            ShowWholeImage();
        } else if (!drawn.empty()) {
            ShowStretches(drawn);
        } else if (exposed_) {
            sdl_.SDL_UpdateWindowSurface(window_);
        }
        exposed_ = false;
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
        if (!keys_.empty() || endRequested_) return;
        SleepUntil(SteadySeconds() + UntilClockShows(ReadWallTime().sinceMidnight, seconds), true);
    }

    void WaitForFrame() override {
        Present();
        const double now = SteadySeconds();
        frameDue_ = frameDue_ + framePeriod_ > now ? frameDue_ + framePeriod_ : now + framePeriod_;
        SleepUntil(frameDue_, false);
    }

    MouseDriver& Mouse() override { return mouse_; }
    Speaker& Sound() override { return *speaker_; }
    Printer& Print() override { return *printer_; }

    // A signal's request ends the program with 128 + the signal; a closed
    // window with 0.
    std::optional<int> EndRequested() override {
        if (EndSignal() != 0) return 128 + EndSignal();
        if (endRequested_) return 0;
        return std::nullopt;
    }

private:
    // Sleeps in SDL's event wait until `deadline` (steady seconds), an end
    // asked for, or, with `wakeOnInput`, a key or a report of the mouse;
    // shows the blink phase as it changes.
    void SleepUntil(double deadline, bool wakeOnInput) {
        inputArrived_ = false;
        for (;;) {
            Pump();
            Present();
            if (endRequested_ || (wakeOnInput && inputArrived_)) return;
            const double now = SteadySeconds();
            if (now >= deadline) return;
            const double until = blinking_ ? std::min(deadline, NextBlinkChange(now)) : deadline;
            // SDL counts whole milliseconds and may wake up to one early: one
            // more, so that a sleep ends past its time, not just before it.
            const int ms = static_cast<int>(
                std::clamp(std::ceil((until - now) * 1000.0) + 1, 1.0, double{kLongestSleepMs}));
            SDL_Event event;
            if (sdl_.SDL_WaitEventTimeout(&event, ms) == 1) Handle(event);
        }
    }

    void Pump() {
        SDL_Event event;
        while (sdl_.SDL_PollEvent(&event) == 1) Handle(event);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                endRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN: {
                const auto result =
                    keyboard_.Press({e.key.keysym.scancode, e.key.keysym.sym, e.key.keysym.mod});
                if (result.toggleFullScreen && !e.key.repeat) ToggleFullScreen();
                if (!result.key.IsNone()) QueueKey(result.key);
                break;
            }
            case SDL_TEXTINPUT:
                for (char c : keyboard_.Text(e.text.text)) QueueKey(Key::Char(c));
                break;
            case SDL_MOUSEMOTION:
                OnMouse(e.motion.x, e.motion.y, MouseReport::kMotion, 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (const int button = DriverButton(e.button.button); button >= 0) {
                    OnMouse(
                        e.button.x, e.button.y,
                        e.type == SDL_MOUSEBUTTONDOWN ? MouseReport::kPress : MouseReport::kRelease,
                        button);
                }
                break;
            default:
                break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_CLOSE:
                endRequested_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                surface_ = nullptr;  // SDL makes a new one of the new size
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                exposed_ = true;
                break;
            default:
                break;
        }
    }

    void QueueKey(Key key) {
        keys_.push_back(key);
        inputArrived_ = true;
    }

    // A report for the driver from a position in the window. Moves within
    // one cell are no report: the driver counts in cells.
    void OnMouse(int x, int y, MouseReport::Kind kind, int button) {
        const bool overCells = layout_.Contains(x, y);
        if (overCells != pointerHidden_) {
            sdl_.SDL_ShowCursor(overCells ? SDL_DISABLE : SDL_ENABLE);
            pointerHidden_ = overCells;
        }
        MouseReport report;
        report.kind = kind;
        report.button = button;
        report.col = std::clamp((x - layout_.x) / layout_.scale / kCellWidth + 1, 1, kCols);
        report.row = std::clamp((y - layout_.y) / layout_.scale / kCellHeight + 1, 1, kRows);
        const int cell = (report.row - 1) * kCols + report.col - 1;
        if (kind == MouseReport::kMotion && cell == mouseCell_) return;
        mouseCell_ = cell;
        mouse_.Apply(report);
        inputArrived_ = true;
    }

    void ToggleFullScreen() {
        const bool full = (sdl_.SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        sdl_.SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        surface_ = nullptr;
    }

    // The window's surface, fetched again after a change of size (when the
    // whole window is drawn again).
    bool SurfaceReady() {
        if (surface_ != nullptr) return true;
        surface_ = sdl_.SDL_GetWindowSurface(window_);
        if (surface_ == nullptr) return false;
        if (imageSurface_ == nullptr) {
            // The image's pixels as a surface, 0x00RRGGBB as the palette holds them.
            imageSurface_ = sdl_.SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(image_.Pixels()), kImageWidth, kImageHeight, 32,
                kImageWidth * 4, SDL_PIXELFORMAT_RGB888);
            if (imageSurface_ == nullptr) {
                surface_ = nullptr;
                return false;
            }
        }
        layout_ = LayoutFor(surface_->w, surface_->h);
        wholeWindow_ = true;
        return true;
    }

    SDL_Rect Scaled(const SDL_Rect& r) const {
        return {layout_.x + r.x * layout_.scale, layout_.y + r.y * layout_.scale,
                r.w * layout_.scale, r.h * layout_.scale};
    }

    void ShowWholeImage() {
        sdl_.SDL_FillRect(surface_, nullptr, sdl_.SDL_MapRGB(surface_->format, 0, 0, 0));
        SDL_Rect from{0, 0, kImageWidth, kImageHeight};
        SDL_Rect to = Scaled(from);
        sdl_.SDL_UpperBlitScaled(imageSurface_, &from, surface_, &to);
        sdl_.SDL_UpdateWindowSurface(window_);
        wholeWindow_ = false;
    }

    void ShowStretches(const std::vector<CellStretch>& drawn) {
        std::vector<SDL_Rect> rects;
        rects.reserve(drawn.size());
        for (const CellStretch& s : drawn) {
            SDL_Rect from{(s.col - 1) * kCellWidth, (s.row - 1) * kCellHeight,
                          s.length * kCellWidth, kCellHeight};
            SDL_Rect to = Scaled(from);
            sdl_.SDL_UpperBlitScaled(imageSurface_, &from, surface_, &to);
            rects.push_back(Scaled(from));
        }
        sdl_.SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

    // The program's last console lines (its error lines, its farewell) on
    // the standard error, where a desktop keeps them in its log once the
    // window is gone.
    void PrintTranscript() {
        for (const auto& line : screen_.TranscriptLines()) {
            if (line.text.empty()) continue;
            std::fprintf(stderr, "%s\n", Utf8FromCp437(line.text).c_str());
        }
    }

    const SdlLibrary& sdl_;
    SDL_Window* window_;
    ConsoleFont font_;
    ScreenImage image_;
    TerminalMouse mouse_;
    SignalWatcher signals_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<Printer> printer_;
    WindowKeys keyboard_;
    std::deque<Key> keys_;

    SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
    SDL_Surface* imageSurface_ = nullptr;
    WindowLayout layout_;
    bool wholeWindow_ = true;
    bool exposed_ = false;
    bool blinking_ = false;
    bool pointerHidden_ = false;
    int mouseCell_ = -1;
    bool inputArrived_ = false;
    bool endRequested_ = false;
    double framePeriod_ = 1.0 / kMostFramesPerSecond;
    double frameDue_ = 0;
};

}  // namespace

std::unique_ptr<Platform> OpenWindow(FileStore files, std::string* problem, bool* noDisplay) {
    auto fail = [&](const std::string& why, bool display) -> std::unique_ptr<Platform> {
        if (problem != nullptr) *problem = why;
        if (noDisplay != nullptr) *noDisplay = display;
        return nullptr;
    };
    const SdlLibrary* sdl = Sdl();
    if (sdl == nullptr) {
        return fail(
            "La bibliothèque SDL2 (paquet libsdl2-2.0-0) manque : la fenêtre ne peut "
            "être ouverte.",
            true);
    }
    // A desktop's display only (never the console's own graphics), and the
    // desktop's screen saver and compositor left to work.
    sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    sdl->SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl->SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SdlInitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("Aucun écran n'est joignable (") + sdl->SDL_GetError() +
                        ") : la fenêtre ne peut être ouverte.",
                    true);
    }
    // On X11 the window's surface is the display's own shared memory, not a
    // texture of a 3D driver: nothing of OpenGL is loaded, and no renderer
    // threads run. (Wayland has no such surface: SDL then draws it itself.)
    if (const char* driver = sdl->SDL_GetCurrentVideoDriver();
        driver != nullptr && std::string_view(driver) == "x11") {
        sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    auto font = LoadConsoleFont(kConsoleFontPath);
    if (!font) {
        SdlQuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("Je ne peux pas lire la police de l'écran ") + kConsoleFontPath +
                        " (paquet console-data).",
                    false);
    }
    SDL_Rect usable{0, 0, kImageWidth, kImageHeight};
    sdl->SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = OpeningScale(usable.w, usable.h);
    SDL_Window* window =
        sdl->SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kImageWidth * scale, kImageHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        SdlQuitSubSystem(SDL_INIT_VIDEO);
        return fail("La fenêtre ne peut être ouverte.", true);
    }
    sdl->SDL_SetWindowMinimumSize(window, kImageWidth, kImageHeight);
    sdl->SDL_StartTextInput();
    auto platform = std::make_unique<WindowPlatform>(std::move(files), *sdl, window, *font);
    platform->Present();
    return platform;
}

}  // namespace kamix
