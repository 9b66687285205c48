/*
 * Turns a music string into a list of tones and silences in milliseconds. ParseMusic() runs a
 * MusicParser on a copy of the caller's state; Run() takes one command letter at a time and
 * Command() either changes that state or, by way of Sound() or Rest(), appends an event. Later
 * notes depend on the octave, length, tempo and fill set before them, so the order of commands
 * matters. A failure at any depth records its text and place through Fail() and comes back as
 * false, which ends the parse.
 */
#include "platform/mml.h"

#include <cmath>
#include <optional>

#include "platform/text.h"

namespace kamix {
namespace {

class MusicParser {
public:
    MusicParser(std::string_view text, MusicState state) : text_(text), state_(state) {}

    MusicParse Run() {
        MusicParse result;
        while (SkipBlanks()) {
            const char c = AsciiUpper(text_[pos_]);
            const size_t at = pos_++;
            if (!Command(c, result.events)) {
                result.ok = false;
                result.errorAt = errorAt_ ? *errorAt_ : at;
                result.error = error_;
                // A tune that fails halfway gives no events, so the caller cannot play its first
                // part by mistake.
                result.events.clear();
                return result;
            }
        }
        result.background = state_.background;
        result.foregroundEnd = foregroundEnd_;
        return result;
    }

    const MusicState& State() const { return state_; }

private:
    // Skips blanks; false at the end of the text.
    bool SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        return pos_ < text_.size();
    }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool PeekDigit() { return SkipBlanks() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

    bool Fail(std::string why) {
        error_ = std::move(why);
        // The place where reading stood, which for a number out of range is past its digits: 2 for
        // "O9".
        errorAt_ = pos_;
        return false;
    }

    // A number of digits, with blanks allowed between them; a ';' right after
    // it ends it. Empty when no digit follows.
    std::optional<long> Number() {
        // Blanks do not end a number: "L1 6" sets a length of 16.
        if (!PeekDigit()) return std::nullopt;
        long value = 0;
        while (PeekDigit()) {
            value = value * 10 + (text_[pos_++] - '0');
            // Also keeps a long row of digits from overflowing, as the value falls back to 65536
            // after each further digit.
            if (value > 65535) value = 65536;  // too large for 16 bits, refused by the callers
        }
        if (pos_ < text_.size() && text_[pos_] == ';') ++pos_;
        return value;
    }

    bool RequiredNumber(char command, long low, long high, long& out) {
        const auto n = Number();
        if (!n) return Fail(std::string("missing number after ") + command);
        if (*n < low || *n > high) {
            return Fail(std::string(1, command) + " out of range " + std::to_string(low) + ".." +
                        std::to_string(high));
        }
        // `out` is written only when the number is in range, so a refused command leaves the state
        // alone.
        out = *n;
        return true;
    }

    int Dots() {
        int dots = 0;
        while (SkipBlanks() && text_[pos_] == '.') {
            ++pos_;
            ++dots;
        }
        return dots;
    }

    double SlotMs(int lengthValue, int dots) const {
        // A whole note is four beats of 60000 ms over the tempo. At tempo 120 a length of 4 gives
        // 240000 / 480 = 500 ms, with one dot 750 and with two 1125.
        return 240000.0 / (state_.tempo * lengthValue) * std::pow(1.5, dots);
    }

    bool Sound(std::vector<ToneEvent>& out, int k, int lengthValue, int dots) {
        const double slot = SlotMs(lengthValue, dots);
        if (!Fits(slot)) return false;
        // The fill splits the slot into tone and silence: 500 ms at 7/8 sound for 437.5 and are
        // silent for 62.5. The sum stays the slot, so the fill never shifts the notes that follow.
        Emit(out, {NoteFrequency(k), slot * state_.fill, slot * (1.0 - state_.fill)});
        return true;
    }

    bool Rest(std::vector<ToneEvent>& out, int lengthValue, int dots) {
        const double slot = SlotMs(lengthValue, dots);
        if (!Fits(slot)) return false;
        Emit(out, {0.0, 0.0, slot});
        return true;
    }

    // Every dot makes a note half as long again, so a few dozen dots make a
    // note of hours and a few hundred an endless one: a slot that would take
    // the tune past the longest one the player takes is refused.
    bool Fits(double slotMs) {
        // Written as a negated <= so that a slot that is not a number is refused as well as an
        // endless one. A tune of exactly the longest time passes.
        if (!(slotMs <= kLongestTuneSeconds * 1000.0 - totalMs_)) {
            return Fail("tune longer than " +
                        std::to_string(static_cast<int>(kLongestTuneSeconds)) + " s");
        }
        totalMs_ += slotMs;
        return true;
    }

    void Emit(std::vector<ToneEvent>& out, const ToneEvent& e) {
        out.push_back(e);
        // One past the last event emitted in the foreground: "MF C MB D E" gives three events and
        // an end of 1. With "MB C MF D" it is 2, as the earlier background note lies before a
        // foreground one.
        if (!state_.background) foregroundEnd_ = out.size();
    }

    bool Note(char letter, std::vector<ToneEvent>& out) {
        // Semitones above the C that starts the octave, which is why A and B, first in the table,
        // have the highest numbers.
        static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
        int semitone = kSemitone[letter - 'A'];
        if (SkipBlanks() && (text_[pos_] == '#' || text_[pos_] == '+' || text_[pos_] == '-')) {
            const bool sharp = text_[pos_] != '-';
            // The refused accidentals are B and E sharp, C and F flat; the semitone thus stays
            // within 0..11 and a note never slips into the next octave.
            if ((sharp && (letter == 'B' || letter == 'E')) ||
                (!sharp && (letter == 'C' || letter == 'F'))) {
                return Fail(std::string("no such accidental on ") + letter);
            }
            ++pos_;
            semitone += sharp ? 1 : -1;
        }
        int lengthValue = state_.length;
        if (const auto n = Number()) {
            if (*n > 64) return Fail("note length above 64");
            // A length of 0 counts as none given, and the note takes the length set by L.
            if (*n > 0) lengthValue = static_cast<int>(*n);
        }
        // With octaves 0..6 the note number runs from 0 to 83; A in octave 2 is 12 * 2 + 9 = 33.
        return Sound(out, 12 * state_.octave + semitone, lengthValue, Dots());
    }

    bool Command(char c, std::vector<ToneEvent>& out) {
        long n = 0;
        switch (c) {
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G':
                return Note(c, out);
            case 'O':
                if (!RequiredNumber(c, 0, 6, n)) return false;
                state_.octave = static_cast<int>(n);
                return true;
            case '<':
                // At either end of the range < and > do nothing, whereas O with a number outside
                // it is an error.
                if (state_.octave > 0) --state_.octave;
                return true;
            case '>':
                if (state_.octave < 6) ++state_.octave;
                return true;
            case 'L':
                if (!RequiredNumber(c, 1, 64, n)) return false;
                state_.length = static_cast<int>(n);
                return true;
            case 'T':
                if (!RequiredNumber(c, 32, 255, n)) return false;
                state_.tempo = static_cast<int>(n);
                return true;
            case 'N': {
                if (!RequiredNumber(c, 0, 84, n)) return false;
                const int dots = Dots();
                if (n == 0) return Rest(out, state_.length, dots);
                // N counts from 1 and notes from 0, so N34 is note 33, the same as A in octave 2.
                // N0 is a rest of the current length.
                return Sound(out, static_cast<int>(n) - 1, state_.length, dots);
            }
            case 'P': {
                if (!RequiredNumber(c, 0, 64, n)) return false;
                const int dots = Dots();
                // P0 succeeds without adding an event; its dots are still read, or they would be
                // taken for unknown commands.
                return n == 0 || Rest(out, static_cast<int>(n), dots);
            }
            case 'M':
                return Mode();
            case ';':
                return true;
            default:
                return Fail(std::string("unknown command '") + c + "'");
        }
    }

    bool Mode() {
        if (!SkipBlanks()) return Fail("M at the end of the string");
        switch (AsciiUpper(text_[pos_])) {
            case 'N':
                state_.fill = 7.0 / 8.0;
                break;
            case 'L':
                state_.fill = 1.0;
                break;
            case 'S':
                state_.fill = 3.0 / 4.0;
                break;
            case 'F':
                state_.background = false;
                break;
            case 'B':
                state_.background = true;
                break;
            default:
                return Fail("M must be followed by N, L, S, F or B");
        }
        // Only a letter that was understood is passed, so an error points at the wrong letter
        // itself.
        ++pos_;
        return true;
    }

    // A view: the text must outlive the parser.
    std::string_view text_;
    MusicState state_;
    size_t pos_ = 0;
    std::string error_;
    std::optional<size_t> errorAt_;
    size_t foregroundEnd_ = 0;
    double totalMs_ = 0;  // of the events so far
};

}  // namespace

double NoteFrequency(int k) {
    // Note 33 is the 440 Hz A, and twelve semitones double the frequency: note 45 gives 880 Hz.
    return 440.0 * std::pow(2.0, (k - 33) / 12.0);
}

MusicParse ParseMusic(std::string_view mml, MusicState& state) {
    MusicParser parser(mml, state);
    MusicParse result = parser.Run();
    // After a failure the caller's state is as before: "T200 X" does not leave the tempo at 200.
    if (result.ok) state = parser.State();
    return result;
}

double MusicSeconds(const std::vector<ToneEvent>& events) {
    double ms = 0;
    // Silences count too, so this is the time the whole tune takes, 0 for no events.
    for (const auto& e : events) ms += e.toneMs + e.silenceMs;
    return ms / 1000.0;
}

}  // namespace kamix
