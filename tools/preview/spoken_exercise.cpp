#include "tools/preview/spoken_exercise.h"

#include "exercises/spoken_text.h"
#include "platform/audio/voice.h"
#include "platform/audio/wav.h"
#include "tools/cli/output_file.h"

namespace kamix::preview {

SpokenExercise WriteSpokenExercise(const ExerciseRecord& record,
                                   const std::filesystem::path& wavPath) {
    SpeechSynthesizer* voice = FrenchVoice();
    if (voice == nullptr) {
        return {.error =
                    "la voix n'est pas installée : il faut les paquets libespeak-ng1 et "
                    "espeak-ng-data (sudo apt install libespeak-ng1)."};
    }
    const std::vector<float> samples = SpeakAll(*voice, PageSpeech(record));
    if (samples.empty()) return {.error = "la voix n'a rien pu dire de cet exercice."};
    std::string error = cli::WriteOutputFile(wavPath, WavFile(samples, voice->Rate()));
    if (!error.empty()) return {.error = std::move(error)};
    return {
        .ok = true, .seconds = static_cast<double>(samples.size()) / voice->Rate(), .error = {}};
}

}  // namespace kamix::preview
