// The class's journal, JOURNAL.CSV: its lines as written and read back,
// and the file only ever appended to.
#include "records/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// The entry the tests start from. Its subject 2 and chapter 3 come out in a line as "CALCUL
// MENTAL" and "C", and its one-digit hour, minute and second show the padding to 09:05:07.
JournalEntry Entry() {
    return {.year = 2026,
            .month = 12,
            .day = 14,
            .hour = 9,
            .minute = 5,
            .second = 7,
            .pupil = "ANNE",
            .subject = 2,
            .chapter = 3,
            .exercise = 10,
            .right = true,
            .tries = 2,
            .seconds = 42,
            .computer = "salle2-pc3"};
}

TEST(Journal, LinesAsTheTeachersSpreadsheetOpensThem) {
    // The byte order mark has a literal of its own because a hex escape takes in every hex digit
    // that follows: joined to "Date", \xBF would swallow the "D" and the "a".
    EXPECT_EQ(JournalHeader(),
              "\xEF\xBB\xBF"
              "Date;Heure;Élève;Matière;Chapitre;Exercice;Résultat;Essais;Secondes;Poste\r\n");
    struct Case {
        const char* what;
        std::string pupil, computer;
        const char* line;
    };
    // A field holding a separator or a quote is put in quotes and its own quotes are doubled. One
    // that starts with "-" or "=" gets an apostrophe in front, which reading must take off again
    // for the entries to compare equal.
    const Case cases[] = {
        {"plain", "ANNE", "salle2-pc3",
         "2026-12-14;09:05:07;ANNE;CALCUL MENTAL;C;10;juste;2;42;salle2-pc3\r\n"},
        {"accented, in UTF-8", Cp437("Zoé"), "pc",
         "2026-12-14;09:05:07;Zoé;CALCUL MENTAL;C;10;juste;2;42;pc\r\n"},
        {"a separator and a quote", "AN;NE", "le \"grand\"",
         "2026-12-14;09:05:07;\"AN;NE\";CALCUL MENTAL;C;10;juste;2;42;\"le \"\"grand\"\"\"\r\n"},
        {"what a spreadsheet takes for a formula", "-A1", "=1+1",
         "2026-12-14;09:05:07;'-A1;CALCUL MENTAL;C;10;juste;2;42;'=1+1\r\n"},
    };
    for (const Case& c : cases) {
        JournalEntry e = Entry();
        e.pupil = c.pupil;
        e.computer = c.computer;
        const std::string line = JournalLine(e);
        EXPECT_EQ(line, c.line) << c.what;
        // JournalLine ends its line with CR LF, while the parser is given the line alone, so the
        // last two characters are cut off.
        const auto back = ParseJournalLine(line.substr(0, line.size() - 2));
        // Stops the test here on a failed parse, since the next check dereferences the result.
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(*back, e) << c.what;
    }
}

TEST(Journal, DamagedOrForeignLinesAreSkippedAndNamed) {
    const std::string good = JournalLine(Entry());
    const std::string file = JournalHeader() + good +
                             "2026-13-14;09:05:07;ANNE;CALCUL;C;1;juste;1;4;pc\r\n" +  // line 3
                             "2026-12-14;9:05;ANNE;CALCUL;C;1;juste;1;4;pc\r\n" +      // line 4
                             "2026-12-14;09:05:07;ANNE;DESSIN;C;1;juste;1;4;pc\r\n" +  // 5
                             "2026-12-14;09:05:07;ANNE;LA CALCULATRICE;D;1;faux;1;4;pc\r\n" +
                             "2026-12-14;09:05:07;ANNE;CALCUL;C;11;juste;1;4;pc\r\n" +  // 7
                             "2026-12-14;09:05:07;ANNE;CALCUL;C;1;bien;1;4;pc\r\n" +    // 8
                             "2026-12-14;09:05:07;ANNE;CALCUL;C;1;juste;x;4;pc\r\n" +   // 9
                             "\r\n" +                                                   // 10
                             "nom;prénom\r\n" +                                         // 11
                             "2026-12-14;09:05:07;\"ANNE;CALCUL\r\n" +                  // 12
                             "2026-12-1" + good;  // 13: a write cut short, then a whole line
    const JournalRead read = ReadJournal(file);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0], Entry());
    std::vector<long> numbers;
    for (const auto& s : read.skipped) {
        numbers.push_back(s.number);
        EXPECT_FALSE(s.reason.empty());
    }
    EXPECT_EQ(numbers, (std::vector<long>{3, 4, 5, 6, 7, 8, 9, 11, 12, 13}));
    // A month of 13 gets the same reason as a date of the wrong shape.
    EXPECT_EQ(read.skipped[0].reason, "sa date n'est pas de la forme AAAA-MM-JJ");
}

