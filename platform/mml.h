// The music macro language of the tunes: a string of one-letter commands
// (notes, octaves, lengths, tempo, pauses, articulation) turned into timed
// tones and silences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kamix {

// What a tune leaves behind for the next one: the player's state lasts from
// one tune to the next, so a tune of the text file may count on the octave,
// length and tempo that the one before it set.
struct MusicState {
    int octave = 4;
    int length = 4;           // default note length, 1/n of a whole note
    int tempo = 120;          // quarter notes per minute
    double fill = 7.0 / 8.0;  // share of a note's slot that sounds (MN, ML, MS)
    bool background = false;  // MB: play on while the program goes on
};

// The longest tune the player takes; a longer one is illegal and plays
// nothing. The program's tunes last under two seconds (the course checker
// refuses longer ones); a minute leaves room for anyone's own and keeps a
// tune from holding the pupil, or tunewav's file from growing, for long.
constexpr double kLongestTuneSeconds = 60.0;

// One note or rest: hz 0 is a rest.
struct ToneEvent {
    double hz = 0;
    double toneMs = 0;
    double silenceMs = 0;
};

struct MusicParse {
    std::vector<ToneEvent> events;
    bool ok = true;
    size_t errorAt = 0;       // offset of the faulty character when !ok
    std::string error;        // a short reason, in English, for the data checker
    bool background = false;  // the play mode in force at the end of the string
    // The events up to this count were parsed in the foreground mode (MF), or
    // come before one that was: a player returns once they have sounded.
    size_t foregroundEnd = 0;
};

// Parses a whole string. On success `state` becomes the state after the
// string; on an illegal string ("Illegal function call", or a tune longer
// than kLongestTuneSeconds) nothing is played and `state` is left as it was.
MusicParse ParseMusic(std::string_view mml, MusicState& state);

// Total length of the events in seconds.
double MusicSeconds(const std::vector<ToneEvent>& events);

// The pitch of note index k = 12 * octave + semitone (0..83).
double NoteFrequency(int k);

}  // namespace kamix
