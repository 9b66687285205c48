#include "exercises/spoken_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "exercises/spoken_drawing.h"
#include "platform/cp437.h"

namespace kamix {
namespace {

constexpr char kBlankCell = '\xB0';  // ░
constexpr int kLastStatementLine = 13;

// ---- Numbers as words -------------------------------------------------------

constexpr std::array<std::string_view, 20> kUnits = {
    "zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
    "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
    "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
constexpr std::array<std::string_view, 7> kTens = {"",         "",          "vingt",   "trente",
                                                   "quarante", "cinquante", "soixante"};

std::string BelowHundred(int n) {
    if (n < 20) return std::string(kUnits[static_cast<size_t>(n)]);
    const int tens = n / 10, units = n % 10;
    if (tens <= 6) {
        const std::string base(kTens[static_cast<size_t>(tens)]);
        if (units == 0) return base;
        if (units == 1) return base + " et un";
        return base + "-" + std::string(kUnits[static_cast<size_t>(units)]);
    }
    if (tens == 7) {
        if (units == 1) return "soixante et onze";
        return "soixante-" + std::string(kUnits[static_cast<size_t>(10 + units)]);
    }
    if (tens == 8 && units == 0) return "quatre-vingts";
    const int rest = tens == 8 ? units : 10 + units;
    return "quatre-vingt-" + std::string(kUnits[static_cast<size_t>(rest)]);
}

// 0..999. Before "mille" the plural s of "cents" and "vingts" falls.
std::string BelowThousand(int n, bool beforeMille = false) {
    const int hundreds = n / 100, rest = n % 100;
    std::string out;
    if (hundreds > 1) out = std::string(kUnits[static_cast<size_t>(hundreds)]) + " ";
    if (hundreds > 0) out += "cent";
    if (hundreds > 1 && rest == 0 && !beforeMille) out += "s";
    if (rest == 0 && hundreds > 0) return out;
    if (!out.empty()) out += " ";
    std::string tail = BelowHundred(rest);
    if (beforeMille && tail == "quatre-vingts") tail = "quatre-vingt";
    return out + tail;
}

// 0..999 999 999, in the spelling of the course ("quatre-vingt-dix-sept").
std::string NumberWords(long n) {
    if (n < 1000) return BelowThousand(static_cast<int>(n));
    std::string out;
    if (n >= 1000000) {
        const long millions = n / 1000000;
        out = BelowThousand(static_cast<int>(millions)) + (millions > 1 ? " millions" : " million");
        n %= 1000000;
        if (n == 0) return out;
        out += " ";
    }
    const long thousands = n / 1000, rest = n % 1000;
    if (thousands > 1) out += BelowThousand(static_cast<int>(thousands), true) + " ";
    if (thousands > 0) out += "mille";
    if (rest > 0) out += (thousands > 0 ? " " : "") + BelowThousand(static_cast<int>(rest));
    return out;
}

// Before a feminine noun: "une heure", "vingt et une pommes".
std::string Feminine(std::string words) {
    if (words.ends_with("un") &&
        (words.size() == 2 || words[words.size() - 3] == ' ' || words[words.size() - 3] == '-')) {
        words += "e";
    }
    return words;
}

// "premier", "deuxième", "vingt et unième", "centième".
std::string OrdinalWords(long n, bool feminine) {
    if (n == 1) return feminine ? "première" : "premier";
    std::string words = NumberWords(n);
    if (words.ends_with("cents") || words.ends_with("vingts")) words.pop_back();
    if (words.ends_with("cinq")) return words + "uième";
    if (words.ends_with("neuf")) return words.substr(0, words.size() - 1) + "vième";
    if (words.ends_with("e")) words.pop_back();
    return words + "ième";
}

// "demi", "tiers", "quarts", "cinquièmes": what a fraction counts.
std::string FractionWord(long denominator, bool plural) {
    std::string word = denominator == 2   ? "demi"
                       : denominator == 3 ? "tiers"
                       : denominator == 4 ? "quart"
                                          : OrdinalWords(denominator, false);
    if (plural && !word.ends_with('s')) word += 's';
    return word;
}

// ---- Words of the course ----------------------------------------------------

bool IsLetter(uint8_t byte);

// A unit after a number, spelled out: singular, plural.
struct Unit {
    std::string_view symbol, one, many;
};
constexpr Unit kUnitsOfMeasure[] = {
    {"cm", "centimètre", "centimètres"}, {"m", "mètre", "mètres"},
    {"km", "kilomètre", "kilomètres"},   {"g", "gramme", "grammes"},
    {"kg", "kilogramme", "kilogrammes"}, {"L", "litre", "litres"},
    {"c", "centime", "centimes"},        {"h", "heure", "heures"},
};

const Unit* UnitOf(std::string_view word) {
    for (const Unit& u : kUnitsOfMeasure) {
        if (u.symbol == word) return &u;
    }
    return nullptr;
}

// The feminine nouns that follow numbers in the course, in the singular.
constexpr std::string_view kFeminineNouns[] = {
    "année",    "balle",    "bille",  "bouteille", "boîte",   "caisse", "carte", "case",
    "centaine", "chaise",   "classe", "colonne",   "dizaine", "fleur",  "fois",  "fraise",
    "heure",    "image",    "ligne",  "minute",    "orange",  "page",   "part",  "patte",
    "perle",    "personne", "pièce",  "pizza",     "place",   "poire",  "pomme", "rangée",
    "seconde",  "semaine",  "table",  "unité",     "voiture"};

bool IsFeminineNoun(std::string_view word) {
    for (std::string_view noun : kFeminineNouns) {
        if (word == noun ||
            (word.size() == noun.size() + 1 && word.starts_with(noun) && word.back() == 's')) {
            return true;
        }
    }
    return false;
}

// Words said otherwise than they are written.
struct Respelling {
    std::string_view written, said;
};
constexpr Respelling kRespellings[] = {
    {"x", "fois"},
    {"ESC", "Échap"},
    {"Esc", "Échap"},
    {"Y", "i grec"},  // the letter, which espeak-ng takes for the word "y" before another word
};

// Words ending in s or x that are not plural nouns.
constexpr std::string_view kNotNouns[] = {
    "alors", "après", "aux",  "ceux", "ces",      "dans",  "des",  "deux", "dix",
    "eux",   "les",   "mais", "mes",  "moins",    "nous",  "plus", "puis", "sans",
    "ses",   "six",   "sous", "tes",  "toujours", "trois", "très", "vers", "vous"};

bool StartsLower(std::string_view cp437) {
    if (cp437.empty()) return false;
    const auto c = static_cast<uint8_t>(cp437[0]);
    return (c >= 'a' && c <= 'z') || (c >= 128 && IsLetter(c) && Cp437Glyph(c) >= U'\u00E0');
}

// "euros", "minutes", "mois": what a blank before it counts.
bool IsPluralNoun(std::string_view cp437) {
    const std::string word = Utf8FromCp437(cp437);
    if (word.size() < 3 || !StartsLower(cp437) || (word.back() != 's' && word.back() != 'x')) {
        return false;
    }
    for (std::string_view not_noun : kNotNouns) {
        if (word == not_noun) return false;
    }
    return true;
}

bool IsVowelStart(std::string_view utf8) {
    constexpr std::string_view kVowels[] = {"a", "e", "i", "o", "u", "y", "h", "é",
                                            "è", "ê", "à", "â", "î", "ô", "û", "É"};
    for (std::string_view v : kVowels) {
        if (utf8.starts_with(v)) return true;
    }
    return false;
}

// "de centimètres", "d'heures".
std::string OfNoun(std::string_view noun) {
    return (IsVowelStart(noun) ? "d'" : "de ") + std::string(noun);
}

// ---- What a blank wants ----------------------------------------------------------

constexpr std::string_view kDays[] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                      "vendredi", "samedi", "dimanche"};
constexpr std::string_view kMonths[] = {"janvier",   "février", "mars",     "avril",
                                        "mai",       "juin",    "juillet",  "août",
                                        "septembre", "octobre", "novembre", "décembre"};
// The words before a blank of hours that make it a time of day ("il sera
// ░ h"), not a duration ("1 jour = ░ h").
constexpr std::string_view kTimeOfDay[] = {"sera", "est", "était", "à", "vers"};

bool OneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string LowerUtf8(std::string_view cp437) {
    std::string lower;
    for (char c : cp437) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return Utf8FromCp437(lower);
}

// ---- Tokens -------------------------------------------------------------------

bool IsLetter(uint8_t byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
    const char32_t glyph = Cp437Glyph(byte);
    return byte >= 128 && glyph >= U'\u00C0' && glyph <= U'\u00FF' && glyph != U'\u00D7' &&
           glyph != U'\u00F7';
}
bool IsDigit(uint8_t byte) {
    return byte >= '0' && byte <= '9';
}
constexpr std::string_view kPunctuationMarks = ".,;:!?";
constexpr std::string_view kSigns = "+-=<>()%\xAF";  // \xAF: », the head of an arrow

struct Token {
    enum Kind { kNumber, kWord, kBlank, kSign, kPunctuation } kind;
    std::string text;      // code page 437
    int spacesBefore = 0;  // blanks, or silent drawing characters, just before it
};

// The line without its mark-up, cut into tokens. Everything that is not a
// letter, a digit, a blank cell, a sign or a punctuation mark is silent and
// counts as a space: frames, arrows, dots, quotes, the ■ of a missed answer.
std::vector<Token> Tokens(std::string_view line) {
    if (line.starts_with('\\')) line.remove_prefix(1);
    std::vector<Token> tokens;
    int spaces = 0;
    for (size_t i = 0; i < line.size();) {
        const auto byte = static_cast<uint8_t>(line[i]);
        const auto run = [&](auto inRun) {
            size_t end = i + 1;
            while (end < line.size() && inRun(end)) ++end;
            return end;
        };
        std::optional<Token::Kind> kind;
        size_t end = i + 1;
        if (byte == '@' || byte == '#') {
            ++i;  // mark-up: silent, and no space
            continue;
        } else if (IsDigit(byte)) {
            kind = Token::kNumber;
            end = run([&](size_t k) { return IsDigit(static_cast<uint8_t>(line[k])); });
        } else if (IsLetter(byte)) {
            // Letters, with the apostrophes and hyphens inside a word.
            kind = Token::kWord;
            end = run([&](size_t k) {
                const auto c = static_cast<uint8_t>(line[k]);
                const bool joiner = (c == '\'' || c == '-') && k + 1 < line.size() &&
                                    IsLetter(static_cast<uint8_t>(line[k + 1]));
                return IsLetter(c) || joiner ||
                       (c == '\'' && IsLetter(static_cast<uint8_t>(line[k - 1])));
            });
        } else if (byte == static_cast<uint8_t>(kBlankCell)) {
            kind = Token::kBlank;
            end = run([&](size_t k) { return line[k] == kBlankCell; });
        } else if (byte == '/' && i > 0 && i + 1 < line.size() &&
                   (IsDigit(static_cast<uint8_t>(line[i - 1])) || line[i - 1] == kBlankCell) &&
                   (IsDigit(static_cast<uint8_t>(line[i + 1])) || line[i + 1] == kBlankCell)) {
            kind = Token::kSign;  // the bar of a fraction
        } else if (byte == 0xAF && (i == 0 || line[i - 1] != '\xC4')) {
            // », a closing quotation mark; only after ─ is it an arrow's head.
        } else if (kSigns.find(static_cast<char>(byte)) != std::string_view::npos) {
            kind = Token::kSign;
        } else if (kPunctuationMarks.find(static_cast<char>(byte)) != std::string_view::npos) {
            kind = Token::kPunctuation;
            end = run([&](size_t k) { return line[k] == '.' && byte == '.'; });  // "..."
        }
        if (kind) {
            tokens.push_back({*kind, std::string(line.substr(i, end - i)), spaces});
            spaces = 0;
        } else if (byte != 0xC4) {  // the shaft of an arrow "──+ 4──»" is no gap
            ++spaces;
        }
        i = end;
    }
    return tokens;
}

// ---- The spoken line -------------------------------------------------------------

class SpokenLineWriter {
public:
    SpokenLineWriter(std::vector<Token> tokens, std::span<const std::string> expected)
        : t_(std::move(tokens)), expected_(expected) {}

