// The window backend's pure parts: the console font read from its PSF
// file, the screen drawn into pixels (glyph, colours, blink phase, caret,
// only the cells that changed), the layout in the window, the keyboard
// in the terminal's key forms, and what its start prepares (the compose
// table's cache folder, the picture's memory).
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "platform/window/compose_cache.h"
#include "platform/window/console_font.h"
#include "platform/window/prefault.h"
#include "platform/window/screen_image.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"
#include "platform/zlib_library.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// A PSF1 font of 256 glyphs whose glyph g has every row equal to g.
std::string SyntheticPsf(uint8_t mode = 0, uint8_t rows = 16) {
    std::string bytes = {'\x36', '\x04', static_cast<char>(mode), static_cast<char>(rows)};
    const int count = (mode & 1) ? 512 : 256;
    for (int g = 0; g < count; ++g) bytes += std::string(rows, static_cast<char>(g & 0xFF));
    return bytes;
}

const ConsoleFont& SystemFont() {
    static const auto font = LoadConsoleFont(kConsoleFontPath);
    if (!font) throw std::runtime_error("the console font is missing (package console-data)");
    return *font;
}

TEST(ConsoleFont, ReadsPsf1AndRefusesWhatIsNotOne) {
    const auto font = ReadPsf1(SyntheticPsf());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphs[0x41][0], 0x41);
    EXPECT_EQ(font->glyphs[255][15], 255);
    EXPECT_TRUE(ReadPsf1(SyntheticPsf(1)));                  // 512 glyphs: the first 256 are taken
    EXPECT_FALSE(ReadPsf1(SyntheticPsf(0, 8)));              // 8 rows a glyph
    EXPECT_FALSE(ReadPsf1(SyntheticPsf().substr(0, 1000)));  // cut short
    EXPECT_FALSE(ReadPsf1("\x72\xB5\x4A\x86" + SyntheticPsf()));  // PSF2's magic
    EXPECT_FALSE(ReadPsf1(""));
}

TEST(ConsoleFont, TheSystemFontIsTheVgaOneInCodePage437Order) {
    const ConsoleFont& font = SystemFont();
    EXPECT_EQ(font.glyphs[' '], ConsoleFont::Glyph{});
    ConsoleFont::Glyph full;
    full.fill(0xFF);
    EXPECT_EQ(font.glyphs[219], full);  // █
    // ▄ (220): the lower nine rows, as the VGA draws it.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(font.glyphs[220][y], y < 7 ? 0 : 0xFF) << y;
    // é (130) is e (101) with an accent above it.
    EXPECT_NE(font.glyphs[130], font.glyphs['e']);
    for (int y = 8; y < 16; ++y) EXPECT_EQ(font.glyphs[130][y], font.glyphs['e'][y]) << y;
}

TEST(ConsoleFont, AFileThatIsMissingOrBrokenGivesNothing) {
    test::ScratchDir dir;
    EXPECT_FALSE(LoadConsoleFont(dir.Path() / "none.psf.gz"));
    dir.Write("plain.psf", SyntheticPsf());
    EXPECT_TRUE(LoadConsoleFont(dir.Path() / "plain.psf"));
    dir.Write("broken.psf.gz", "\x1F\x8B\x08\x00garbage");
    EXPECT_FALSE(LoadConsoleFont(dir.Path() / "broken.psf.gz"));
    EXPECT_FALSE(Gunzip("\x1F\x8B"));
}

// The pixels of one cell drawn alone at scale 1.
std::vector<uint32_t> CellPixels(Cell cell, bool blinkShows, bool caret) {
    std::vector<uint32_t> px(kCellWidth * kCellHeight);
    DrawCell(SystemFont(), kVgaPalette, cell, blinkShows, caret, px.data(), kCellWidth);
    return px;
}

// The glyph's own bitmap in the two colours, with the caret's rows lit.
std::vector<uint32_t> Expected(uint8_t ch, int fg, int bg, bool caretRows = false) {
    std::vector<uint32_t> px;
    for (int y = 0; y < kCellHeight; ++y) {
        const bool lit = caretRows && y >= kCaretFirstRow && y <= kCaretLastRow;
        for (int x = 0; x < kCellWidth; ++x) {
            const bool on = lit || (SystemFont().glyphs[ch][y] & (0x80 >> x));
            px.push_back(kVgaPalette[on ? fg : bg]);
        }
    }
    return px;
}

