/*
 * Cuts a text into lines or fields with one position that only moves forward, so the three kinds
 * of read can be mixed on the same text. ReadField and ReadValue differ only in what they skip
 * first, and share FieldHere for the rest. A read takes its separator or line end along, which
 * leaves the position at the start of what comes next.
 */
#include "records/data_reader.h"

namespace kamix {
namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

DataReader::DataReader(std::string bytes) : text_(std::move(bytes)) {
    // A Ctrl+Z ends a text file: what an editor leaves after it is no line.
    if (const auto eof = text_.find('\x1A'); eof != std::string::npos) text_.resize(eof);
}

void DataReader::SkipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::optional<std::string> DataReader::ReadLine() {
    if (AtEnd()) return std::nullopt;
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    std::string line = text_.substr(start, pos_ - start);
    SkipLineEnd();
    return line;
}

std::optional<std::string> DataReader::ReadField() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    if (AtEnd()) return std::nullopt;
    return FieldHere();
}

std::optional<std::string> DataReader::ReadValue() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (AtEnd()) return std::nullopt;
    return FieldHere();
}

// Pre: not at the end of the text, as both callers have checked.
std::string DataReader::FieldHere() {
    std::string field;
    if (text_[pos_] == '"') {
        // An unclosed mark takes everything up to the end of the text, line ends included.
        const size_t close = text_.find('"', pos_ + 1);
        const size_t end = close == std::string::npos ? text_.size() : close;
        field = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end == text_.size() ? end : end + 1;
        // Whatever follows the closing mark up to the separator is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        field = text_.substr(start, pos_ - start);
        while (!field.empty() && IsBlank(field.back())) field.pop_back();
    }
    // One separator at most is taken. After "a," and a line end, ReadValue gives an empty value,
    // while ReadField passes on to the next line.
    if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
    } else {
        SkipLineEnd();
    }
    return field;
}

}  // namespace kamix