    std::string Say() {
        SayChoiceLabel();
        while (i_ < t_.size()) {
            // A wide gap (the columns of a table, a code, a tree) is a pause.
            // So is a gap after a blank: its question ends there.
            if (t_[i_].spacesBefore >= 3 || (question_ && t_[i_].spacesBefore >= 2 &&
                                             Is(i_ - 1, Token::kBlank) && !Comparison(t_[i_]))) {
                Pause();
            }
            SayToken();
        }
        while (!out_.empty() && (out_.back() == ' ' || out_.back() == ',')) out_.pop_back();
        if (question_) Mark("?");
        return out_;
    }

private:
    const Token* At(size_t k) const { return k < t_.size() ? &t_[k] : nullptr; }
    bool Is(size_t k, Token::Kind kind, std::string_view text = {}) const {
        const Token* t = At(k);
        return t != nullptr && t->kind == kind && (text.empty() || t->text == text);
    }
    bool Attached(size_t k) const { return At(k) != nullptr && At(k)->spacesBefore == 0; }

    static bool Comparison(const Token& t) {
        return t.kind == Token::kSign && (t.text == "<" || t.text == ">" || t.text == "=");
    }

    void Word(std::string_view utf8) {
        if (!out_.empty() && out_.back() != ' ') out_ += ' ';
        out_ += utf8;
    }
    // A punctuation mark, after the word it follows. After another mark it
    // says nothing more, but a stronger one takes a pause's place.
    void Mark(std::string_view mark) {
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
        if (out_.empty()) return;
        if (question_ && mark != "!" && mark != "...")
            mark = "?";  // the blank's question ends here
        question_ = false;
        if (kPunctuationMarks.find(out_.back()) != std::string_view::npos) {
            if (out_.back() != ',' || mark == ",") return;
            out_.pop_back();
        }
        out_ += mark;
    }
    void Pause() { Mark(","); }