TEST(ScreenImage, ACellIsItsGlyphInItsColours) {
    struct Case {
        uint8_t ch, attr;
        bool blinkShows, caret;
        int fg, bg;  // as shown
        bool caretRows;
    };
    const Case cases[] = {
        {'A', 0x1E, true, false, 14, 1, false},  // yellow on blue
        {130, 0x70, true, false, 0, 7, false},   // é, black on light grey
        {'A', 0x9E, true, false, 14, 1, false},  // blinking, in its shown phase
        {'A', 0x9E, false, false, 1, 1, false},  // blinking, hidden: all background
        {'4', 0x07, true, true, 7, 0, true},     // the caret: the VGA's underline
        {'4', 0x07, false, true, 7, 0, false},   // the caret in its hidden phase
        {219, 0x4F, true, false, 15, 4, false},  // █ white on red
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellPixels(MakeCell(c.ch, c.attr), c.blinkShows, c.caret),
                  Expected(c.ch, c.fg, c.bg, c.caretRows))
            << int(c.ch) << " attr " << int(c.attr);
    }
}

TEST(ScreenImage, TheVgaPaletteIsExact) {
    EXPECT_EQ(kVgaPalette[6], 0xAA5500u);  // brown, not dark yellow
    EXPECT_EQ(kVgaPalette[8], 0x555555u);
    EXPECT_EQ(kVgaPalette[14], 0xFFFF55u);
}

TEST(ScreenImage, OnlyCellsWhoseLookChangedAreDrawnAgain) {
    ScreenImage image(SystemFont(), kVgaPalette);
    ScreenCells cells;
    cells.fill(MakeCell(' ', 0x07));
    const ScreenLook plain;
    auto all = image.Update(cells, plain);
    ASSERT_EQ(all.size(), 25u);  // everything the first time, a stretch a row
    EXPECT_EQ(all[0], (CellStretch{1, 1, 80}));
    EXPECT_TRUE(image.Update(cells, plain).empty());

    cells[5 * kCols + 10] = MakeCell('X', 0x1F);
    cells[5 * kCols + 11] = MakeCell('Y', 0x1F);
    cells[7 * kCols + 0] = MakeCell('Z', 0x9F);  // blinks
    EXPECT_EQ(image.Update(cells, plain), (std::vector<CellStretch>{{6, 11, 2}, {8, 1, 1}}));
    EXPECT_EQ(image.Pixel(10 * kCellWidth, 5 * kCellHeight + 15), kVgaPalette[1]);

    // The blink phase redraws only the blinking cell; the caret its cell.
    ScreenLook hidden;
    hidden.blinkShows = false;
    EXPECT_EQ(image.Update(cells, hidden), (std::vector<CellStretch>{{8, 1, 1}}));
    ScreenLook caret;
    caret.caretRow = 3;
    caret.caretCol = 4;
    EXPECT_EQ(image.Update(cells, caret), (std::vector<CellStretch>{{3, 4, 1}, {8, 1, 1}}));
    // A blank caret cell in its hidden phase looks as a blank cell does.
    caret.blinkShows = false;
    EXPECT_EQ(image.Update(cells, caret), (std::vector<CellStretch>{{3, 4, 1}, {8, 1, 1}}));

    image.Invalidate();
    EXPECT_EQ(image.Update(cells, caret).size(), 25u);
    EXPECT_TRUE(AnyBlinks(cells));
}

TEST(ScreenImage, TheBlinkPhaseTurnsTwiceASecond) {
    EXPECT_TRUE(BlinkShowsAt(100.0));
    EXPECT_TRUE(BlinkShowsAt(100.24));
    EXPECT_FALSE(BlinkShowsAt(100.26));
    EXPECT_TRUE(BlinkShowsAt(100.5));
    EXPECT_DOUBLE_EQ(NextBlinkChange(100.1), 100.25);
    EXPECT_DOUBLE_EQ(NextBlinkChange(100.25), 100.5);
}

