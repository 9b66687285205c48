#include "toolkit/keys.h"

#include <algorithm>

#include "toolkit/mouse/mouse.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {

std::string ReadKey(Globals& g) {
    IdlePoll(g);
    return g.platform.ReadKey();
}

void Sleep(Globals& g) { g.platform.WaitForEvent(); }

void DiscardKeys(Globals& g) {
    while (!g.platform.ReadKey().empty()) {
    }
}

void Beep(Globals& g) { g.platform.Sound().Beep(); }

void RefusalTone(Globals& g) { g.platform.Sound().Tone(440.0, kClockTick); }

namespace {

// The wait shared by WaitAnyKey and WaitKey: a key, a click, or the idle
// time-out after more than IdleDelay2 seconds. Returns the key ("" for the
// other two endings).
std::string WaitForKeyOrClick(Globals& g) {
    const double start = g.platform.Clock();
    IdleSwitchOn(g);
    std::string key;
    for (;;) {
        key = ReadKey(g);
        if (!key.empty()) {
            IdleActivity(g);
            break;
        }
        if (g.IdleFlag != 0 && ElapsedWhole(g, start) > g.IdleDelay2) break;
        if (MouseClicked(g)) {
            IdleActivity(g);
            break;
        }
        Sleep(g);
    }
    IdleSwitchOff(g);
    return key;
}

}  // namespace

void WaitAnyKey(Globals& g) {
    WriteCentredRow(g, std::string(kAnyKeyPrompt), 24, 0, g.ColourTable[45]);
    WaitForKeyOrClick(g);
    WriteCentredRow(g, "", 24, 0, 0);
}

void WaitKey(Globals& g) { g.LineList[20] = WaitForKeyOrClick(g); }

void ShowCountdown(Globals& g, int seconds) {
    const int fg = g.ColourTable[43], bg = g.ColourTable[28];
    WriteAt(g, 4, 70, std::string(8, '\xDC'), fg, bg);
    for (int row = 5; row <= 7; ++row) WriteAt(g, row, 70, "\xDD      \xDE", fg, bg);
    WriteAt(g, 8, 70, std::string(8, '\xDF'), fg, bg);
    std::string number = std::to_string(seconds);
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    WriteAt(g, 6, 71, "  " + number + "  ", g.ColourTable[49], g.ColourTable[36]);
}

namespace {

// The entry field's state while it waits.
class EntryFieldRun {
public:
    explicit EntryFieldRun(Globals& g)
        : g_(g),
          col_(g.ToolArgs[1]),
          row_(g.ToolArgs[2]),
          length_(g.ToolArgs[3]),
          fill_(static_cast<char>(g.ToolArgs[5])),
          bg_(g.ToolArgs[6]),
          fg_(g.ToolArgs[7]),
          limit_(g.ToolArgs[9]),
          defaultText_(g.LineList[1]),
          field_(static_cast<size_t>(length_), fill_) {}

    void Run() {
        DiscardKeys(g_);
        if (limit_ != 0) ShowCountdown(g_, limit_);
        shownCount_ = limit_;
        Rewrite();
        const double t0 = g_.platform.Clock();
        bool done = false;
        while (!done) {
            // (Ready.) The idle periods start again after every key.
            const double t1 = g_.platform.Clock();
            bool defaultShown = false;
            g_.Screen().ShowCaret(row_, col_ + pos_);
            IdleSwitchOn(g_);
            std::string key;
            for (;;) {
                key = ReadKey(g_);
                if (limit_ != 0 && CountDown(t0)) return Finish();
                if (!key.empty()) {
                    IdleActivity(g_);
                    break;
                }
                if (g_.IdleFlag != 0) {
                    const long e = ElapsedWhole(g_, t1);
                    if (e >= g_.IdleDelay2 && !defaultShown) {
                        defaultShown = true;
                        ShowDefaultText();
                    }
                    if (e >= 2L * g_.IdleDelay2 && defaultShown) {
                        g_.LineList[1] = g_.FallbackAnswer;
                        return Finish();
                    }
                }
                Sleep(g_);
            }
            g_.Screen().ShowCaret(row_, col_ + pos_);
            done = HandleKey(key);
        }
        Finish();
    }

private:
    // Shows the seconds left; true when the time is up (then the fallback
    // answer is the answer).
    bool CountDown(double t0) {
        const long remaining = limit_ - ElapsedWhole(g_, t0);
        if (remaining != shownCount_) {
            shownCount_ = remaining;
            ShowCountdown(g_, static_cast<int>(std::max(remaining, 0L)));
        }
        if (remaining > 0) return false;
        Beep(g_);
        Beep(g_);
        g_.LineList[1] = g_.FallbackAnswer;
        return true;
    }

