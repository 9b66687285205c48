#include "tools/preview/spoken_exercise.h"

#include <fstream>

#include "exercises/spoken_text.h"
#include "platform/audio/voice.h"
#include "platform/audio/wav.h"

namespace kamix::preview {

SpokenExercise WriteSpokenExercise(const ExerciseRecord& record,
                                   const std::filesystem::path& wavPath) {
    SpeechSynthesizer* voice = FrenchVoice();
    if (voice == nullptr) {
        return {.error =
                    "La voix n'est pas installée : il faut les paquets libespeak-ng1 et "
                    "espeak-ng-data (sudo apt install libespeak-ng1)."};
    }
    const std::vector<float> samples = SpeakAll(*voice, PageSpeech(record));
    if (samples.empty()) return {.error = "La voix n'a rien pu dire de cet exercice."};
    std::ofstream out(wavPath, std::ios::binary | std::ios::trunc);
    out << WavFile(samples, voice->Rate());
    out.close();
    if (!out) return {.error = "Impossible d'écrire le fichier " + wavPath.string() + "."};
    return {
        .ok = true, .seconds = static_cast<double>(samples.size()) / voice->Rate(), .error = {}};
}

}  // namespace kamix::preview
