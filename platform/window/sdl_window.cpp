// The window backend through SDL2's video and events, SDL2 loaded at the
// start (platform/sdl/sdl_library.h). The screen is drawn into a 640 x 400
// image, only the cells that changed (platform/window/screen_image.h), and
// those cells go to the window's surface as large as the window holds them
// (platform/window/window_layout.h). Every
// wait sleeps in SDL's event wait until an event or its deadline; blinking
// cells and the caret add their phase changes as deadlines, and only while
// something blinks.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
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
#include "platform/window/compose_cache.h"
#include "platform/window/console_font.h"
#include "platform/window/prefault.h"
#include "platform/window/screen_image.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"
#include "platform/window/window_manager.h"

namespace kamix {
namespace {

// The processor time of all the process's threads, in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The window's title: the program's name, the launcher's and the main
// program's alike, so the hand-over shows one program.
constexpr const char* kTitle = "KAMIX";
// An animation's frames come at the display's rate, at most 60 a second.
constexpr int kMostFramesPerSecond = 60;
// Never longer than an hour a sleep, so that the milliseconds fit an int.
constexpr int kLongestSleepMs = 3600 * 1000;
// The mouse driver's pixels a cell, across and down.
constexpr int kDriverCellPixels = 8;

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
    ~SignalWatcher() { Stop(); }
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Ends the watching thread. The window must call this before it destroys
    // its SDL window: a push from the thread wakes SDL's event wait by an X
    // event sent to that window, and sent to a window already gone it is an
    // X error, which ends the program with status 1 instead of its signal's.
    void Stop() {
        if (!thread_.joinable()) return;
        stopping_ = true;
        [[maybe_unused]] const ssize_t n = ::write(fds_[1], "x", 1);
        thread_.join();
        RemoveTerminalSignals();
        ::close(fds_[0]);
        ::close(fds_[1]);
    }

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

// The mouse driver of the window: the terminal's, fed with the window's
// reports, and when the program places the pointer the desktop's pointer
// goes there too, so that it stands on the line or button the program
// chose.
class WindowMouse : public TerminalMouse {
public:
    WindowMouse(std::function<void()> pump, std::function<void(int, int)> place)
        : TerminalMouse(true, {}, std::move(pump)), place_(std::move(place)) {}

    void MoveTo(int h, int v) override {
        TerminalMouse::MoveTo(h, v);
        place_(h, v);
    }

private:
    std::function<void(int, int)> place_;
};

class WindowPlatform : public Platform {
public:
    // `surface`: the window's, as SDL gave it after the window was made;
    // `surfacePages` makes its memory ready.
    WindowPlatform(FileStore files, const SdlLibrary& sdl, SDL_Window* window, ConsoleFont font,
                   SDL_Surface* surface, std::unique_ptr<Prefault> surfacePages)
        : Platform(std::move(files)),
          sdl_(sdl),
          window_(window),
          font_(font),
          image_(font_, kVgaPalette),
          mouse_([this] { Pump(); }, [this](int h, int v) { PlacePointer(h, v); }),
          signals_(sdl),
          speaker_(OpenSpeaker({})),
          printer_(OpenPrinter(Files())),
          surfacePages_(std::move(surfacePages)) {
        SDL_DisplayMode mode{};
        if (sdl_.SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
            framePeriod_ = 1.0 / std::min(mode.refresh_rate, kMostFramesPerSecond);
        }
        TakeSurface(surface);
    }

    ~WindowPlatform() override {
        surfacePages_->Wait();
        signals_.Stop();
        speaker_.reset();  // its output closed before the video ends
        if (canvas_ != nullptr) sdl_.SDL_FreeSurface(canvas_);
        ForgiveWakeUpsToAGoneWindow();
        sdl_.SDL_DestroyWindow(window_);
        SdlQuitSubSystem(SDL_INIT_VIDEO);
        PrintTranscript();
    }

    void Present() override {
        if (!SurfaceReady()) return;
        ScreenCells shown = screen_.Cells();
        if (!touching_) mouse_.DrawPointer(shown);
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
        SleepUntil(ClockWaitDeadline(seconds), true);
    }