    void ShowDefaultText() {
        std::string shown = defaultText_.substr(0, static_cast<size_t>(length_));
        shown.resize(static_cast<size_t>(length_), fill_);
        WriteAt(g_, row_, col_, shown, fg_, bg_);
        g_.Screen().ShowCaret(row_, col_);
    }

    void Rewrite() { WriteAt(g_, row_, col_, field_, fg_, bg_); }

    void Backspace() {
        field_.erase(static_cast<size_t>(pos_ - 1), 1);
        field_ += fill_;
        Rewrite();
        --pos_;
    }

    // Acts on one key; true when the field is done.
    bool HandleKey(const std::string& key) {
        if (key.size() == 2 && key[0] == '\0') {
            HandleExtendedKey(static_cast<uint8_t>(key[1]));
            return false;
        }
        const auto code = static_cast<uint8_t>(key.back());
        switch (code) {
            case 13:
                g_.LineList[1] = field_ == std::string(static_cast<size_t>(length_), fill_)
                                     ? defaultText_
                                     : TrimmedField();
                return true;
            case 4:  // Ctrl+D empties the default text and the field from the cursor on
                defaultText_.clear();
                field_.replace(static_cast<size_t>(pos_), std::string::npos,
                               static_cast<size_t>(length_ - pos_), fill_);
                Rewrite();
                return false;
            case 27:
                escape_ = 1;
                return true;
            default:
                break;
        }
        if (code == 8 && pos_ > 0) {
            Backspace();
        } else if (code > 31 && pos_ < length_) {
            WriteAt(g_, row_, col_ + pos_, key.substr(key.size() - 1), fg_, bg_);
            field_[static_cast<size_t>(pos_)] = key.back();
            ++pos_;
        } else {
            RefusalTone(g_);
        }
        return false;
    }

    void HandleExtendedKey(uint8_t scan) {
        switch (scan) {
            case scan::kUp:
            case scan::kRight:
            case scan::kPageUp:
                pos_ = std::min(pos_ + 1, length_ - 1);
                break;
            case scan::kDown:
            case scan::kPageDown:
                pos_ = std::max(pos_ - 1, 0);
                break;
            case scan::kLeft:
                if (pos_ > 0) Backspace();
                break;
            case scan::kInsert:
                field_.insert(static_cast<size_t>(pos_), 1, fill_);
                field_.pop_back();
                Rewrite();
                break;
            case scan::kHome:
                pos_ = 0;
                break;
            case scan::kEnd:
                pos_ = length_ - 1;
                break;
            case scan::kDelete:
            case 0:  // deletes the character under the cursor
                field_.erase(static_cast<size_t>(pos_), 1);
                field_ += fill_;
                Rewrite();
                break;
            default:
                break;
        }
    }

    std::string TrimmedField() const {
        std::string text = field_;
        while (!text.empty() && (text.back() == ' ' || text.back() == fill_)) text.pop_back();
        return text;
    }

    void Finish() {
        g_.ToolArgs[8] = static_cast<int16_t>(escape_);
        IdleSwitchOff(g_);
        g_.Screen().HideCaret();
    }

    Globals& g_;
    const int col_, row_, length_;
    const char fill_;
    const int bg_, fg_;
    const int limit_;
    std::string defaultText_;
    std::string field_;
    int pos_ = 0;
    int escape_ = 0;
    long shownCount_ = 0;
};

}  // namespace

void EntryField(Globals& g) { EntryFieldRun(g).Run(); }

std::string NormaliseName(Globals& g, std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (static_cast<uint8_t>(c)) {
            case 130: case 138: case 136: out += 'E'; continue;
            case 133: case 131: out += 'A'; continue;
            case 147: out += 'O'; continue;
            case 140: out += 'I'; continue;
            case 151: out += 'U'; continue;
            case 135: out += 'C'; continue;
            default: break;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-') {
            out += AsciiUpper(c);
        } else {
            Beep(g);
            return "";
        }
    }
    return out;
}

std::string FileBaseName(std::string_view text) { return std::string(text.substr(0, 8)); }

}  // namespace kamix