// The screens of classrooms, full screen: the picture as large as the
// screen holds at 8:5, and whether it fills 90 % of the width or height.
TEST(WindowLayout, EveryScreenGetsTheLargestPictureAtItsShape) {
    struct Case {
        int w, h;
        PixelRect picture;
        double scale;
        bool whole;
    };
    const Case cases[] = {
        {800, 600, {0, 50, 800, 500}, 1.25, false},            // an old classroom screen
        {1024, 768, {0, 64, 1024, 640}, 1.6, false},           // a projector
        {1366, 768, {68, 0, 1229, 768}, 1229.0 / 640, false},  // the school laptop
        {1920, 1080, {96, 0, 1728, 1080}, 2.7, false},         // the whiteboard PC
        {3840, 2160, {192, 0, 3456, 2160}, 5.4, false},        // a 4K board
        {1280, 800, {0, 0, 1280, 800}, 2, true},
        {2560, 1600, {0, 0, 2560, 1600}, 4, true},
        {1300, 900, {0, 43, 1300, 813}, 1300.0 / 640, false},
        {640, 400, {0, 0, 640, 400}, 1, true},
        {600, 380, {-20, -10, 640, 400}, 1, true},  // too small: the middle, at the plain size
    };
    for (const Case& c : cases) {
        const WindowLayout l = LayoutFor(c.w, c.h);
        const std::string screen = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(l.picture, c.picture) << screen;
        EXPECT_NEAR(l.Scale(), c.scale, 1e-9) << screen;
        EXPECT_EQ(l.WholeFactor(), c.whole) << screen;
        if (c.w >= kImageWidth && c.h >= kImageHeight) {
            EXPECT_TRUE(l.picture.w * 10 >= c.w * 9 || l.picture.h * 10 >= c.h * 9) << screen;
        }
    }
    const WindowLayout l = LayoutFor(1920, 1080);
    EXPECT_TRUE(l.Contains(96, 0));
    EXPECT_FALSE(l.Contains(95, 0));
    EXPECT_FALSE(l.Contains(96 + 1728, 500));
}

// Between whole factors every image pixel is a block of whole window
// pixels, one or two sizes that differ by one, with none left out: a font
// pixel is never blurred, a one-pixel line never lost.
TEST(WindowLayout, ImagePixelsAreWholeBlocksAndTheMappingGoesBothWays) {
    for (const auto& [w, h] :
         {std::pair{800, 600}, {1366, 768}, {1920, 1080}, {3840, 2160}, {1280, 800}, {641, 401}}) {
        const WindowLayout l = LayoutFor(w, h);
        const int s = static_cast<int>(l.Scale());
        for (int ix = 0; ix < kImageWidth; ++ix) {
            const int block = l.WindowX(ix + 1) - l.WindowX(ix);
            ASSERT_TRUE(block == s || block == s + 1) << w << "x" << h << " column " << ix;
            ASSERT_EQ(l.ImageX(l.WindowX(ix)), ix);
            ASSERT_EQ(l.ImageX(l.WindowX(ix + 1) - 1), ix);
        }
        for (int iy = 0; iy < kImageHeight; ++iy) {
            const int block = l.WindowY(iy + 1) - l.WindowY(iy);
            ASSERT_TRUE(block == s || block == s + 1) << w << "x" << h << " row " << iy;
            ASSERT_EQ(l.ImageY(l.WindowY(iy)), iy);
        }
        EXPECT_EQ(l.WindowX(kImageWidth), l.picture.x + l.picture.w);
        EXPECT_EQ(l.WindowY(kImageHeight), l.picture.y + l.picture.h);
        // Off the picture: the nearest edge pixel.
        EXPECT_EQ(l.ImageX(-5), 0);
        EXPECT_EQ(l.ImageY(h + 5), kImageHeight - 1);
    }
    // A layout of no window yet (no picture) maps everything to the corner.
    const WindowLayout none;
    EXPECT_EQ(none.ImageX(100), 0);
    EXPECT_EQ(none.ImageY(100), 0);
}

