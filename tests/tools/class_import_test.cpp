// Files from another device put into a class folder: each kind merged by
// the program's own rule, nothing of the folder lost, names from outside
// and files that are not what they say refused.
#include "tools/class/class_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp437.h"
#include "records/class_list.h"
#include "records/journal.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "tests/harness.h"

namespace kamix {
namespace {

using classview::ImportFile;
using classview::ImportOutcome;
using classview::ImportReport;
using classview::Replacing;

// A run that tried chapter `row` `attempts` times (its score tells runs apart).
RunValues RunOf(int row, int16_t attempts, int16_t score) {
    RunValues run;
    // Row 0 marks the column as holding a run. RunsIn skips a column where it is zero, so without
    // this line the run would vanish when read back.
    run.Scores[0] = 1;
    run.Scores[static_cast<size_t>(row)] = score;
    run.Attempts[static_cast<size_t>(row)] = attempts;
    return run;
}

// Runs go into consecutive columns from kFirstRun, so the order of the vector is the order from
// oldest to newest. There is no bounds check: pass no more runs than there are columns up to
// kLastRun.
std::string ResultsWith(const std::vector<RunValues>& runs) {
    ResultTable t;
    int c = kFirstRun;
    for (const auto& run : runs) {
        for (size_t row = 0; row <= kLastResultRow; ++row) {
            t.Scores[row][c] = run.Scores[row];
            t.Attempts[row][c] = run.Attempts[row];
        }
        ++c;
    }
    return ResultsFileText(t);
}

std::vector<RunValues> RunsIn(const std::string& bytes) {
    const auto table = ReadResultsFile(bytes);
    EXPECT_TRUE(table.ok());
    std::vector<RunValues> runs;
    // EXPECT_TRUE records a failure but does not stop, so the loop tests ok() itself before
    // touching the table. Unreadable bytes give an empty list.
    for (int c = kFirstRun; c <= kLastRun && table.ok(); ++c) {
        if (table->Scores[0][static_cast<size_t>(c)] != 0) runs.push_back(ColumnValues(*table, c));
    }
    return runs;
}

struct Folder {
    // Must stay declared before the store, because members are initialised in order of declaration
    // and the store is built from this directory's path.
    test::ScratchDir dir;
    FileStore files{dir.Path()};
    ImportReport Import(std::string_view name, std::string_view bytes,
                        Replacing replacing = Replacing::kAsk) const {
        return ImportFile(files, name, bytes, replacing);
    }
    // Every file of the folder but its lock, with its bytes.
    std::map<std::string, std::string> Contents() const {
        // A map sorts by name, so whole folders can be compared whatever order the store lists its
        // files in.
        std::map<std::string, std::string> all;
        for (const auto& name : files.Names()) {
            if (name != FileStore::kLockFile) all[name] = dir.Read(name);
        }
        return all;
    }
};

TEST(ImportResults, RunsAreMergedAsASaveMergesThemAndNeverTwice) {
    // Runs a and b differ only in their score, and so do f and g. Treating them as one run would
    // therefore take a comparison that ignores scores.
    const RunValues a = RunOf(1, 2, 20), b = RunOf(1, 2, 10), c = RunOf(3, 1, 10),
                    d = RunOf(12, 4, 30), e = RunOf(21, 1, 0), f = RunOf(2, 5, 50),
                    g = RunOf(2, 5, 40);
    const struct {
        std::vector<RunValues> folder, imported, after;
        ImportOutcome outcome;
        std::string says;
    } cases[] = {
        {{}, {a, b}, {a, b}, ImportOutcome::kAdded, "2 séances ajoutées aux résultats de ZOE."},
        {{a},
         {a, b},
         {a, b},
         ImportOutcome::kMerged,
         "1 séance ajoutée aux résultats de ZOE ; "
         "1 autre y était déjà."},
        // The same file imported again (a tablet's file every Friday).
        {{a, b}, {a, b}, {a, b}, ImportOutcome::kUnchanged, "déjà ces 2 séances"},
        // Another device's runs come after this one's; five are kept.
        {{a, b, c, d}, {e, f}, {b, c, d, e, f}, ImportOutcome::kMerged, "la plus ancienne a été"},
        {{a, b, c, d}, {e, f, g}, {c, d, e, f, g}, ImportOutcome::kMerged, "les 2 plus anciennes"},
        // Two equal runs on the other device are two runs: one is new here.
        {{a}, {a, a}, {a, a}, ImportOutcome::kMerged, "1 séance ajoutée"},
        {{a}, {}, {a}, ImportOutcome::kUnchanged, "aucune séance"},
    };
    // Equal runs are paired off one for one, and what is left of the import goes after the
    // folder's own. With a, b, c, d held and e, f, g coming in there are seven, so a and b drop
    // out to leave five.
    for (const auto& k : cases) {
        Folder folder;
        // An empty list means that no file exists at all, which is why the first case expects
        // kAdded and not kMerged.
        if (!k.folder.empty()) folder.dir.Write("ZOE.BIL", ResultsWith(k.folder));
        const ImportReport r = folder.Import("ZOE.BIL", ResultsWith(k.imported));
        EXPECT_EQ(r.outcome, k.outcome) << r.message;
        EXPECT_NE(r.message.find(k.says), std::string::npos) << r.message;
        EXPECT_EQ(r.fileName, "ZOE.BIL");
        if (!k.after.empty()) {
            EXPECT_EQ(RunsIn(folder.dir.Read("ZOE.BIL")), k.after) << r.message;
        }
    }
}

TEST(ImportResults, TheFileOfAnyCaseOrAccentIsThePupilsOneFile) {
    Folder folder;
    folder.dir.Write("zoe.bil", ResultsWith({RunOf(1, 1, 10)}));
    // The incoming name differs from the held one in both case and accent. The runs must join the
    // existing file under the name it already has, which is also the name reported.
    const ImportReport r = folder.Import("Zoé.bil", ResultsWith({RunOf(2, 1, 10)}));
    EXPECT_EQ(r.outcome, ImportOutcome::kMerged) << r.message;
    EXPECT_EQ(r.fileName, "zoe.bil");
    const auto names = folder.Contents();
    // Asserted rather than expected, because the at() below throws if the file has another name or
    // is missing.
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(RunsIn(names.at("zoe.bil")).size(), 2U);
}

TEST(ImportResults, ABrokenFileIsRefusedAndTheFolderKeptAsItWas) {
    // One valid text serves as the folder's file and as the base of the damaged ones. The last two
    // cases still contain it whole, so a good table after a bad start must not get the file
    // accepted.
    const std::string good = ResultsWith({RunOf(1, 1, 10)});
    const struct {
        std::string bytes, says;
    } cases[] = {
        {good.substr(0, good.size() / 2), "moins des 510 lignes"},
        {" 1 \r\n deux \r\n" + good, "pas un nombre entier"},
        {"\x89PNG\r\n\x1A\n" + std::string(1, '\0') + good, "pas un fichier de texte"},
    };
    for (const auto& k : cases) {
        Folder folder;
        folder.dir.Write("ZOE.BIL", good);
        const ImportReport r = folder.Import("ZOE.BIL", k.bytes);
        EXPECT_EQ(r.outcome, ImportOutcome::kRefused);
        EXPECT_NE(r.message.find(k.says), std::string::npos) << r.message;
        // Comparing the complete contents also rules out a backup or a half-written file left
        // beside the original.
        EXPECT_EQ(folder.Contents(), (std::map<std::string, std::string>{{"ZOE.BIL", good}}));
    }
}

TEST(ImportNames, OnlyThePlainNameOfAFileTheClassHoldsIsTaken) {
    // The bytes are valid results for every name, so a refusal can only come from the name.
    const std::string results = ResultsWith({RunOf(1, 1, 10)});
    const struct {
        std::string name, says;
    } cases[] = {
        {"../ZOE.BIL", "nom simple"},
        {"C:\\Users\\prof\\ZOE.BIL", "nom simple"},
        {"sub/CALC01.DAT", "nom simple"},
        {".ZOE.BIL", "commence par un point"},
        {"ZOE\n.BIL", "invisibles"},
        {"", "pas de nom"},
        {std::string(81, 'A') + ".BIL", "trop long"},
        // What a browser names a second download of ZOE.BIL: no pupil of its own.
        {"ZOE (1).BIL", "Renommez-le"},
        {"ZO?.BIL", "Renommez-le"},
        {".BIL", "commence par un point"},
        {"photo.jpg", "n'est pas un fichier que KAMIX range"},
        {"CALC11.DAT", "n'est pas un fichier que KAMIX range"},
        {"COMP03.DAT", "n'est pas un fichier que KAMIX range"},
        {"IMPRIME.TXT", "n'est pas un fichier que KAMIX range"},
        {"KAMIX.LCK", "n'est pas un fichier que KAMIX range"},
        {"ZOE.BAK", "n'est pas un fichier que KAMIX range"},
    };
    for (const auto& k : cases) {
        Folder folder;
        const ImportReport r = folder.Import(k.name, results);
        EXPECT_EQ(r.outcome, ImportOutcome::kRefused) << k.name;
        EXPECT_NE(r.message.find(k.says), std::string::npos) << k.name << ": " << r.message;
        // Names() is read directly here, not through Contents(), so even a lock file would count:
        // a refused name leaves the folder without any file.
        EXPECT_TRUE(folder.files.Names().empty()) << k.name;
    }
}

TEST(ImportRoster, NamesJoinTheRosterAsTypedNamesDoInTheFilesOrder) {
    Roster held{};
    held[1] = "LEO", held[2] = "ANNE";
    // Fills places 3 to 8, so the roster has no room left and each name added must push one out.
    for (int k = 3; k <= 8; ++k) held[static_cast<size_t>(k)] = "P" + std::to_string(k);
    Folder folder;
    folder.dir.Write("PRENOM.DAT", RosterFileText(held));
    Roster imported{};
    imported[1] = "ZOE", imported[2] = "ANNE", imported[3] = "MAX";
    // The import arrives in UTF-8 and under a lower-case name, while the held roster is in code
    // page 437. Neither difference may hide that ANNE is already there.
    const ImportReport r = folder.Import("prenom.dat", Utf8FromCp437(RosterFileText(imported)));
    EXPECT_EQ(r.outcome, ImportOutcome::kMerged) << r.message;
    const Roster now = *ReadRoster(folder.dir.Read("PRENOM.DAT"));
    // Place 0 of the roster is not compared; the names run from 1 to 8. ZOE and MAX go in front in
    // the order of their file, ANNE keeps her place behind LEO, and P7 and P8 fall off the end.
    EXPECT_EQ(std::vector<std::string>(now.begin() + 1, now.begin() + 9),
              (std::vector<std::string>{"ZOE", "MAX", "LEO", "ANNE", "P3", "P4", "P5", "P6"}));
    EXPECT_NE(r.message.find("2 prénoms ajoutés à la liste des prénoms (ZOE, MAX)"),
              std::string::npos)
        << r.message;
    EXPECT_NE(r.message.find("P7, P8 n'y sont plus"), std::string::npos) << r.message;

    // A second import finds all three names present, so it must neither move them nor push out two
    // more.
    const ImportReport again = folder.Import("PRENOM.DAT", RosterFileText(imported));
    EXPECT_EQ(again.outcome, ImportOutcome::kUnchanged) << again.message;
}

TEST(ImportClassList, MissingNamesAreAddedToTheTeachersFileInItsOwnCode) {
    Folder folder;
    // Code page 437, a comment and an order of the teacher's own.
    const std::string held = Cp437("# Classe de CE1 B\r\n# rentrée\r\nZoé\r\nAnne\r\n");
    folder.dir.Write("CLASSE.TXT", held);
    // This list starts with a UTF-8 byte order mark and writes two held names differently: ZOE for
    // Zoé and anne for Anne. Only Léo and Max are new.
    const ImportReport r = folder.Import("classe.txt",
                                         "\xEF\xBB\xBF# Classe de CE1\r\nZOE\r\n"
                                         "Léo\r\nanne\r\nMax\r\n");
    EXPECT_EQ(r.outcome, ImportOutcome::kMerged) << r.message;
    // The held bytes stay as they are, comments and order included. The new names go at the end,
    // converted to the file's code page, and the import's own comment line is not copied.
    EXPECT_EQ(folder.dir.Read("CLASSE.TXT"), held + Cp437("Léo\r\nMax\r\n"));
    EXPECT_NE(r.message.find("2 prénoms ajoutés à la liste de la classe (Léo, Max)"),
              std::string::npos)
        << r.message;
    // Line ends of "\n" alone are accepted, and Zoe without its accent still matches Zoé.
    EXPECT_EQ(folder.Import("CLASSE.TXT", "Max\nZoe\n").outcome, ImportOutcome::kUnchanged);
    // A list with nothing but a comment names nobody, so it is refused rather than reported as
    // unchanged.
    EXPECT_EQ(folder.Import("CLASSE.TXT", "# rien\r\n").outcome, ImportOutcome::kRefused);
}

TEST(ImportJournal, OnlyTheLinesTheJournalLacksAreAdded) {
    // The entries built here differ only in exercise and computer, so those two fields alone
    // decide whether two lines are the same.
    auto entry = [](int exercise, const char* computer) {
        JournalEntry e;
        e.year = 2026, e.month = 12, e.day = 14, e.hour = 9;
        e.pupil = "ZOE", e.exercise = exercise, e.right = true, e.computer = computer;
        return JournalLine(e);
    };
    Folder folder;
    const std::string held = JournalHeader() + entry(1, "salle") + entry(2, "salle");
    folder.dir.Write("JOURNAL.CSV", held);
    // Exercise 1 done on "tablette" is another line than exercise 1 done on "salle", so it is
    // added. With exercise 3 that makes two new lines, against one already held and one damaged.
    const std::string tablet = JournalHeader() + entry(1, "tablette") + entry(2, "salle") +
                               "une ligne abîmée\r\n" + entry(3, "tablette");
    const ImportReport r = folder.Import("JOURNAL.CSV", tablet);
    EXPECT_EQ(r.outcome, ImportOutcome::kMerged) << r.message;
    EXPECT_EQ(folder.dir.Read("JOURNAL.CSV"), held + entry(1, "tablette") + entry(3, "tablette"));
    EXPECT_NE(r.message.find("2 lignes ajoutées au journal de la classe ; 1 autre y était déjà. "
                             "1 ligne abîmée laissée de côté."),
              std::string::npos)
        << r.message;
    // The damaged line is still in the file, but it does not count as something to add, so the
    // repeat changes nothing.
    EXPECT_EQ(folder.Import("JOURNAL.CSV", tablet).outcome, ImportOutcome::kUnchanged);
}

// A chapter as the course ships it.
std::string ShippedChapter(const char* name) {
    // The course is written to a directory of its own and the bytes are returned by value, so the
    // folder under test holds only what each test puts there.
    test::ScratchDir course;
    test::ShipCourse(course);
    return course.Read(name);
}

TEST(ImportChapter, ADifferentChapterGoesInOnlyWhenAgreedAndTheOldIsKept) {
    const std::string shipped = ShippedChapter("CALC01.DAT");
    std::string edited = shipped;
    // Steps over the four characters of the marker and its line end, so the new line becomes the
    // first one of the statement.
    const size_t at = edited.find("$E\r\n") + 4;
    edited.insert(at, "Un mot de la ma\x8Ftresse.\r\n");  // a statement line more
    Folder folder;
    EXPECT_EQ(folder.Import("calc01.dat", shipped).outcome, ImportOutcome::kAdded);
    EXPECT_EQ(folder.dir.Read("CALC01.DAT"), shipped);
    // Saved in UTF-8 by the teacher's editor, it is the same chapter.
    EXPECT_EQ(folder.Import("CALC01.DAT", Utf8FromCp437(shipped)).outcome,
              ImportOutcome::kUnchanged);

    // Without agreement a differing chapter only brings back a question. The message already gives
    // the name the old copy would take, and the checks below show that nothing has been written
    // yet.
    const ImportReport asked = folder.Import("CALC01.DAT", edited);
    EXPECT_EQ(asked.outcome, ImportOutcome::kAsk) << asked.message;
    EXPECT_NE(asked.message.find("gardé sous le nom CALC01.ANCIEN"), std::string::npos);
    EXPECT_EQ(folder.Contents().size(), 1U);
    EXPECT_EQ(folder.dir.Read("CALC01.DAT"), shipped);

    // The same call with kAgreed does the work; no state is carried over from the question, so the
    // file has to be passed again.
    const ImportReport replaced = folder.Import("CALC01.DAT", edited, Replacing::kAgreed);
    EXPECT_EQ(replaced.outcome, ImportOutcome::kReplaced) << replaced.message;
    EXPECT_EQ(replaced.keptAs, "CALC01.ANCIEN");
    EXPECT_EQ(folder.dir.Read("CALC01.DAT"), edited);
    EXPECT_EQ(folder.dir.Read("CALC01.ANCIEN"), shipped);
    // A second replacement keeps both earlier versions.
    EXPECT_EQ(folder.Import("CALC01.DAT", shipped, Replacing::kAgreed).keptAs, "CALC01.ANCIEN2");
    // CALC01.ANCIEN is taken by the first replacement, so the next copy gets a number. It holds
    // the edited text, the version that was just replaced.
    EXPECT_EQ(folder.dir.Read("CALC01.ANCIEN2"), edited);
    EXPECT_EQ(folder.dir.Read("CALC01.DAT"), shipped);
}

TEST(ImportChapter, ALinkPlantedInTheFolderIsMovedAsideNeverFollowed) {
    const std::string shipped = ShippedChapter("CALC01.DAT");
    Folder folder;
    test::ScratchDir elsewhere;
    elsewhere.Write("CARNET.TXT", "le carnet de l'enseignant\r\n");
    elsewhere.Write("NOTES.TXT", "ses notes\r\n");
    // A pupil's links: at the chapter, and at the name its old copy takes
    // (a link is none of the folder's files: it is replaced).
    std::filesystem::create_symlink(elsewhere.Path() / "CARNET.TXT",
                                    folder.dir.Path() / "CALC01.DAT");
    std::filesystem::create_symlink(elsewhere.Path() / "NOTES.TXT",
                                    folder.dir.Path() / "CALC01.ANCIEN");
    // The link occupies the chapter's name, so the import asks first, just as it does for a
    // differing file.
    EXPECT_EQ(folder.Import("CALC01.DAT", shipped).outcome, ImportOutcome::kAsk);
    const ImportReport r = folder.Import("CALC01.DAT", shipped, Replacing::kAgreed);
    EXPECT_EQ(r.outcome, ImportOutcome::kReplaced) << r.message;
    // In the test above an existing CALC01.ANCIEN led to ANCIEN2. Here that name is held by a
    // link, which does not count as one of the folder's files, so the name is used again.
    EXPECT_EQ(r.keptAs, "CALC01.ANCIEN");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.dir.Path() / "CALC01.DAT"));
    EXPECT_EQ(folder.dir.Read("CALC01.DAT"), shipped);
    // The link itself was renamed: CALC01.ANCIEN now points at CARNET.TXT, and the link to
    // NOTES.TXT that stood there is gone.
    EXPECT_EQ(std::filesystem::read_symlink(folder.dir.Path() / "CALC01.ANCIEN"),
              elsewhere.Path() / "CARNET.TXT");
    // Both targets keep their text, which shows that neither the new chapter nor the old copy was
    // written through a link.
    EXPECT_EQ(elsewhere.Read("CARNET.TXT"), "le carnet de l'enseignant\r\n");
    EXPECT_EQ(elsewhere.Read("NOTES.TXT"), "ses notes\r\n");
}