    // "1. 226" and "B. le pavé droit" begin with the label of their choice.
    void SayChoiceLabel() {
        const bool label = (Is(0, Token::kNumber) && t_[0].text.size() <= 2) ||
                           (Is(0, Token::kWord) && t_[0].text.size() == 1 && t_[0].text[0] >= 'A' &&
                            t_[0].text[0] <= 'Z');
        if (!label || !Is(1, Token::kPunctuation, ".") || !Attached(1) || At(2) == nullptr ||
            Attached(2)) {
            return;
        }
        Word(t_[0].kind == Token::kNumber ? NumberWords(std::stol(t_[0].text)) : t_[0].text);
        Pause();
        i_ = 2;
    }

    void SayToken() {
        const Token& t = t_[i_];
        switch (t.kind) {
            case Token::kNumber:
                return SayNumber();
            case Token::kBlank:
                return SayBlank();
            case Token::kWord:
                return SayWord();
            case Token::kSign:
                return SaySign();
            case Token::kPunctuation:
                // "7 ──?──» 14": the arrow hides its calculation.
                if (t.text == "?" && Is(i_ + 1, Token::kSign, "\xAF")) {
                    Pause();
                    Word("un calcul caché");
                    Pause();
                    ++i_;
                    return;
                }
                Mark(t.text);
                ++i_;
                return;
        }
    }

