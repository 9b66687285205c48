// tunewav: hears the tunes without the program. Renders music strings with
// the speaker's own voice into WAV files, and checks the tunes of a text
// file (lines 30..49): illegal or empty strings, their lengths, and tunes
// that sound different depending on the tune played before them (the
// player's octave, length, tempo and articulation last from one tune to the
// next, and the program plays the tunes in a random order).
//
//   tunewav OUT.wav MUSIC...        the strings one after the other, one file
//   tunewav -t TEXT_FILE OUT_DIR    line n of 30..49 into OUT_DIR/TUNEn.WAV,
//                                   each as the first tune of a run plays it
//
// TEXT_FILE is TXT.DAT as shipped or its source data/TXT.txt: the tunes are
// plain ASCII in both. Exit status 1 when a tune is illegal or a file cannot
// be written, 2 for a usage error.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/audio/wav.h"
#include "platform/files.h"
#include "platform/mml.h"

namespace fs = std::filesystem;
using kamix::MusicParse;
using kamix::MusicState;
using kamix::ToneEvent;

namespace {

constexpr int kFirstTune = 30, kLastTune = 49;

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) std::cerr << path.string() << ": cannot write\n";
    return static_cast<bool>(out);
}

bool SameState(const MusicState& a, const MusicState& b) {
    return a.octave == b.octave && a.length == b.length && a.tempo == b.tempo && a.fill == b.fill &&
           a.background == b.background;
}

bool SameSound(const MusicParse& a, const MusicParse& b) {
    if (a.events.size() != b.events.size() || a.foregroundEnd != b.foregroundEnd) return false;
    for (size_t i = 0; i < a.events.size(); ++i) {
        const ToneEvent &x = a.events[i], &y = b.events[i];
        if (x.hz != y.hz || x.toneMs != y.toneMs || x.silenceMs != y.silenceMs) return false;
    }
    return true;
}

std::string Describe(const MusicState& s) {
    const char* fill = s.fill == 1.0 ? "ML" : s.fill == 0.75 ? "MS" : "MN";
    return "O" + std::to_string(s.octave) + " L" + std::to_string(s.length) + " T" +
           std::to_string(s.tempo) + " " + fill + (s.background ? " MB" : " MF");
}

// Every state the player can be in between two tunes of a run: the start
// state, and what any sequence of the tunes leaves behind.
std::vector<MusicState> ReachableStates(const std::vector<std::string>& tunes) {
    std::vector<MusicState> states{MusicState{}};
    for (size_t i = 0; i < states.size(); ++i) {
        for (const auto& tune : tunes) {
            MusicState s = states[i];
            if (!kamix::ParseMusic(tune, s).ok) continue;
            bool known = false;
            for (const auto& t : states) known = known || SameState(s, t);
            if (!known) states.push_back(s);
        }
    }
    return states;
}

int RenderStrings(const fs::path& out, int count, char** strings) {
    MusicState state;
    std::vector<ToneEvent> events;
    for (int i = 0; i < count; ++i) {
        const auto parse = kamix::ParseMusic(strings[i], state);
        if (!parse.ok) {
            std::cerr << "\"" << strings[i] << "\": illegal at " << parse.errorAt + 1 << ": "
                      << parse.error << "\n";
            return 1;
        }
        events.insert(events.end(), parse.events.begin(), parse.events.end());
    }
    const kamix::SynthSettings settings;
    if (!WriteFile(out, kamix::WavFile(kamix::RenderEvents(events, settings), settings.rate))) {
        return 1;
    }
    std::printf("%s: %.3f s, %zu notes and rests\n", out.string().c_str(),
                kamix::MusicSeconds(events), events.size());
    return 0;
}

int RenderTextFile(const fs::path& textFile, const fs::path& outDir) {
    std::ifstream in(textFile, std::ios::binary);
    if (!in) {
        std::cerr << textFile.string() << ": cannot read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto lines = kamix::SplitLines(text.str());
    lines.resize(std::max<size_t>(lines.size(), kLastTune));
    const std::vector<std::string> tunes(lines.begin() + kFirstTune - 1, lines.begin() + kLastTune);
    fs::create_directories(outDir);

    int failures = 0;
    double total = 0;
    const auto states = ReachableStates(tunes);
    const kamix::SynthSettings settings;
    for (int n = kFirstTune; n <= kLastTune; ++n) {
        const std::string& tune = tunes[n - kFirstTune];
        MusicState state;
        const auto parse = kamix::ParseMusic(tune, state);
        if (!parse.ok) {
            std::printf("line %d: ILLEGAL at column %zu (%s): %s\n", n, parse.errorAt + 1,
                        parse.error.c_str(), tune.c_str());
            ++failures;
            continue;
        }
        const double seconds = kamix::MusicSeconds(parse.events);
        total += seconds;
        std::printf("line %d: %6.3f s, %2zu notes and rests%s  %s\n", n, seconds,
                    parse.events.size(),
                    parse.foregroundEnd < parse.events.size() ? ", background" : "", tune.c_str());
        if (parse.events.empty()) std::printf("line %d: warning: no note, the tune is silent\n", n);
        for (const auto& before : states) {
            MusicState s = before;
            if (!SameSound(kamix::ParseMusic(tune, s), parse)) {
                std::printf("line %d: warning: sounds different after a tune that leaves %s\n", n,
                            Describe(before).c_str());
                break;
            }
        }
        const auto path = outDir / ("TUNE" + std::to_string(n) + ".WAV");
        if (!WriteFile(
                path, kamix::WavFile(kamix::RenderEvents(parse.events, settings), settings.rate))) {
            ++failures;
        }
    }
    std::printf("%d tunes, %.3f s in all\n", kLastTune - kFirstTune + 1, total);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "-t") return RenderTextFile(argv[2], argv[3]);
    if (argc >= 3 && argv[1][0] != '-') return RenderStrings(argv[1], argc - 2, argv + 2);
    std::cerr << "usage: tunewav OUT.wav MUSIC...\n"
                 "       tunewav -t TEXT_FILE OUT_DIR\n";
    return 2;
}
