// The browser's speaker: the beep, tones and tunes as square waves of the
// page's Web Audio (which browsers start only after the pupil's first
// gesture: before it, nothing sounds and nothing waits), and the read-aloud
// voice through the browser's speech synthesis with a French voice, when the
// device has one.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kamix {

std::unique_ptr<Speaker> OpenWebSpeaker();

}  // namespace kamix