    // A number, and what it counts when that changes its words: a unit, the
    // hours (and the minutes after them), a feminine noun, an ordinal ending.
    // "3/4": a fraction, its denominator's number after the bar.
    std::optional<long> Denominator(size_t bar) const {
        if (!Is(bar, Token::kSign, "/") || !Is(bar + 1, Token::kNumber) ||
            t_[bar + 1].text.size() > 3) {
            return std::nullopt;
        }
        return std::stol(t_[bar + 1].text);
    }

    void SayNumber() {
        const std::string& digits = t_[i_++].text;
        if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return SayDigits(digits);
        const long n = std::stol(digits);
        if (const auto d = Denominator(i_); d && *d > 1) {
            i_ += 2;
            return Word(NumberWords(n) + " " + FractionWord(*d, n > 1));
        }
        if (Is(i_, Token::kWord) && Attached(i_)) {
            const std::string& ending = t_[i_].text;
            if (ending == "er" || ending == "re" || ending == "e" || ending == "\x8Ame") {
                Word(OrdinalWords(n, ending == "re"));
                ++i_;
                return;
            }
        }
        const Unit* unit = Is(i_, Token::kWord) ? UnitOf(t_[i_].text) : nullptr;
        if (unit == nullptr) {
            const bool feminine =
                Is(i_, Token::kWord) && IsFeminineNoun(Utf8FromCp437(t_[i_].text));
            Word(feminine ? Feminine(NumberWords(n)) : NumberWords(n));
            return;
        }
        ++i_;
        const bool hours = unit->symbol == "h";
        Word(hours ? Feminine(NumberWords(n)) : NumberWords(n));
        Word(n <= 1 ? unit->one : unit->many);
        if (hours) SayMinutes();
    }

    // A number said digit by digit: one past the words (more than nine
    // digits), or one written with a zero first.
    void SayDigits(const std::string& digits) {
        for (char d : digits) Word(kUnits[static_cast<size_t>(d - '0')]);
    }