TEST(Journal, ReadInPiecesAsWhole) {
    const std::string file = JournalHeader() + JournalLine(Entry()) + "x\r\n" +
                             JournalLine(Entry()).substr(0, JournalLine(Entry()).size() - 2);
    std::vector<JournalEntry> entries;
    std::vector<long> skipped;
    JournalLineReader reader([&](const JournalEntry& e) { entries.push_back(e); },
                             [&](const SkippedJournalLine& l) { skipped.push_back(l.number); });
    // Fed one byte at a time, the input splits the byte order mark, the header's accented letters
    // and each CR from its LF, so the reader has to keep what it has between calls.
    for (char c : file) reader.Feed(std::string_view(&c, 1));
    // No line end follows the last entry; only this call tells the reader that the line is
    // complete.
    reader.Finish();
    EXPECT_EQ(entries.size(), 2u);  // the last line, without its line end, counts
    EXPECT_EQ(skipped, std::vector<long>{3});
}

TEST(Journal, TheFileIsOnlyAddedToAndStartsWithItsHeader) {
    test::ScratchDir dir;
    const FileStore files(dir.Path());
    ASSERT_EQ(files.Append(kJournalFile, "H\r\n", "a\r\n"), 0);
    // The header is passed on each call but written only when the file is new, so "H" appears once
    // below.
    ASSERT_EQ(files.Append(kJournalFile, "H\r\n", "b\r\n"), 0);
    EXPECT_EQ(dir.Read(kJournalFile), "H\r\na\r\nb\r\n");
    // A line left unended by a write cut short stays apart from the next;
    // the file's name in any case is the journal's.
    test::ScratchDir cut;
    cut.Write("journal.csv", "H\r\na\r\nb");
    ASSERT_EQ(FileStore(cut.Path()).Append(kJournalFile, "H\r\n", "c\r\n"), 0);
    EXPECT_EQ(cut.Read("journal.csv"), "H\r\na\r\nb\r\nc\r\n");
    // A link planted in its place is not followed.
    test::ScratchDir other;
    other.Write("victim", "x");
    std::filesystem::create_symlink(other.Path() / "victim", other.Path() / kJournalFile);
    // Any nonzero code counts as the refusal; the check after it shows that the link's target was
    // left alone.
    EXPECT_NE(FileStore(other.Path()).Append(kJournalFile, "H", "y"), 0);
    EXPECT_EQ(other.Read("victim"), "x");
}

TEST(Journal, ANewJournalIsForWhoeverMayWriteTheFolder) {
    test::ScratchDir dir;
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(FileStore(dir.Path()).Append(kJournalFile, "", "a\r\n"), 0);
    // The word struct is needed, since stat is also the name of the function called next.
    struct stat info {};
    ASSERT_EQ(stat((dir.Path() / kJournalFile).c_str(), &info), 0);
    // The mask drops the file type bits. Under the common umask of 022 a plainly created file
    // would be 0644, without the write bit that the folder gives its group.
    EXPECT_EQ(info.st_mode & 0777, 0664u);
}

}  // namespace
}  // namespace kamix
