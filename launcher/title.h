// The launcher's title screen: rows of lines, the publishers, the title band,
// and the level name "CE1" in block letters cycling through the bright
// colours for two seconds.
#pragma once

#include "platform/platform.h"

namespace kamix {

void DrawTitleScreen(Platform& platform);

// Redraws the block letters in the next colour, frame after frame, until
// 2.0 seconds have passed (measured across midnight) or the program is
// asked to end; at least one frame.
// Returns the number of frames drawn.
int AnimateTitle(Platform& platform);

// The program that the launcher hands over to.
inline constexpr const char* kMainProgram = "KAMIX1";

}  // namespace kamix