// Drawn in pieces (the cells that changed) or whole, the picture is the
// same: no seam where two pieces meet.
TEST(WindowLayout, APictureDrawnInPiecesIsThePictureDrawnWhole) {
    std::vector<uint32_t> image(kImageWidth * kImageHeight);
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) image[y * kImageWidth + x] = (x * 7 + y * 13) % 251;
    }
    const WindowSize size{1366, 768};
    const WindowLayout l = LayoutFor(size.w, size.h);
    std::vector<uint32_t> whole(size.w * size.h, 0xDEAD), pieces(whole);
    const PixelRect all{0, 0, kImageWidth, kImageHeight};
    EXPECT_EQ(DrawPicture(image.data(), all, l, whole.data(), size.w, size), l.picture);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; col += 3) {
            DrawPicture(image.data(),
                        {col * kCellWidth, row * kCellHeight, 3 * kCellWidth, kCellHeight}, l,
                        pieces.data(), size.w, size);
        }
    }
    EXPECT_EQ(whole, pieces);
    for (int y = 0; y < size.h; y += 7) {
        for (int x = 0; x < size.w; x += 5) {
            const uint32_t expected = l.Contains(x, y)
                                          ? image[l.ImageY(y) * kImageWidth + l.ImageX(x)]
                                          : 0xDEAD;  // the borders are not drawn
            ASSERT_EQ(whole[y * size.w + x], expected) << x << "," << y;
        }
    }
    // A window smaller than the image: only what it holds is drawn.
    const WindowSize small{600, 380};
    std::vector<uint32_t> cut(small.w * small.h);
    EXPECT_EQ(
        DrawPicture(image.data(), all, LayoutFor(small.w, small.h), cut.data(), small.w, small),
        (PixelRect{0, 0, 600, 380}));
    EXPECT_EQ(cut[0], image[10 * kImageWidth + 20]);
}

TEST(WindowLayout, TheWindowOpensAtNinetyPercentOfTheDesktop) {
    struct Case {
        int w, h;
        WindowSize size;
    };
    const Case cases[] = {
        {1280, 1024, {1152, 720}},  // the tests' virtual screen
        {1920, 1050, {1512, 945}},  // a full HD desktop below its panel
        {1366, 736, {1056, 660}},   // the school laptop
        {800, 570, {720, 450}},    {3840, 2100, {3024, 1890}},
        {640, 480, {640, 400}},  // never below the plain size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpeningSize(c.w, c.h), c.size) << c.w << "x" << c.h;
    }
}

TEST(WindowKeys, PressesGiveTheTerminalsKeyForms) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        uint16_t mod;
        Key key;
    };
    constexpr Key none;
    const Case cases[] = {
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Key::Scan(scan::kUp)},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_SHIFT, Key::Scan(scan::kDown)},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Key::Scan(scan::kPageDown)},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Key::Scan(scan::kDelete)},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, Key::Scan(scan::kHome)},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, none},  // the digit comes as text
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Key::Scan(scan::kF1)},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT, Key::Scan(scan::kShiftF1 + 9)},
        {SDL_SCANCODE_F3, SDLK_F3, KMOD_LCTRL, Key::Scan(scan::kCtrlF1 + 2)},
        {SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT | KMOD_LCTRL, Key::Scan(scan::kAltF1 + 2)},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT, none},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Key::Char(key::kTab)},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT, Key::Scan(scan::kShiftTab)},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Key::Char(key::kEnter)},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, Key::Char(key::kEnter)},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Key::Char(key::kEscape)},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Key::Char(key::kBackspace)},
        // Alt + letter by the key's place: on a French keyboard the key
        // marked A stands where QWERTY has Q.
        {SDL_SCANCODE_Q, SDLK_a, KMOD_LALT, Key::Scan(scan::kAltQ)},
        {SDL_SCANCODE_M, SDLK_COMMA, KMOD_LALT, Key::Scan(scan::kAltM)},
        {SDL_SCANCODE_Q, SDLK_a, KMOD_RALT, none},  // AltGr types
        // Ctrl + letter by what the key shows: Ctrl + D clears a field.
        {SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL, Key::Char(key::kCtrlD)},
        {SDL_SCANCODE_A, SDLK_q, KMOD_RCTRL, Key::Char('\x11')},
        {SDL_SCANCODE_A, SDLK_q, KMOD_NONE, none},  // a letter comes as text
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, none},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, none},
    };
    for (const Case& c : cases) {
        WindowKeys keys;
        const auto r = keys.Press({c.scancode, c.keycode, c.mod});
        EXPECT_EQ(r.key, c.key) << "scancode " << c.scancode << " mod " << c.mod;
        EXPECT_FALSE(r.toggleFullScreen);
    }
    WindowKeys keys;
    EXPECT_TRUE(keys.Press({SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT}).toggleFullScreen);
    EXPECT_EQ(keys.Press({SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT}).key, Key{});
    EXPECT_TRUE(keys.Press({SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE}).toggleFullScreen);
    EXPECT_EQ(keys.Press({SDL_SCANCODE_F11, SDLK_F11, KMOD_NUM}).key, Key{});
}

