// The window backend on a real display (run by window_touch.sh under a
// virtual X server with no window manager): touches of the screen, as SDL
// gives them, are the mouse driver's left button at the cell touched, in
// the opening window and in full screen, with the desktop's pointer hidden
// while the user touches. SDL's own events are pushed into its queue, as
// its X11 driver would put them there from a touch screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/window.h"
#include "platform/window/window_layout.h"

namespace kamix {
namespace {

class WindowTouch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("kamix-touch-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::string problem;
        bool noDisplay = false;
        platform_ = OpenWindow(FileStore(dir_), &problem, &noDisplay).release();
        ASSERT_NE(platform_, nullptr) << problem;
        for (Uint32 id = 1; id < 16 && window_ == nullptr; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(platform_->Mouse().Reset().present, 0);
    }
    static void TearDownTestSuite() {
        delete platform_;
        std::filesystem::remove_all(dir_);
    }

    MouseDriver& Mouse() { return platform_->Mouse(); }

    // A finger event at the middle of the cell (row, col) of the picture as
    // the window shows it now.
    static void Finger(Uint32 type, SDL_FingerID finger, int row, int col) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const WindowLayout l = LayoutFor(w, h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = static_cast<float>(l.WindowX((col - 1) * 8 + 4)) / static_cast<float>(w);
        e.tfinger.y = static_cast<float>(l.WindowY((row - 1) * 16 + 8)) / static_cast<float>(h);
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }

    // The window's size once it has stopped changing (at most 3 s).
    static std::pair<int, int> SettledSize() {
        std::pair<int, int> last{-1, -1};
        for (int i = 0; i < 30; ++i) {
            platform_->WaitForEvent(0.1);
            std::pair<int, int> now;
            SDL_GetWindowSize(window_, &now.first, &now.second);
            if (now == last) break;
            last = now;
        }
        return last;
    }

    static inline std::filesystem::path dir_;
    static inline Platform* platform_ = nullptr;
    static inline SDL_Window* window_ = nullptr;
};

// The driver's pixels of a cell: 8 x 8.
constexpr int16_t H(int col) {
    return static_cast<int16_t>((col - 1) * 8);
}
constexpr int16_t V(int row) {
    return static_cast<int16_t>((row - 1) * 8);
}

TEST_F(WindowTouch, ATapIsALeftClickAtTheCellTouched) {
    Mouse().ReadRelease(0);
    Finger(SDL_FINGERDOWN, 7, 12, 30);
    Finger(SDL_FINGERUP, 7, 12, 30);
    const auto r = Mouse().ReadRelease(0);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.h, H(30));
    EXPECT_EQ(r.v, V(12));
    EXPECT_EQ(Mouse().ReadRelease(1).count, 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(WindowTouch, TheFingerDownPressesAndDragsTheLeftButton) {
    Mouse().ReadRelease(0);
    Finger(SDL_FINGERDOWN, 3, 5, 10);
    auto p = Mouse().ReadPosition();
    EXPECT_EQ(p.buttons, 1);
    Finger(SDL_FINGERMOTION, 3, 6, 11);
    p = Mouse().ReadPosition();
    EXPECT_EQ(p.h, H(11));
    EXPECT_EQ(p.v, V(6));
    EXPECT_EQ(Mouse().ReadRelease(0).count, 0);  // not let go yet
    Finger(SDL_FINGERUP, 3, 6, 11);
    EXPECT_EQ(Mouse().ReadPosition().buttons, 0);
    EXPECT_EQ(Mouse().ReadRelease(0).count, 1);
}

// A second finger while the first is down is not another click; the
// first finger's lifting is the one release.
TEST_F(WindowTouch, OnlyTheFirstFingerDownCounts) {
    Mouse().ReadRelease(0);
    Finger(SDL_FINGERDOWN, 1, 20, 70);
    Finger(SDL_FINGERDOWN, 2, 2, 2);
    Finger(SDL_FINGERUP, 2, 2, 2);
    EXPECT_EQ(Mouse().ReadRelease(0).count, 0);
    Finger(SDL_FINGERUP, 1, 20, 70);
    const auto r = Mouse().ReadRelease(0);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.h, H(70));
    EXPECT_EQ(r.v, V(20));
}

// F11 makes the window cover the display (no window manager here); a tap
// then maps through the picture of the new size, corners included; F11
// again brings the window back.
TEST_F(WindowTouch, TapsMapToCellsInFullScreenToo) {
    const auto windowed = SettledSize();
    auto key = [](SDL_Scancode code, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    };
    key(SDL_SCANCODE_F11, SDLK_F11);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    EXPECT_EQ(SettledSize(), std::pair(display.w, display.h));
    for (const auto& [row, col] : {std::pair{1, 1}, {25, 80}, {13, 40}, {25, 1}}) {
        Mouse().ReadRelease(0);
        Finger(SDL_FINGERDOWN, 9, row, col);
        Finger(SDL_FINGERUP, 9, row, col);
        const auto r = Mouse().ReadRelease(0);
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.h, H(col)) << row << "," << col;
        EXPECT_EQ(r.v, V(row)) << row << "," << col;
    }
    key(SDL_SCANCODE_F11, SDLK_F11);
    EXPECT_EQ(SettledSize(), windowed);
}

}  // namespace
}  // namespace kamix