    // After "3 h": "15" or a blank for the minutes.
    void SayMinutes() {
        if (At(i_) != nullptr && At(i_)->spacesBefore >= 3) return;  // the next item of a list
        if (Is(i_, Token::kNumber)) {
            const std::string& digits = t_[i_++].text;
            if (digits.size() > 9) return SayDigits(digits);
            Word(NumberWords(std::stol(digits)));
        } else if (Is(i_, Token::kBlank)) {
            ++i_;
            Ask("et combien de minutes");
        }
    }

    // "combien ?", or what it asks for: "combien de centimètres ?".
    void SayBlank() {
        const size_t at = i_++;
        const std::string expected = blanksSaid_ < expected_.size() ? expected_[blanksSaid_] : "";
        ++blanksSaid_;
        const BlankWants wants = WhatBlankWants(expected, WordBefore(at), WordAfter(at));
        if (wants == BlankWants::kHour) {
            ++i_;  // the "h" or "heures"
            Ask(QuestionWords(wants));
            return SayMinutes();
        }
        // "la case ░░": which one; the noun is said already.
        if (wants == BlankWants::kCell && WordBefore(at) == "case") return Ask("laquelle");
        if (wants != BlankWants::kNumber) return Ask(QuestionWords(wants));
        SayNumberBlank();
    }

    // The small words around the blank at `at`, for what it asks.
    std::string WordBefore(size_t at) const {
        return at > 0 && Is(at - 1, Token::kWord) ? LowerUtf8(t_[at - 1].text) : "";
    }
    std::string WordAfter(size_t at) const {
        return Is(at + 1, Token::kWord) ? LowerUtf8(t_[at + 1].text) : "";
    }

    // "combien ?", or what it counts: "combien de centimètres ?".
    void SayNumberBlank() {
        if (const auto d = Denominator(i_); d && *d > 1) {  // "░/4": how many quarters
            i_ += 2;
            return Ask("combien " + OfNoun(FractionWord(*d, true)));
        }
        if (Is(i_, Token::kWord) && Attached(i_) &&
            (t_[i_].text == "e" || t_[i_].text == "\x8Ame")) {
            ++i_;
            return Ask(
                "combien-tiaime");  // "combientième": espeak-ng says "tième" as in "patience"
        }
        if (Is(i_, Token::kWord)) {
            if (const Unit* unit = UnitOf(t_[i_].text)) {
                ++i_;
                Ask("combien " + OfNoun(unit->many));
                if (unit->symbol == "h") SayMinutes();
                return;
            }
            if (IsPluralNoun(t_[i_].text)) {
                return Ask("combien " + OfNoun(Utf8FromCp437(t_[i_++].text)));
            }
        }
        // With no answer known, one cell between two numbers waits for a
        // sign: "45 ░ 54".
        const bool sign = expected_.empty() && i_ >= 2 && t_[i_ - 1].text.size() == 1 &&
                          Is(i_ - 2, Token::kNumber) && Is(i_, Token::kNumber) &&
                          t_[i_ - 1].spacesBefore < 3 && t_[i_].spacesBefore < 3;
        Ask(sign ? "quel signe" : "combien");
    }

    // The blank's words; the question mark comes at the end of its clause.
    void Ask(std::string_view words) {
        Word(words);
        question_ = true;
    }

    void SayWord() {
        const Token& t = t_[i_++];
        for (const Respelling& r : kRespellings) {
            if (t.text == r.written) return Word(r.said);
        }
        // A unit's symbol after "le" or "en" is the unit's name; elsewhere,
        // with no number before it, it is said letter by letter.
        if (const Unit* unit = UnitOf(t.text)) {
            const std::string before =
                i_ >= 2 && Is(i_ - 2, Token::kWord) ? LowerUtf8(t_[i_ - 2].text) : "";
            if (before == "le" || before == "un") return Word(unit->one);
            if (before == "en" || before == "les" || before == "des") return Word(unit->many);
            for (char c : t.text) Word(std::string(1, static_cast<char>(c & ~0x20)));
            return;
        }
        Word(Utf8FromCp437(t.text));
    }

    // Something a sign stands between: a number, a blank, a letter, a bracket.
    bool Operand(const Token* t) const {
        return t != nullptr && (t->kind == Token::kNumber || t->kind == Token::kBlank ||
                                (t->kind == Token::kWord && t->text.size() == 1) ||
                                (t->kind == Token::kSign && (t->text == "(" || t->text == ")")));
    }