TEST(ImportChapter, AChapterThePupilCouldNotPlayIsRefusedWithTheCheckersFindings) {
    const std::string shipped = ShippedChapter("MENT02.DAT");
    // Cuts the text at its last "#10", dropping that exercise and all that follows it.
    const std::string noLastExercise = shipped.substr(0, shipped.rfind("#10"));
    std::string noAnswer = shipped;
    // Removes only the first answer marker with its line end; the answer's own lines remain.
    noAnswer.replace(noAnswer.find("$R\r\n"), 4, "");
    for (const std::string& broken : {noLastExercise, noAnswer, std::string("du texte\r\n")}) {
        Folder folder;
        folder.dir.Write("MENT02.DAT", shipped);
        // Agreement is given from the start to show that it does not get round the check: a faulty
        // chapter is refused before any replacing.
        const ImportReport r = folder.Import("MENT02.DAT", broken, Replacing::kAgreed);
        EXPECT_EQ(r.outcome, ImportOutcome::kRefused);
        EXPECT_NE(r.message.find("le contrôle des exercices y trouve"), std::string::npos)
            << r.message;
        EXPECT_FALSE(r.findings.empty());
        EXPECT_EQ(folder.Contents(), (std::map<std::string, std::string>{{"MENT02.DAT", shipped}}));
    }
}