    void WaitForFrame() override {
        Present();
        frameDue_ = NextFrameDue(frameDue_, SteadySeconds(), framePeriod_);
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
                touching_ = false;  // a mouse of its own moved
                OnMouse(e.motion.x, e.motion.y, MouseReport::kMotion, 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnTouch(e.tfinger);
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
    // one cell are no report: the driver counts in cells. The desktop's
    // pointer shows only off the picture (the driver draws its own on it)
    // and never while the user touches the screen.
    void OnMouse(int x, int y, MouseReport::Kind kind, int button) {
        SurfaceReady();  // the layout of the window's size, before its first picture too
        const bool hide = touching_ || layout_.Contains(x, y);
        if (hide != pointerHidden_) {
            sdl_.SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
            pointerHidden_ = hide;
        }
        MouseReport report;
        report.kind = kind;
        report.button = button;
        report.col = layout_.ImageX(x) / kCellWidth + 1;
        report.row = layout_.ImageY(y) / kCellHeight + 1;
        const int cell = (report.row - 1) * kCols + report.col - 1;
        if (kind == MouseReport::kMotion && cell == mouseCell_) return;
        mouseCell_ = cell;
        mouse_.Apply(report);
        inputArrived_ = true;
    }

    // A touch of the screen is the left button at that place: a finger put
    // down presses it, moved drags, lifted lets it go. One finger at a time:
    // the first one down; others are not a second button.
    void OnTouch(const SDL_TouchFingerEvent& f) {
        if (f.type == SDL_FINGERDOWN && finger_) return;
        if (f.type != SDL_FINGERDOWN && (!finger_ || *finger_ != f.fingerId)) return;
        finger_ = f.type == SDL_FINGERUP ? std::nullopt : std::optional(f.fingerId);
        touching_ = true;
        const MouseReport::Kind kind = f.type == SDL_FINGERDOWN ? MouseReport::kPress
                                       : f.type == SDL_FINGERUP ? MouseReport::kRelease
                                                                : MouseReport::kMotion;
        // SDL gives the place from 0 to 1 across the window.
        int w = 0, h = 0;
        sdl_.SDL_GetWindowSize(window_, &w, &h);
        OnMouse(static_cast<int>(f.x * static_cast<float>(w)),
                static_cast<int>(f.y * static_cast<float>(h)), kind, 0);
    }

    // The desktop's pointer onto the cell of the driver's position (h, v),
    // in the middle of it (its motion then reports that cell, where the
    // driver draws its pointer from then on); only when the pupil works in this window (a
    // pointer taken from another window would surprise), and not while the
    // pupil touches the screen (the pointer is hidden then).
    void PlacePointer(int h, int v) {
        if (touching_ || !SurfaceReady()) return;
        const Uint32 flags = sdl_.SDL_GetWindowFlags(window_);
        if ((flags & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS)) == 0) return;
        const int col = std::clamp(h / kDriverCellPixels, 0, kCols - 1);
        const int row = std::clamp(v / kDriverCellPixels, 0, kRows - 1);
        sdl_.SDL_WarpMouseInWindow(window_, layout_.WindowX(col * kCellWidth + kCellWidth / 2),
                                   layout_.WindowY(row * kCellHeight + kCellHeight / 2));
    }

    // Full screen and back. A window manager of the desktop's standards
    // does it on request. With none, or one that does not, SDL would take
    // the window for full screen while it never gets the size; so there the
    // window covers its display itself and takes its place and size back
    // after.
    void ToggleFullScreen() {
        if (covering_) {
            sdl_.SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            sdl_.SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
            sdl_.SDL_SetWindowBordered(window_, SDL_TRUE);
            covering_ = false;
        } else if ((sdl_.SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
            sdl_.SDL_SetWindowFullscreen(window_, 0);
        } else if (ManagerDoesFullScreen(window_)) {
            sdl_.SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            CoverDisplay();
        }
        surface_ = nullptr;
    }

    void CoverDisplay() {
        SDL_Rect display{};
        if (sdl_.SDL_GetDisplayBounds(std::max(0, sdl_.SDL_GetWindowDisplayIndex(window_)),
                                      &display) != 0) {
            return;
        }
        sdl_.SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        sdl_.SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        sdl_.SDL_SetWindowBordered(window_, SDL_FALSE);
        sdl_.SDL_SetWindowPosition(window_, display.x, display.y);
        sdl_.SDL_SetWindowSize(window_, display.w, display.h);
        sdl_.SDL_RaiseWindow(window_);
        covering_ = true;
    }

    // The window's surface, fetched again after a change of size (when the
    // whole window is drawn again).
    bool SurfaceReady() {
        if (surface_ != nullptr) return true;
        surfacePages_->Wait();  // SDL may replace the window's memory
        return TakeSurface(sdl_.SDL_GetWindowSurface(window_));
    }

    // The window's surface `surface` drawn on from now on, with the layout
    // of its size and the image in its pixels' colour values.
    bool TakeSurface(SDL_Surface* surface) {
        surface_ = surface;
        if (surface_ == nullptr) return false;
        if (canvas_ != nullptr) sdl_.SDL_FreeSurface(canvas_);
        canvas_ = nullptr;
        if (surface_->format->BytesPerPixel != 4) {
            canvas_ = sdl_.SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32,
                                                          SDL_PIXELFORMAT_RGB888);
            if (canvas_ == nullptr) {
                surface_ = nullptr;
                return false;
            }
        }
        std::array<uint32_t, 16> palette{};
        for (size_t i = 0; i < palette.size(); ++i) {
            const uint32_t rgb = kVgaPalette[i];
            palette[i] =
                sdl_.SDL_MapRGB(Canvas()->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
        }
        image_.SetPalette(palette);
        layout_ = LayoutFor(surface_->w, surface_->h);
        wholeWindow_ = true;
        return true;
    }

    // Where the picture is drawn: the window's surface when its pixels are
    // 32 bits, as the desktop's are; else a canvas of 32-bit pixels that
    // SDL converts from.
    SDL_Surface* Canvas() const { return canvas_ != nullptr ? canvas_ : surface_; }

    // The image's rectangle `from` into the window's pixels; the window's
    // rectangle drawn.
    SDL_Rect Draw(const PixelRect& from) {
        SDL_Surface* c = Canvas();
        const PixelRect to =
            DrawPicture(image_.Pixels(), from, layout_, static_cast<uint32_t*>(c->pixels),
                        c->pitch / 4, {c->w, c->h});
        SDL_Rect r{to.x, to.y, to.w, to.h};
        if (canvas_ != nullptr && r.w > 0) sdl_.SDL_UpperBlit(canvas_, &r, surface_, &r);
        return r;
    }

    // The picture and black around it. The borders alone are filled: each
    // pixel of the window is written once (the first frame's time goes in
    // writing the window's memory).
    void ShowWholeImage() {
        SDL_Surface* c = Canvas();
        const Uint32 black = sdl_.SDL_MapRGB(c->format, 0, 0, 0);
        const PixelRect& p = layout_.picture;
        const SDL_Rect borders[] = {
            {0, 0, c->w, std::max(0, p.y)},                        // above
            {0, p.y + p.h, c->w, std::max(0, c->h - p.y - p.h)},   // below
            {0, p.y, std::max(0, p.x), p.h},                       // left
            {p.x + p.w, p.y, std::max(0, c->w - p.x - p.w), p.h},  // right
        };
        for (const SDL_Rect& b : borders) {
            if (b.w > 0 && b.h > 0) sdl_.SDL_FillRect(c, &b, black);
        }
        if (canvas_ != nullptr) sdl_.SDL_UpperBlit(canvas_, nullptr, surface_, nullptr);
        Draw({0, 0, kImageWidth, kImageHeight});
        sdl_.SDL_UpdateWindowSurface(window_);
        wholeWindow_ = false;
    }

    void ShowStretches(const std::vector<CellStretch>& drawn) {
        std::vector<SDL_Rect> rects;
        rects.reserve(drawn.size());
        for (const CellStretch& s : drawn) {
            const SDL_Rect r = Draw({(s.col - 1) * kCellWidth, (s.row - 1) * kCellHeight,
                                     s.length * kCellWidth, kCellHeight});
            if (r.w > 0 && r.h > 0) rects.push_back(r);
        }
        if (rects.empty()) return;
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
    WindowMouse mouse_;
    SignalWatcher signals_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<Printer> printer_;
    WindowKeys keyboard_;
    std::deque<Key> keys_;

    SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
    SDL_Surface* canvas_ = nullptr;
    WindowLayout layout_;
    bool wholeWindow_ = true;
    bool exposed_ = false;
    bool blinking_ = false;
    bool pointerHidden_ = false;
    bool touching_ = false;               // since the last touch, until the mouse moves
    std::optional<SDL_FingerID> finger_;  // the finger that is the left button
    bool covering_ = false;               // full screen by covering the display
    SDL_Rect windowed_{};                 // the window's place and size before
    int mouseCell_ = -1;
    bool inputArrived_ = false;
    bool endRequested_ = false;
    double framePeriod_ = 1.0 / kMostFramesPerSecond;
    double frameDue_ = 0;
    // The window's memory made ready from its creation on; SDL replaces it
    // (and so frees it) only in SDL_GetWindowSurface, after a change of size,
    // and in SDL_DestroyWindow.
    std::unique_ptr<Prefault> surfacePages_;
};

}  // namespace

std::unique_ptr<Platform> OpenWindow(FileStore files, std::string* problem, bool* noDisplay,
                                     WindowStartTimes* times) {
    auto fail = [&](const std::string& why, bool display) -> std::unique_ptr<Platform> {
        if (problem != nullptr) *problem = why;
        if (noDisplay != nullptr) *noDisplay = display;
        return nullptr;
    };
    const double start = SteadySeconds(), startCpu = ProcessCpuSeconds();
    auto note = [&](WindowStartTimes::Step WindowStartTimes::*step) {
        if (times != nullptr) {
            times->*step = {SteadySeconds() - start, ProcessCpuSeconds() - startCpu};
        }
    };
    const SdlLibrary* sdl = Sdl();
    note(&WindowStartTimes::sdlLoaded);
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
    // A touch comes as a touch (the window makes it the left button), not
    // also as SDL's own mouse events.
    sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    PrepareComposeCache();
    if (SdlInitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("Aucun écran n'est joignable (") + sdl->SDL_GetError() +
                        ") : la fenêtre ne peut être ouverte.",
                    true);
    }
    note(&WindowStartTimes::videoReady);
    // On X11 the window's surface is the display's own shared memory, not a
    // texture of a 3D driver: nothing of OpenGL is loaded, and no renderer
    // threads run. (Wayland has no such surface: SDL then draws it itself.)
    if (const char* driver = sdl->SDL_GetCurrentVideoDriver();
        driver != nullptr && std::string_view(driver) == "x11") {
        sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    auto font = LoadConsoleFont(kConsoleFontPath);
    note(&WindowStartTimes::fontRead);
    if (!font) {
        SdlQuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("Je ne peux pas lire la police de l'écran ") + kConsoleFontPath +
                        " (paquet console-data).",
                    false);
    }
    SDL_Rect usable{0, 0, kImageWidth, kImageHeight};
    sdl->SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = OpeningSize(usable.w, usable.h);
    SDL_Window* window =
        sdl->SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                              size.h, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        SdlQuitSubSystem(SDL_INIT_VIDEO);
        return fail("La fenêtre ne peut être ouverte.", true);
    }
    sdl->SDL_SetWindowMinimumSize(window, kImageWidth, kImageHeight);
    // The window's memory is fresh: its pages are made ready while the rest
    // of the backend and the program start, so that the first picture,
    // written there, does not wait for them one by one.
    auto surfacePages = std::make_unique<Prefault>();
    SDL_Surface* surface = sdl->SDL_GetWindowSurface(window);
    if (surface != nullptr) {
        surfacePages->Start(surface->pixels, static_cast<size_t>(surface->pitch) * surface->h);
    }
    note(&WindowStartTimes::windowShown);
    sdl->SDL_StartTextInput();
    auto platform = std::make_unique<WindowPlatform>(std::move(files), *sdl, window, *font, surface,
                                                     std::move(surfacePages));
    note(&WindowStartTimes::ready);
    if (times != nullptr) {  // the benchmark's first picture: the blank screen
        platform->Present();
        note(&WindowStartTimes::firstFrame);
    }
    // The program's first screen is the window's first picture, sent at its
    // first wait: a blank one before it would cost a whole picture's time.
    return platform;
}

}  // namespace kamix