    // An operator just outside a bracket group: the group changes the
    // calculation, so its brackets are said.
    bool OperatorAt(size_t k) const {
        const Token* t = At(k);
        if (t == nullptr) return false;
        if (t->kind == Token::kWord) return t->text == "x";
        return t->kind == Token::kSign &&
               std::string_view("+-=<>x").find(t->text[0]) != std::string_view::npos;
    }
    // The bracket closing the one at `open`, or nothing.
    std::optional<size_t> Closing(size_t open) const {
        int depth = 0;
        for (size_t k = open; k < t_.size(); ++k) {
            if (Is(k, Token::kSign, "(")) ++depth;
            if (Is(k, Token::kSign, ")") && --depth == 0) return k;
        }
        return std::nullopt;
    }
    // The text names the bracket keys: "les parenthèses ( et )".
    bool AfterParenthesisWord(size_t at) const {
        for (size_t k = at; k-- > 0 && k + 4 > at;) {
            if (Is(k, Token::kWord) && LowerUtf8(t_[k].text).starts_with("parenth")) return true;
        }
        return false;
    }

    void SayOpeningBracket(size_t at, bool key) {
        if (key) return Word(AfterParenthesisWord(at) ? "ouvrante" : "parenthèse ouvrante");
        const std::optional<size_t> close = Closing(at);
        if (close && ((at > 0 && OperatorAt(at - 1)) || OperatorAt(*close + 1))) {
            saidBrackets_.push_back(*close);
            Pause();
            Word("ouvre la parenthèse");
        } else if (close) {
            aside_ = Aside{*close, PhraseBefore(), out_.size()};
        }
        Pause();
    }
    void SayClosingBracket(size_t at, bool key) {
        if (key) return Word(AfterParenthesisWord(at) ? "fermante" : "parenthèse fermante");
        if (std::find(saidBrackets_.begin(), saidBrackets_.end(), at) != saidBrackets_.end()) {
            Pause();
            Word("ferme la parenthèse");
        }
        // "1/4 (un quart)": the words in brackets said already are not said twice.
        if (aside_ && aside_->close == at) {
            std::string inside = out_.substr(std::min(aside_->start, out_.size()));
            const size_t from = inside.find_first_not_of(", ");
            inside = from == std::string::npos ? "" : inside.substr(from);
            if (!inside.empty() && inside == aside_->before) out_.resize(aside_->start);
            aside_.reset();
        }
        if (At(i_) != nullptr && At(i_)->kind != Token::kPunctuation) Pause();
    }

    // What was said since the last pause.
    std::string PhraseBefore() const {
        const size_t end = out_.find_last_not_of(' ');
        if (end == std::string::npos) return "";
        const size_t mark = out_.find_last_of(kPunctuationMarks, end);
        const size_t from = mark == std::string::npos ? 0 : mark + 1;
        const size_t first = out_.find_first_not_of(' ', from);
        return first == std::string::npos || first > end ? "" : out_.substr(first, end - first + 1);
    }

    // "< veut dire ...": the sign named by its look, not by its meaning,
    // which the line goes on to say.
    bool Explained(size_t at) const { return Is(at + 1, Token::kWord, "veut"); }

    // "(cm)" after "centimètres" says the unit a second time.
    bool RepeatsItsUnit(size_t open) const {
        const Unit* unit = Is(open + 1, Token::kWord) ? UnitOf(t_[open + 1].text) : nullptr;
        if (unit == nullptr || !Is(open + 2, Token::kSign, ")") || open == 0) return false;
        const std::string before = Utf8FromCp437(t_[open - 1].text);
        return before == unit->one || before == unit->many;
    }

