/*
 * Plays a scripted user and a virtual clock to the program, and records what the program asks of
 * the mouse, the speaker and the printer. The script is a queue: Type, Idle, Click and their like
 * append steps, and Advance() takes them off the front. ReadKey(), Mouse() and WaitForEvent() all
 * call Advance(), but time moves only in WaitForEvent(), which also lets the next key arrive. A
 * program that polls ReadKey() without waiting thus gets at most one key.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cmath>

namespace kamix {
namespace {
// Tick 0 counts as a reading of the day too, hence the + 1 to the whole ticks that fit in it.
constexpr long kTicksPerDay = static_cast<long>(kSecondsPerDay / kClockTick) + 1;
}

MouseDriver::Status HeadlessMouse::Reset() {
    calls.push_back("reset");
    visible = false;
    return {present, static_cast<int16_t>(present ? 2 : 0)};
}
void HeadlessMouse::Show() {
    calls.push_back("show");
    visible = true;
}
void HeadlessMouse::Hide() {
    calls.push_back("hide");
    visible = false;
}
MouseDriver::Position HeadlessMouse::ReadPosition() {
    calls.push_back("position");
    return {held, h, v};
}
void HeadlessMouse::MoveTo(int toH, int toV) {
    calls.push_back("move");
    h = static_cast<int16_t>(toH);
    v = static_cast<int16_t>(toV);
}
MouseDriver::Release HeadlessMouse::ReadRelease(int button) {
    calls.push_back("release");
    Release r{held, 0, releaseH, releaseV};
    // Only button 0 has scripted releases, and reading takes them: a second read gives a count of
    // 0 with the same position.
    if (button == 0) {
        r.count = pendingReleases;
        pendingReleases = 0;
    }
    return r;
}
void HeadlessMouse::SetTextPointer(uint16_t, uint16_t) {
    calls.push_back("pointer");
}

bool RecordingSpeaker::Play(std::string_view mml) {
    // The tune is kept as text, unparsed, and Add() silences the voice.
    Add({Sound::kTune, 0, 0, std::string(mml)});
    return true;
}

bool RecordingSpeaker::Say(std::string_view utf8) {
    if (!voice) return false;
    said.emplace_back(utf8);
    speaking = true;
    // A new text replaces the end of the one before; the times do not add up. Once the time has
    // run out `speaking` stays true, and SecondsToSay() gives 0.
    saidUntil_ = clock() + secondsPerText;
    return true;
}

double RecordingSpeaker::SecondsToSay() {
    return speaking ? std::max(0.0, saidUntil_ - clock()) : 0.0;
}

void RecordingSpeaker::Hush() {
    if (speaking) ++hushes;
    speaking = false;
}

int RecordingSpeaker::Count(Sound::Kind kind) const {
    int n = 0;
    for (const auto& s : sounds) n += s.kind == kind;
    return n;
}

bool RecordingPrinter::PrintLine(std::string_view line) {
    if (!ready) return false;
    lines.emplace_back(line);
    return true;
}

void RecordingPrinter::HardCopy(const TextScreen& screen) {
    if (!ready) return;
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) rows.push_back(screen.RowCp437(r));
    hardCopies.push_back(std::move(rows));
}

HeadlessPlatform::HeadlessPlatform(std::filesystem::path dir, double startClock)
    : HeadlessPlatform(FileStore(std::move(dir)), startClock) {}

HeadlessPlatform::HeadlessPlatform(FileStore files, double startClock)
    : Platform(std::move(files)),
      // The first tick at or after the start time, so the clock reads it.
      tick_(static_cast<long>(std::ceil(startClock / kClockTick - 1e-9))) {
    // The voice's time runs on the virtual clock, across midnight.
    speaker.clock = [this] { return static_cast<double>(tick_) * kClockTick; };
}

HeadlessPlatform& HeadlessPlatform::Type(std::string_view cp437) {
    for (char c : cp437) script_.push_back(KeyStep{Key::Char(c)});
    return *this;
}
HeadlessPlatform& HeadlessPlatform::Press(Key key) {
    script_.push_back(KeyStep{key});
    return *this;
}
HeadlessPlatform& HeadlessPlatform::Idle(double seconds) {
    script_.push_back(IdleStep{seconds});
    return *this;
}
HeadlessPlatform& HeadlessPlatform::Then(std::function<void()> step) {
    script_.push_back(CallStep{std::move(step)});
    return *this;
}
HeadlessPlatform& HeadlessPlatform::Point(int row, int col) {
    script_.push_back(PointStep{row, col});
    return *this;
}
HeadlessPlatform& HeadlessPlatform::Click(int row, int col, int releases) {
    script_.push_back(ClickStep{row, col, releases});
    return *this;
}

bool HeadlessPlatform::Advance() {
    bool ran = false;
    while (!script_.empty()) {
        Step& step = script_.front();
        if (std::holds_alternative<KeyStep>(step)) return ran;
        if (auto* idle = std::get_if<IdleStep>(&step)) {
            if (idle->untilTick < 0) {
                // The idle time starts when the step reaches the head of the script, not when it
                // was scripted; -1 marks a step not yet reached.
                idle->untilTick = tick_ + std::lround(idle->seconds / kClockTick);
            }
            if (tick_ < idle->untilTick) return ran;
            script_.pop_front();
            ran = true;
            continue;
        } else if (auto* call = std::get_if<CallStep>(&step)) {
            // Taken out and popped before it runs, since the call may come back into Advance(),
            // through Mouse() for one, and would otherwise find itself at the head again.
            auto fn = std::move(call->fn);
            script_.pop_front();
            fn();
        } else if (auto* point = std::get_if<PointStep>(&step)) {
            // Rows and columns count from 1 and a cell is 8 pixels each way, so column 10 is h =
            // 72.
            mouse.h = static_cast<int16_t>((point->col - 1) * 8);
            mouse.v = static_cast<int16_t>((point->row - 1) * 8);
            script_.pop_front();
        } else if (auto* click = std::get_if<ClickStep>(&step)) {
            mouse.h = mouse.releaseH = static_cast<int16_t>((click->col - 1) * 8);
            mouse.v = mouse.releaseV = static_cast<int16_t>((click->row - 1) * 8);
            // Releases add up until ReadRelease() takes them; the position is that of the last
            // click.
            mouse.pendingReleases = static_cast<int16_t>(mouse.pendingReleases + click->releases);
            script_.pop_front();
        }
        ran = true;
    }
    return ran;
}

Key HeadlessPlatform::ReadKey() {
    Advance();
    if (script_.empty()) throw ScriptEnd{};
    auto* key = std::get_if<KeyStep>(&script_.front());
    // After Advance() the head is a key or an idle step still running; the latter reads as no key,
    // and so does a key that no wait has let in.
    if (key == nullptr || !keyArrived_) return {};
    const Key k = key->key;
    script_.pop_front();
    keyArrived_ = false;
    return k;
}

double HeadlessPlatform::Clock() {
    // tick_ itself never wraps, so deadlines can be compared across midnight; only the reading
    // does.
    return static_cast<double>(tick_ % kTicksPerDay) * kClockTick;
}

LocalTime HeadlessPlatform::Now() {
    // Whole seconds, cut off: 34205 gives 9:30:05. The date is the one set and stays the same past
    // midnight.
    const auto seconds = static_cast<long>(Clock());
    return {year_,
            month_,
            day_,
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

void HeadlessPlatform::WaitForEvent(double seconds) {
    Present();
    ++waits_;
    // The first tick whose reading shows the advance, as on a real clock.
    long until = tick_ + std::max(1L, static_cast<long>(std::ceil((seconds - 1e-9) / kClockTick)));
    // Something of the script happens sooner: a call or a mouse event now,
    // a key at the next tick, the end of an idle step when it is due.
    if (Advance() || (!script_.empty() && std::holds_alternative<KeyStep>(script_.front()))) {
        until = tick_ + 1;
    } else if (!script_.empty()) {
        // Advance() has just given this step its end tick. With a deadline 5 ticks off, an idle
        // step ending in 3 wakes the program after 3, one ending in 9 after 5.
        if (const auto* idle = std::get_if<IdleStep>(&script_.front())) {
            until = std::min(until, std::max(idle->untilTick, tick_ + 1));
        }
    }
    ticksWaited_ += until - tick_;
    tick_ = until;
    keyArrived_ = true;
    // Removes an idle step that ended with this wait and runs what follows it, so a key behind it
    // can be read at once.
    Advance();
}

void HeadlessPlatform::SetDate(int year, int month, int day) {
    year_ = year;
    month_ = month;
    day_ = day;
}

std::string HeadlessPlatform::Text() const {
    std::string text;
    for (int r = 1; r <= kRows; ++r) {
        text += screen_.RowUtf8(r);
        text += '\n';
    }
    return text;
}

}  // namespace kamix
