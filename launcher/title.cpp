/*
 * Paints the fixed title page once, then draws three block letters over it again and again in
 * changing colours. DrawTitleScreen goes first, because it clears the whole screen, while
 * AnimateTitle writes only rows 7 to 14. Both write to the platform's text screen, and
 * WaitForFrame paces the animation.
 */
#include "launcher/title.h"

#include <array>
#include <string>

#include "platform/cp437.h"

namespace kamix {
namespace {

using Glyph = std::array<const char*, 8>;

// The block letters, drawn with "▒" and blanks.
constexpr Glyph kLetterC = {"   ▒▒▒▒▒▒   ", " ▒▒      ▒▒ ", " ▒▒         ", " ▒▒         ",
                            " ▒▒         ", " ▒▒         ", " ▒▒      ▒▒ ", "   ▒▒▒▒▒▒   "};
constexpr Glyph kLetterE = {"   ▒▒▒▒▒▒   ", " ▒▒      ▒▒ ", " ▒▒      ▒▒ ", " ▒▒▒▒▒▒▒▒   ",
                            " ▒▒         ", " ▒▒         ", " ▒▒      ▒▒ ", "   ▒▒▒▒▒▒   "};
constexpr Glyph kDigit1 = {"    ▒▒▒   ", "  ▒▒ ▒▒   ", " ▒▒  ▒▒   ", "     ▒▒   ",
                           "     ▒▒   ", "     ▒▒   ", "     ▒▒   ", "   ▒▒▒▒▒▒ "};

struct PlacedGlyph {
    const Glyph& glyph;
    int column;
};
// The glyphs are 12, 12 and 10 cells wide, so they fill columns 22 to 33, 37 to 48 and 52 to 61,
// with three free between neighbours.
constexpr PlacedGlyph kLevelName[] = {{kLetterC, 22}, {kLetterE, 37}, {kDigit1, 52}};
constexpr int kGlyphTop = 7;

void DrawLevelName(Platform& platform, int colour) {
    for (const auto& placed : kLevelName) {
        for (int i = 0; i < 8; ++i) {
            platform.Screen().Write(kGlyphTop + i, placed.column, Cp437(placed.glyph[i]),
                                    Attribute(colour, 7));
        }
    }
}

}  // namespace

void DrawTitleScreen(Platform& platform) {
    TextScreen& screen = platform.Screen();
    screen.Clear(Attribute(0, 7));
    const std::string line(80, '\xC4');
    // Rows 4, 8, 12 and so on to 24 take colour 9, the others colour 1.
    for (int r = 1; r <= 24; ++r) screen.Write(r, 1, line, Attribute(r % 4 == 0 ? 9 : 1, 7));
    screen.Write(1, 20, Cp437(" BRONVAL LOGICIELS et KORIMEX présentent "), Attribute(15, 3));
    const std::string title = "  C A L C U L O G R A M M E  ";
    const std::string band(title.size(), ' ');
    screen.Write(17, 28, band, Attribute(14, 4));
    screen.Write(18, 28, title, Attribute(14, 4));
    screen.Write(19, 28, band, Attribute(14, 4));
    screen.Write(23, 23, " Chargement en cours ... Patientez ... ", Attribute(9, 0));
}

int AnimateTitle(Platform& platform) {
    int colour = 9;
    int frames = 0;
    const double start = platform.Clock();
    do {
        DrawLevelName(platform, colour);
        ++frames;
        // Runs 9, 10, up to 15 and back to 9, seven colours in all.
        colour = colour == 15 ? 9 : colour + 1;
        platform.WaitForFrame();
    } while (ElapsedSince(start, platform.Clock()) < 2.0 && !platform.EndRequested());
    return frames;
}

}  // namespace kamix
