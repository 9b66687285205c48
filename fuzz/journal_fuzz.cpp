// JOURNAL.CSV and CLASSE.TXT, as a teacher's tool reads them: every journal
// line is an entry or is skipped with a reason; an entry is within its
// bounds and its line, written again, reads back the same; read a byte at a
// time, the journal gives what it gives whole. A class list's names are
// printable, each once, in French order, and read back the same.
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/class_list.h"
#include "records/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalRead read = ReadJournal(bytes);
    for (const JournalEntry& e : read.entries) {
        FUZZ_CHECK(e.subject >= 1 && e.subject <= 3 && e.chapter >= 1 && e.chapter <= 10);
        FUZZ_CHECK(e.exercise >= 1 && e.exercise <= 10 && e.tries >= 1 && e.seconds >= 0);
        const std::string line = JournalLine(e);
        const auto again = ParseJournalLine(line.substr(0, line.size() - 2));
        FUZZ_CHECK(again && JournalLine(*again) == line);
    }
    for (const SkippedJournalLine& s : read.skipped) FUZZ_CHECK(!s.reason.empty());
    size_t pieces = 0, skipped = 0;
    JournalLineReader reader([&](const JournalEntry&) { ++pieces; },
                             [&](const SkippedJournalLine&) { ++skipped; });
    for (char c : bytes) reader.Feed(std::string_view(&c, 1));
    reader.Finish();
    FUZZ_CHECK(pieces == read.entries.size() && skipped == read.skipped.size());

    const ClassList list = ReadClassList(bytes);
    for (size_t i = 0; i < list.names.size(); ++i) {
        FUZZ_CHECK(!list.names[i].empty());
        for (char c : list.names[i]) FUZZ_CHECK(static_cast<uint8_t>(c) >= 32 && c != 127);
        if (i > 0) FUZZ_CHECK(!FrenchLess(list.names[i], list.names[i - 1]));
    }
    FUZZ_CHECK(ReadClassList(ClassListText(list)).names == list.names);
    return 0;
}