    void SaySign() {
        const size_t at = i_++;
        const char sign = t_[at].text[0];
        const Token* before = at > 0 ? &t_[at - 1] : nullptr;
        const bool between = Operand(before) && at > 0;
        const bool alone = !Attached(at) || at == 0;
        const bool aloneAfter = At(i_) == nullptr || !Attached(i_) || Is(i_, Token::kPunctuation);
        switch (sign) {
            case '+':
                return Word("plusse");  // the sign is said [plys]; espeak-ng says "plus" [ply]
            case '-':
                // A dash that starts a line says nothing.
                if (Operand(At(i_)) || (at > 0 && alone && aloneAfter)) Word("moins");
                return;
            case '=':
                return Word("égal");
            case '<':
                if (Explained(at)) return Word("le signe qui pointe à gauche");
                return Word(between ? "est plus petit que" : "plus petit que");
            case '>':
                if (Explained(at)) return Word("le signe qui pointe à droite");
                return Word(between ? "est plus grand que" : "plus grand que");
            case '%':
                return Word("pour cent");
            case '/':  // the bar of a fraction whose parts are not both numbers
                return Word("sur");
            case '\xAF':  // the head of an arrow: what it leads to
                return Word("donne");
            case '(':
                if (RepeatsItsUnit(at)) {
                    i_ = at + 3;
                    return;
                }
                // A bracket on its own is a key to type.
                return SayOpeningBracket(at, alone && aloneAfter);
            case ')':
                return SayClosingBracket(at, alone && aloneAfter);
            default:
                return;
        }
    }

    std::vector<Token> t_;
    std::span<const std::string> expected_;  // of the line's blanks, in order
    size_t blanksSaid_ = 0;
    std::vector<size_t> saidBrackets_;  // the closing brackets of the groups said
    // A group in brackets that only says again what came before it.
    struct Aside {
        size_t close;        // its closing bracket
        std::string before;  // the phrase before it
        size_t start;        // where it begins in out_
    };
    std::optional<Aside> aside_;
    size_t i_ = 0;
    std::string out_;
    bool question_ = false;  // a blank was said: the next mark is a question mark
};

// Lines said one after the other: each ends as a sentence, unless the next
// one goes on with it (it begins with a small letter).
class Speech {
public:
    void Add(std::string_view cp437, std::span<const std::string> expected = {}) {
        std::string said = SpokenLine(cp437, expected);
        if (said.empty()) return;
        if (!text_.empty()) {
            if (!GoesOn(cp437) && kPunctuationMarks.find(text_.back()) == std::string_view::npos) {
                text_ += '.';
            }
            text_ += ' ';
        }
        text_ += said;
        last_ = cp437;
    }
    // A sentence of its own, in UTF-8.
    void AddSaid(std::string_view utf8) {
        if (!text_.empty()) {
            if (kPunctuationMarks.find(text_.back()) == std::string_view::npos) text_ += '.';
            text_ += ' ';
        }
        text_ += utf8;
        last_.clear();
    }
    std::string Text() {
        if (!text_.empty() && kPunctuationMarks.find(text_.back()) == std::string_view::npos) {
            text_ += '.';
        }
        return text_;
    }

private:
    // A sentence runs on to `next` when the line before ends in a word or a
    // comma and `next` begins with a small letter.
    bool GoesOn(std::string_view next) const {
        const size_t first = next.find_first_not_of(" \\@#");
        const size_t end = last_.find_last_not_of(" @");
        if (first == std::string_view::npos || end == std::string::npos) return false;
        const auto c = static_cast<uint8_t>(last_[end]);
        return StartsLower(next.substr(first)) && (IsLetter(c) || c == ',' || c == ')');
    }

