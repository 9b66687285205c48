// espeak-ng, the speech synthesizer of the read-aloud key, loaded the first
// time the pupil asks for the voice: a pupil who never does never maps it
// (nor the sound libraries it brings). The functions are reached through the
// table, never by their names (the program does not link espeak-ng).
#pragma once

#include <espeak-ng/speak_lib.h>

#include "platform/dynamic_library.h"

// The espeak-ng functions the program calls, one row each.
#define KAMIX_ESPEAK_FUNCTIONS(ROW) \
    ROW(espeak_Initialize)          \
    ROW(espeak_SetVoiceByName)      \
    ROW(espeak_SetParameter)        \
    ROW(espeak_SetSynthCallback)    \
    ROW(espeak_Synth)

namespace kamix {

struct EspeakLibrary {
    KAMIX_ESPEAK_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};

// The loaded library; null when espeak-ng is not installed (or lacks a
// function of the table), and then it is not tried again.
const EspeakLibrary* Espeak();

}  // namespace kamix