TEST(WindowKeys, TypedTextInCodePage437) {
    WindowKeys keys;
    EXPECT_EQ(keys.Text("é"), "\x82");
    EXPECT_EQ(keys.Text("èàçù"), "\x8A\x85\x87\x97");
    EXPECT_EQ(keys.Text("7"), "7");
    EXPECT_EQ(keys.Text("ÉÈÏ"),
              "\x90"
              "EI");                // capitals the code page lacks made plain
    EXPECT_EQ(keys.Text("€"), "");  // not in the code page
    EXPECT_EQ(keys.Text("♦"), "");  // shown as 4, which is Ctrl + D
    EXPECT_EQ(keys.Text("a€b"), "ab");
    // The text of a press that gave Alt + letter or Ctrl + letter is the
    // same key again; the next plain press types again.
    keys.Press({SDL_SCANCODE_Q, SDLK_a, KMOD_LALT});
    EXPECT_EQ(keys.Text("a"), "");
    keys.Press({SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL});
    EXPECT_EQ(keys.Text("d"), "");
    keys.Press({SDL_SCANCODE_D, SDLK_d, KMOD_NONE});
    EXPECT_EQ(keys.Text("d"), "d");
    keys.Press({SDL_SCANCODE_2, SDLK_2, KMOD_RALT});  // AltGr types ~ on a French keyboard
    EXPECT_EQ(keys.Text("~"), "~");
}

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(ComposeCache, ThePupilsFolderIsMadeForItsOwnerAlone) {
    test::ScratchDir home;
    const fs::path folder = home.Path() / ".compose-cache";
    const uid_t pupil = 1000;
    PrepareComposeCache(home.Path(), pupil);
    EXPECT_TRUE(S_ISDIR(ModeOf(folder)));
    // Not group- or world-writable, or libX11 would refuse it.
    EXPECT_EQ(ModeOf(folder) & 0077, 0u);

    // Kept as it is: its files, and a mode the user chose.
    chmod(folder.c_str(), 0750);
    home.Write(".compose-cache/table", "x");
    PrepareComposeCache(home.Path(), pupil);
    EXPECT_EQ(ModeOf(folder) & 0777, 0750u);
    EXPECT_TRUE(home.Exists(".compose-cache/table"));
}

TEST(ComposeCache, NothingIsMadeWhereLibX11WouldNotLook) {
    test::ScratchDir dir;
    const fs::path home = dir.Path() / "home";
    fs::create_directory(home);
    PrepareComposeCache(home, 0);  // root: libX11 keeps no cache in its home
    EXPECT_FALSE(fs::exists(home / ".compose-cache"));
    PrepareComposeCache(dir.Path() / "gone", 1000);  // a home that does not exist
    EXPECT_FALSE(fs::exists(dir.Path() / "gone"));
    PrepareComposeCache("home", 1000);  // not absolute: relative to where the program runs
    EXPECT_FALSE(fs::exists("home/.compose-cache"));

    // A link of that name (say, to someone else's folder) is not followed.
    const fs::path elsewhere = dir.Path() / "elsewhere";
    fs::create_directory_symlink(elsewhere, home / ".compose-cache");
    PrepareComposeCache(home, 1000);
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST(Prefault, ThePagesBecomeResidentWithTheirContentsKept) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = 64;
    void* memory =
        mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(memory);
    std::memcpy(bytes + 3 * page + 10, "kept", 4);  // a page already written
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(memory, pages * page, resident.data()), 0);
    EXPECT_EQ(resident[0] & 1, 0);

    {
        Prefault prefault;
        // Not page-aligned, as a picture within its mapping may be.
        prefault.Start(bytes + 100, pages * page - 200);
        prefault.Wait();
        ASSERT_EQ(mincore(memory, pages * page, resident.data()), 0);
        for (size_t i = 0; i < pages; ++i) EXPECT_EQ(resident[i] & 1, 1) << "page " << i;
        EXPECT_EQ(std::memcmp(bytes + 3 * page + 10, "kept", 4), 0);
        EXPECT_EQ(bytes[0], 0);
        prefault.Start(bytes, page);  // started and left running: the end waits for it
    }
    munmap(memory, pages * page);
}

}  // namespace
}  // namespace kamix