    std::string text_;
    std::string last_;  // the line added last
};

void AddInstruction(Speech& speech, const ExerciseRecord& record) {
    for (int i = 1; i <= record.InstructionCount; ++i) speech.Add(record.InstructionLines[i]);
}

bool HoldsBlank(std::string_view line) {
    return line.find(kBlankCell) != std::string_view::npos;
}

bool IsFillIn(const ExerciseRecord& record) {
    return HasBlanks(record.ExerciseType);
}

// The statement lines `lines` (1..count, code page 437) as they are said
// around a question: a drawing as the one sentence that says it, drawings
// one after the other as the first one's. `skip(i)`: line i is not said here.
template <typename Skip>
void AddStatement(Speech& speech, std::span<const std::string> lines, int count, Skip skip) {
    const std::vector<Drawing> drawings = DrawingsOf(lines, count);
    bool afterDrawing = false;  // nothing said since the last drawing
    for (int i = 1; i <= count; ++i) {
        if (skip(i)) continue;
        const auto drawing = std::find_if(drawings.begin(), drawings.end(), [&](const Drawing& d) {
            return d.first <= i && i <= d.last;
        });
        if (drawing == drawings.end()) {
            const std::string& said = lines[static_cast<size_t>(i)];
            speech.Add(said);
            if (!SpokenLine(said).empty()) afterDrawing = false;
            continue;
        }
        // Drawings one after the other are looked at once.
        if (!afterDrawing) speech.AddSaid(drawing->said);
        afterDrawing = true;
        i = drawing->last;
    }
}

}  // namespace

BlankWants WhatBlankWants(std::string_view expected, std::string_view before,
                          std::string_view after) {
    if (expected.starts_with('\\')) expected.remove_prefix(1);
    if (expected.empty()) return BlankWants::kNumber;  // not known: the line's own words decide
    const std::string word = LowerUtf8(expected);
    if (word.find_first_not_of("0123456789") == std::string::npos) {
        const bool hours =
            (after == "h" || after == "heure" || after == "heures") && OneOf(before, kTimeOfDay);
        return hours ? BlankWants::kHour : BlankWants::kNumber;
    }
    if (word.size() == 1 && std::string_view("<>=+-").find(word[0]) != std::string_view::npos) {
        return BlankWants::kSign;
    }
    if (OneOf(word, kDays)) return BlankWants::kDay;
    if (OneOf(word, kMonths)) return BlankWants::kMonth;
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') return BlankWants::kLetter;
    // "B2": a letter and a number name a cell of a grid.
    if (word.size() <= 3 && word[0] >= 'a' && word[0] <= 'z' &&
        word.find_first_not_of("0123456789", 1) == std::string::npos) {
        return BlankWants::kCell;
    }
    return BlankWants::kWord;
}

std::string_view QuestionWords(BlankWants wants) {
    // In the order of BlankWants.
    constexpr std::string_view kWords[] = {"combien",       "quel jour",  "quel mois",
                                           "quelle lettre", "quel signe", "quelle heure",
                                           "quelle case",   "quel mot"};
    return kWords[static_cast<size_t>(wants)];
}

std::string SpokenLine(std::string_view cp437, std::span<const std::string> expected) {
    return SpokenLineWriter(Tokens(cp437), expected).Say();
}

std::string PageSpeech(const ExerciseRecord& record) {
    if (IsFillIn(record) && !BlankStatement(record, {}).Blanks().empty()) {
        return BlankSpeech(record, 0, {});
    }
    Speech speech;
    AddInstruction(speech, record);
    const int count = std::clamp<int>(record.StatementCount, 0, kLastStatementLine);
    AddStatement(speech, record.StatementLines, count, [](int) { return false; });
    return speech.Text();
}

std::string BlankSpeech(const ExerciseRecord& record, size_t k,
                        std::span<const std::string> answers) {
    const BlankStatement statement(record, answers.first(std::min(answers.size(), k)));
    const std::vector<StatementBlank>& blanks = statement.Blanks();
    if (k >= blanks.size()) return "";
    const BlankQuestion question = QuestionOfBlank(statement, k);
    const int line = blanks[k].line;
    // The expected answers of the blanks the question holds, in order.
    std::vector<std::string> expected;
    for (size_t j = k; j < blanks.size() && blanks[j].line == line; ++j) {
        expected.push_back(record.ExpectedTexts[j + 1]);
    }
    Speech speech;
    if (k == 0) {
        AddInstruction(speech, record);
        const int count = statement.LineCount();
        AddStatement(speech, record.StatementLines, count, [&](int i) {
            return i == line || HoldsBlank(record.StatementLines[static_cast<size_t>(i)]) ||
                   (question.first <= i && i <= question.last);
        });
    }
    speech.Add(question.line, expected);
    return speech.Text();
}

std::vector<std::string> QuestionSpeeches(const ExerciseRecord& record) {
    const size_t blanks = IsFillIn(record) ? BlankStatement(record, {}).Blanks().size() : 0;
    if (blanks == 0) return {PageSpeech(record)};
    std::vector<std::string> answers;
    std::vector<std::string> said;
    for (size_t k = 0; k < blanks; ++k) {
        said.push_back(BlankSpeech(record, k, answers));
        std::string_view expected = record.ExpectedTexts[k + 1];
        if (expected.starts_with('\\')) expected.remove_prefix(1);
        answers.emplace_back(expected);
    }
    return said;
}

std::string FreeUseSpeech(const ExerciseChoice& choice, std::string_view prompt) {
    Speech speech;
    // "C. Libre usage": the title without its letter.
    speech.Add(choice.ChapterTitle.size() > 3 ? choice.ChapterTitle.substr(3) : "");
    speech.Add(prompt);
    return speech.Text();
}

}  // namespace kamix
