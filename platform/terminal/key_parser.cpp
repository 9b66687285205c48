#include "platform/terminal/key_parser.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace kamix {
namespace {

constexpr char kEsc = '\x1B';
// A control sequence's parameters or a string longer than these are
// garbage: swallowed whole, to the sequence's final byte or the string's
// end, however the reads cut them (the bytes past the limit are thrown away
// as they come, not read as keys).
constexpr size_t kLongestSequence = 256;
constexpr size_t kLongestString = 512;

// Keys whose sequence ends in a final letter: CSI (ESC [) and SS3 (ESC O)
// forms. A row gives either a scan code or an ordinary character.
struct FinalKey {
    char final;
    uint8_t scan;  // 0: the key is the ordinary character `plain`
    char plain;
    bool ss3Only;  // the application keypad, which only SS3 reaches
};
constexpr FinalKey kFinalKeys[] = {
    {'A', scan::kUp, 0, false},
    {'B', scan::kDown, 0, false},
    {'C', scan::kRight, 0, false},
    {'D', scan::kLeft, 0, false},
    {'H', scan::kHome, 0, false},
    {'F', scan::kEnd, 0, false},
    {'P', scan::kF1, 0, false},
    {'Q', scan::kF1 + 1, 0, false},
    {'R', scan::kF1 + 2, 0, false},
    {'S', scan::kF1 + 3, 0, false},
    {'Z', scan::kShiftTab, 0, false},
    {'M', 0, '\r', true},
    {'X', 0, '=', true},
    {'j', 0, '*', true},
    {'k', 0, '+', true},
    {'l', 0, ',', true},
    {'m', 0, '-', true},
    {'n', 0, '.', true},
    {'o', 0, '/', true},
    {'p', 0, '0', true},
    {'q', 0, '1', true},
    {'r', 0, '2', true},
    {'s', 0, '3', true},
    {'t', 0, '4', true},
    {'u', 0, '5', true},
    {'v', 0, '6', true},
    {'w', 0, '7', true},
    {'x', 0, '8', true},
    {'y', 0, '9', true},
};

// Keys of the form ESC [ number ~ (xterm, the linux console, rxvt, putty).
struct TildeKey {
    int number;
    uint8_t scan;
};
constexpr TildeKey kTildeKeys[] = {
    {1, scan::kHome},    {2, scan::kInsert},   {3, scan::kDelete},  {4, scan::kEnd},
    {5, scan::kPageUp},  {6, scan::kPageDown}, {7, scan::kHome},    {8, scan::kEnd},
    {11, scan::kF1},     {12, scan::kF1 + 1},  {13, scan::kF1 + 2}, {14, scan::kF1 + 3},
    {15, scan::kF1 + 4}, {17, scan::kF1 + 5},  {18, scan::kF1 + 6}, {19, scan::kF1 + 7},
    {20, scan::kF1 + 8}, {21, scan::kF1 + 9},
};

// Alt + letter: scan codes in keyboard order.
struct LetterRow {
    std::string_view letters;
    uint8_t firstScan;
};
constexpr LetterRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

// The scan code of F1..F10 with the modifier of an xterm sequence (1 + a
// sum of 1 Shift, 2 Alt, 4 Ctrl); Alt wins over Ctrl, Ctrl over Shift. The
// other keys keep their code whatever the modifier.
uint8_t WithModifier(uint8_t scanCode, int modifier) {
    if (scanCode < scan::kF1 || scanCode > scan::kF1 + 9 || modifier < 2) return scanCode;
    const int bits = modifier - 1;
    if (bits & 2) return static_cast<uint8_t>(scanCode - scan::kF1 + scan::kAltF1);
    if (bits & 4) return static_cast<uint8_t>(scanCode - scan::kF1 + scan::kCtrlF1);
    if (bits & 1) return static_cast<uint8_t>(scanCode - scan::kF1 + scan::kShiftF1);
    return scanCode;
}

// What the bytes at the head of the input make.
struct Match {
    enum Status { kNeedMore, kKey, kMouse, kSwallow };
    Status status = kNeedMore;
    size_t length = 0;  // bytes used
    Key key;
    MouseReport mouse;
    InputSkip skip = InputSkip::kNone;  // what the bytes after it still belong to
};

Match NeedMore() {
    return {};
}
Match Swallow(size_t length, InputSkip skip = InputSkip::kNone) {
    return {Match::kSwallow, length, {}, {}, skip};
}
Match KeyMatch(size_t length, Key key) {
    return {Match::kKey, length, key, {}};
}
Match Extended(size_t length, uint8_t code) {
    return KeyMatch(length, Key::Scan(code));
}
Match Mouse(size_t length, MouseReport report) {
    return {Match::kMouse, length, {}, report};
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One UTF-8 character starting at `from`: its code page 437 byte, or for a
// letter the code page lacks its plain letter (a typed È gives E), or
// swallowed when there is neither. Characters the code page shows as
// control symbols (1..31, 127) are dropped too: a typed "♦" must not act as
// Ctrl+D.
Match ScanUtf8(std::string_view s, size_t from) {
    char32_t cp = 0;
    const size_t used = DecodeUtf8(s.substr(from), cp);
    if (used == 0) return NeedMore();
    const size_t length = from + used;
    if (used == 1 && cp == U'\uFFFD') return Swallow(length);  // not UTF-8
    if (cp < 0x80) return Swallow(length);                     // an overlong form
    const bool own = Cp437FromCodePoint(cp) >= 0;
    const int byte = Cp437KeyFromCodePoint(cp);
    if (byte < (own ? 0x80 : 0x20) || byte == 0x7F) return Swallow(length);
    return KeyMatch(length, Key::Char(static_cast<uint8_t>(byte)));
}

// The parameter and final bytes of a control sequence from `from` on.
struct Body {
    enum Status { kNeedMore, kBroken, kDone };
    Status status = kNeedMore;
    size_t end = 0;  // past the final byte; for a broken one, where it broke
    std::string_view params;
    bool intermediates = false;
    char final = 0;
    InputSkip rest = InputSkip::kNone;  // broken off too long: what follows is still its
};

bool IsParameterByte(char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediateByte(char c) {
    return c >= 0x20 && c <= 0x2F;
}
bool IsFinalByte(char c) {
    return c >= 0x40 && c <= 0x7E;
}

Body ScanBody(std::string_view s, size_t from) {
    size_t i = from;
    while (i < s.size() && IsParameterByte(s[i])) ++i;
    const size_t paramsEnd = i;
    while (i < s.size() && IsIntermediateByte(s[i])) ++i;
    if (i - from > kLongestSequence) {  // garbage, up to its final byte
        if (i < s.size()) return {Body::kBroken, IsFinalByte(s[i]) ? i + 1 : i, {}, false, 0};
        const InputSkip rest =
            i > paramsEnd ? InputSkip::kSequenceIntermediates : InputSkip::kSequenceParameters;
        return {Body::kBroken, i, {}, false, 0, rest};
    }
    if (i == s.size()) return {Body::kNeedMore, i, {}, false, 0};
    const char b = s[i];
    if (!IsFinalByte(b)) return {Body::kBroken, i, {}, false, 0};
    return {Body::kDone, i + 1, s.substr(from, paramsEnd - from), i > paramsEnd, b};
}

// "1;5" -> {1, 5}; an empty field is 0; nothing when a field is not a
// number (a private marker such as "?" or "<").
std::optional<std::vector<int>> Numbers(std::string_view params) {
    std::vector<int> numbers;
    if (params.empty()) return numbers;
    int value = 0;
    for (char c : params) {
        if (c == ';') {
            numbers.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > 9999) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    numbers.push_back(value);
    return numbers;
}

// The modifier of a key with a final letter: none, "1;m" (xterm) or a lone
// "m" (older SS3 forms). Nothing when the numbers cannot be a key's, as in
// a cursor position report "24;80R".
std::optional<int> LetterModifier(const std::vector<int>& numbers, bool ss3) {
    if (numbers.empty()) return 1;
    if (numbers.size() == 1 && ss3) return numbers[0];
    if (numbers.size() == 2 && numbers[0] <= 1) return numbers[1];
    return std::nullopt;
}

Match FinalLetterKey(size_t length, char final, const std::vector<int>& numbers, bool ss3) {
    const auto modifier = LetterModifier(numbers, ss3);
    if (!modifier) return Swallow(length);
    for (const FinalKey& key : kFinalKeys) {
        if (key.final != final || (key.ss3Only && !ss3)) continue;
        if (key.scan == 0) return KeyMatch(length, Key::Char(key.plain));
        return Extended(length, WithModifier(key.scan, *modifier));
    }
    return Swallow(length);
}

Match TildeSequenceKey(size_t length, const std::vector<int>& numbers) {
    if (numbers.empty() || numbers.size() > 2) return Swallow(length);
    const int modifier = numbers.size() == 2 ? numbers[1] : 1;
    for (const TildeKey& key : kTildeKeys) {
        if (key.number == numbers[0]) return Extended(length, WithModifier(key.scan, modifier));
    }
    return Swallow(length);
}

// A button code of the terminal's mouse reports (bits 0-1 the button, 32
// motion, 64 the wheel) as a report; the wheel is not reported.
std::optional<MouseReport> MouseFromCode(int code, bool released, int col, int row) {
    if (code & 64) return std::nullopt;
    constexpr int kDriverButton[] = {0, 2, 1};  // left, middle, right
    const int button = code & 3;
    MouseReport report;
    report.col = col;
    report.row = row;
    if (code & 32) {
        report.kind = MouseReport::kMotion;
    } else if (released) {
        report.kind = MouseReport::kRelease;
        report.button = button == 3 ? -1 : kDriverButton[button];
    } else if (button == 3) {
        report.kind = MouseReport::kMotion;
    } else {
        report.kind = MouseReport::kPress;
        report.button = kDriverButton[button];
    }
    return report;
}

// ESC [ < code ; col ; row M (press, motion) or m (release).
Match ScanSgrMouse(std::string_view s) {
    const Body body = ScanBody(s, 3);
    if (body.status == Body::kNeedMore) return NeedMore();
    if (body.status == Body::kBroken) return Swallow(body.end, body.rest);
    const auto numbers = Numbers(body.params);
    if (body.intermediates || (body.final != 'M' && body.final != 'm') || !numbers ||
        numbers->size() != 3) {
        return Swallow(body.end);
    }
    const auto& n = *numbers;
    const auto report = MouseFromCode(n[0], body.final == 'm', n[1], n[2]);
    return report ? Mouse(body.end, *report) : Swallow(body.end);
}

// ESC [ M code col row, each byte 32 more than its value: the old report
// form, from terminals without the SGR one. A release does not say which
// button was let go.
Match ScanX10Mouse(std::string_view s) {
    if (s.size() < 6) return NeedMore();
    auto value = [&](size_t i) { return static_cast<uint8_t>(s[i]) - 32; };
    const int code = value(3);
    const bool released = (code & 3) == 3 && !(code & 32);
    const auto report = MouseFromCode(released ? code & ~3 : code, released, value(4), value(5));
    if (!report) return Swallow(6);
    MouseReport r = *report;
    if (released) r.button = -1;
    return Mouse(6, r);
}

Match ScanCsi(std::string_view s) {
    if (s.size() < 3) return NeedMore();
    switch (s[2]) {
        case '[':  // the linux console's F1..F5: ESC [ [ A .. E
            if (s.size() < 4) return NeedMore();
            if (s[3] >= 'A' && s[3] <= 'E') {
                return Extended(4, static_cast<uint8_t>(scan::kF1 + (s[3] - 'A')));
            }
            return Swallow(s[3] < 0x20 ? 3 : 4);
        case '<':
            return ScanSgrMouse(s);
        case 'M':
            return ScanX10Mouse(s);
        default:
            break;
    }
    const Body body = ScanBody(s, 2);
    if (body.status == Body::kNeedMore) return NeedMore();
    if (body.status == Body::kBroken) return Swallow(body.end, body.rest);
    const auto numbers = Numbers(body.params);
    if (body.intermediates || !numbers) return Swallow(body.end);
    if (body.final == '~') return TildeSequenceKey(body.end, *numbers);
    return FinalLetterKey(body.end, body.final, *numbers, false);
}

Match ScanSs3(std::string_view s) {
    const Body body = ScanBody(s, 2);
    if (body.status == Body::kNeedMore) return NeedMore();
    if (body.status == Body::kBroken) return Swallow(body.end, body.rest);
    const auto numbers = Numbers(body.params);
    if (body.intermediates || !numbers) return Swallow(body.end);
    return FinalLetterKey(body.end, body.final, *numbers, true);
}

// ESC ] text, ended by BEL or ESC \: an operating-system command, which a
// terminal sends only as an answer. Swallowed whole.
Match ScanOsc(std::string_view s) {
    for (size_t i = 2; i < s.size(); ++i) {
        if (s[i] == '\x07') return Swallow(i + 1);
        if (s[i] != kEsc) continue;
        if (i + 1 == s.size()) return NeedMore();
        return Swallow(s[i + 1] == '\\' ? i + 2 : i);
    }
    return s.size() > kLongestString ? Swallow(s.size(), InputSkip::kString) : NeedMore();
}

uint8_t AltLetterScan(char letter) {
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + 32) : letter;
    for (const LetterRow& row : kLetterRows) {
        if (const auto i = row.letters.find(lower); i != std::string_view::npos) {
            return static_cast<uint8_t>(row.firstScan + i);
        }
    }
    return 0;
}

Match ScanEscape(std::string_view s) {
    if (s.size() < 2) return NeedMore();
    const char c = s[1];
    if (c == '[') return ScanCsi(s);
    if (c == 'O') return ScanSs3(s);
    if (c == ']') return ScanOsc(s);
    // Escape followed by a control key (another Escape, Enter, ...): the
    // Escape key, and the next key on its own.
    if (c == kEsc || static_cast<uint8_t>(c) < 0x20 || c == 0x7F)
        return KeyMatch(1, Key::Char(key::kEscape));
    if (static_cast<uint8_t>(c) >= 0x80) {  // Alt + a non-ASCII character
        const Match m = ScanUtf8(s, 1);
        return m.status == Match::kNeedMore ? m : Swallow(m.length);
    }
    if (IsLetter(c)) return Extended(2, AltLetterScan(c));
    return Swallow(2);  // Alt + a digit or a sign: no key of the program
}

Match ScanOne(std::string_view s) {
    const auto b = static_cast<uint8_t>(s[0]);
    if (b == kEsc) return ScanEscape(s);
    if (b == 0x7F || b == 0x08) return KeyMatch(1, Key::Char(key::kBackspace));
    if (b == '\r' || b == '\n') return KeyMatch(1, Key::Char(key::kEnter));
    if (b == 0) return Swallow(1);  // Ctrl+Space: "\0" alone is no key form
    if (b < 0x80) return KeyMatch(1, Key::Char(b));
    return ScanUtf8(s, 0);
}

}  // namespace

void KeyParser::Feed(std::string_view bytes, double now) {
    if (bytes.empty()) return;
    Expire(now);  // bytes that come later than the delay belong to a new key
    pending_ += bytes;
    lastByteAt_ = now;
    Scan();
}

void KeyParser::Scan() {
    while (!pending_.empty()) {
        if (!SkipRest()) return;
        if (pending_.empty()) return;
        const Match m = ScanOne(pending_);
        if (m.status == Match::kNeedMore) return;
        if (m.status == Match::kKey) keys_.push_back(m.key);
        if (m.status == Match::kMouse) mouse_.push_back(m.mouse);
        pending_.erase(0, m.length);
        skipping_ = m.skip;
    }
}

bool KeyParser::SkipRest() {
    size_t i = 0;
    for (; i < pending_.size() && skipping_ != InputSkip::kNone; ++i) {
        const char c = pending_[i];
        if (skipping_ == InputSkip::kString) {
            if (c == '\x07') {
                skipping_ = InputSkip::kNone;
            } else if (c == kEsc) {
                if (i + 1 == pending_.size()) break;  // an ESC \ may be coming
                skipping_ = InputSkip::kNone;
                if (pending_[i + 1] != '\\') break;  // the ESC begins what follows
                ++i;
            }
            continue;
        }
        if (skipping_ == InputSkip::kSequenceParameters && IsParameterByte(c)) continue;
        if (IsIntermediateByte(c)) {
            skipping_ = InputSkip::kSequenceIntermediates;
            continue;
        }
        skipping_ = InputSkip::kNone;
        if (!IsFinalByte(c)) break;  // not the sequence's: it begins what follows
    }
    pending_.erase(0, i);
    return skipping_ == InputSkip::kNone;
}

std::optional<double> KeyParser::Deadline() const {
    if (pending_.empty() && skipping_ == InputSkip::kNone) return std::nullopt;
    return lastByteAt_ + kEscapeDelay;
}

void KeyParser::Expire(double now) {
    if ((pending_.empty() && skipping_ == InputSkip::kNone) || now < lastByteAt_ + kEscapeDelay) {
        return;
    }
    if (skipping_ != InputSkip::kNone) {  // what comes later is new input
        skipping_ = InputSkip::kNone;
        pending_.clear();
        return;
    }
    if (pending_ == "\x1B") {
        keys_.push_back(Key::Char(key::kEscape));
    } else if (pending_ == "\x1BO") {
        keys_.push_back(Key::Scan(AltLetterScan('o')));
    }
    pending_.clear();
}

Key KeyParser::PopKey() {
    if (keys_.empty()) return {};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

MouseReport KeyParser::PopMouse() {
    MouseReport report = mouse_.front();
    mouse_.pop_front();
    return report;
}

}  // namespace kamix