TEST(ImportChapter, TextsAndSettingsAreCheckedAndReplacedTheSameWay) {
    const std::string texts = ShippedChapter("TXT.DAT");
    Folder folder;
    folder.dir.Write("TXT.DAT", texts);
    folder.dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n");
    EXPECT_EQ(folder.Import("TXT.DAT", "t1\r\nt2\r\n", Replacing::kAgreed).outcome,
              ImportOutcome::kRefused);
    // Two lines where the held settings have five: refused even though replacing was agreed.
    EXPECT_EQ(folder.Import("INI.DAT", "MONO\r\n240\r\n", Replacing::kAgreed).outcome,
              ImportOutcome::kRefused);
    const ImportReport r = folder.Import("ini.dat", "MONO\r\n240\r\n3\r\nSILENCE\r\nSOURIS\r\n");
    EXPECT_EQ(r.outcome, ImportOutcome::kAsk);
    // The backup takes its capitals from INI.DAT in the folder, not from the lower-case name of
    // the import.
    EXPECT_EQ(
        folder.Import("ini.dat", "MONO\r\n240\r\n3\r\nSILENCE\r\nSOURIS\r\n", Replacing::kAgreed)
            .keptAs,
        "INI.ANCIEN");
    EXPECT_EQ(folder.dir.Read("TXT.DAT"), texts);
}

TEST(ImportFolder, ALockHeldTooLongRefusesTheFileAndWritesNothing) {
    Folder folder;
    // Declared after the folder, so it is destroyed first, while the directory is still there.
    FolderLock held;
    // Lock returns 0 on success. The test stops here otherwise, since without the lock held the
    // import would simply go through.
    ASSERT_EQ(folder.files.Lock(held), 0);
    // Gives a store on the same folder with a patience of only 0.2, so the refusal comes quickly.
    // Folder::Import always uses the folder's own store, hence the direct call to ImportFile.
    const FileStore impatient = folder.files.WithLockPatience(0.2);
    const ImportReport r =
        ImportFile(impatient, "ZOE.BIL", ResultsWith({RunOf(1, 1, 10)}), Replacing::kAsk);
    EXPECT_EQ(r.outcome, ImportOutcome::kRefused);
    EXPECT_NE(r.message.find("occupé"), std::string::npos) << r.message;
    EXPECT_FALSE(folder.dir.Exists("ZOE.BIL"));
}

}  // namespace
}  // namespace kamix
