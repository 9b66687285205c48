/*
 * Turns the words of an exercise into sound or text. One path synthesizes the page's speech and
 * writes it as a WAV file, the other lists each question's words. Both get durations by dividing
 * the sample count by the voice's rate, and the text path still works without a voice.
 */
#include "tools/preview/spoken_exercise.h"

#include <cmath>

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
    // An empty string means the file was written; otherwise it becomes the result's error.
    std::string error = cli::WriteOutputFile(wavPath, WavFile(samples, voice->Rate()));
    if (!error.empty()) return {.error = std::move(error)};
    return {
        .ok = true, .seconds = static_cast<double>(samples.size()) / voice->Rate(), .error = {}};
}

std::string SecondsText(double seconds) {
    // Rounding to whole tenths before splitting lets the carry reach the seconds: 9.96 gives 100
    // tenths, so "10,0". Expects a duration of zero or more.
    const long tenths = std::lround(seconds * 10);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " secondes";
}

namespace {

// "(8 secondes pour répondre ; la voix parle 2,1 secondes)" on a timed page.
std::string TimeOfBlank(const ExerciseRecord& record, const std::string& said) {
    if (record.ExerciseType != ExerciseType::kTimedFillIn || record.TimeLimit <= 0) return "";
    std::string text = " (" + std::to_string(record.TimeLimit) + " secondes pour répondre";
    // Synthesizes the blank's words only to count samples; without a voice the parenthesis closes
    // after the time limit.
    if (SpeechSynthesizer* voice = FrenchVoice()) {
        const double seconds = static_cast<double>(SpeakAll(*voice, said).size()) / voice->Rate();
        text += " ; la voix parle " + SecondsText(seconds);
    }
    return text + ")";
}

}  // namespace

std::string SpokenQuestionsText(const ExerciseRecord& record) {
    const std::vector<std::string> said = QuestionSpeeches(record);
    const bool blanks = HasBlanks(record.ExerciseType);
    std::string text;
    for (size_t k = 0; k < said.size(); ++k) {
        // The conditional binds looser than +, so number and timing belong to blanks alone: k = 0
        // gives "case 1".
        text +=
            blanks ? "case " + std::to_string(k + 1) + TimeOfBlank(record, said[k]) : "question";
        text += " : " + said[k] + "\n";
    }
    return text;
}

}  // namespace kamix::preview
