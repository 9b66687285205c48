#include <dlfcn.h>
#include <gtest/gtest.h>

#include "main/program.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/printer/print_sink.h"
#include "records/settings.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// The real printer with its jobs going to a file of a scratch directory.
struct FilePrinter {
    test::ScratchDir dir;
    std::unique_ptr<Printer> printer = OpenPrinter(FileStore(dir.Path()));
};

TEST(Printer, FileDestinationGetsEachJobAppendedInUtf8) {
    FilePrinter p;
    ASSERT_TRUE(p.printer->SetDestination("Sortie.txt"));
    ASSERT_TRUE(p.printer->PrintLine("\x82t\x82 \xC9\xCD\xBB"));
    ASSERT_TRUE(p.printer->PrintLine(""));
    EXPECT_EQ(p.dir.Read("Sortie.txt"), "");  // held until the job ends
    p.printer->EndJob();
    EXPECT_EQ(p.dir.Read("Sortie.txt"), "été ╔═╗\n\n");
    p.printer->EndJob();  // an empty job sends nothing
    ASSERT_TRUE(p.printer->PrintLine("2"));
    p.printer.reset();  // the end of the program sends what is left
    EXPECT_EQ(p.dir.Read("Sortie.txt"), "été ╔═╗\n\n2\n");
}

TEST(Printer, FileNameIsMatchedWithoutRegardToCase) {
    FilePrinter p;
    p.dir.Write("bilan.txt", "avant\n");
    ASSERT_TRUE(p.printer->SetDestination("BILAN.TXT"));
    ASSERT_TRUE(p.printer->PrintLine("ok"));
    p.printer->EndJob();
    EXPECT_EQ(p.dir.Read("bilan.txt"), "avant\nok\n");
    EXPECT_FALSE(p.dir.Exists("BILAN.TXT"));
}

// The teacher's tool names a file of the teacher's own folder: exactly that
// one, never another whose name differs in case.
TEST(Printer, AFileNamedAsWrittenLeavesOtherCasesAlone) {
    test::ScratchDir dir;
    dir.Write("bilan.txt", "avant\n");
    const auto printer = OpenPrinter(FileStore(dir.Path()), PrintFileName::kAsWritten);
    ASSERT_TRUE(printer->SetDestination("BILAN.TXT"));
    ASSERT_TRUE(printer->PrintLine("ok"));
    printer->EndJob();
    EXPECT_EQ(dir.Read("bilan.txt"), "avant\n");
    EXPECT_EQ(dir.Read("BILAN.TXT"), "ok\n");
}

TEST(Printer, HardCopyIsAPageOfTheRowsAsShownWithoutTrailingBlanks) {
    FilePrinter p;
    ASSERT_TRUE(p.printer->SetDestination("P.TXT"));
    TextScreen screen;
    screen.Clear(0x1F);
    screen.Write(1, 1, "Bilan de  ", 0x1F);
    screen.Write(3, 78, "\xB0\xB1\xB2", 0x1F);
    screen.At(5, 2) = MakeCell(0, 7);  // a cell of byte 0 shows as a blank
    screen.At(5, 1) = MakeCell(1, 7);  // byte 1 shows as a face
    ASSERT_TRUE(p.printer->PrintLine("avant"));
    p.printer->HardCopy(screen);
    p.printer->HardCopy(screen);
    ASSERT_TRUE(p.printer->PrintLine("apr\x8As"));
    p.printer->EndJob();
    std::string page = "Bilan de\n\n" + std::string(77, ' ') + "░▒▓\n\n☺\n";
    for (int row = 6; row <= 25; ++row) page += "\n";
    EXPECT_EQ(p.dir.Read("P.TXT"), "avant\n\f" + page + "\f" + page + "\fapr\xC3\xA8s\n");
}

TEST(Printer, JobNotTakenIsKeptForTheNextOne) {
    FilePrinter p;
    ASSERT_TRUE(p.printer->SetDestination("OUT.TXT"));
    ASSERT_TRUE(p.printer->PrintLine("un"));
    std::filesystem::remove(p.dir.Path() / "OUT.TXT");
    std::filesystem::create_directory(p.dir.Path() / "OUT.TXT");  // cannot be appended to
    p.printer->EndJob();
    EXPECT_FALSE(p.printer->PrintLine("deux"));  // not ready
    std::filesystem::remove(p.dir.Path() / "OUT.TXT");
    ASSERT_TRUE(p.printer->PrintLine("deux"));
    p.printer->EndJob();
    EXPECT_EQ(p.dir.Read("OUT.TXT"), "un\ndeux\n");
}

TEST(Printer, RefusesDestinationsThatLeaveTheDirectoryOrLookLikeOptions) {
    for (const char* name :
         {"../kamix-escape.txt", "/tmp/kamix-escape.TXT", "sous/dossier.TXT", "a\\b.TXT",
          ".cache.txt", ".TXT", "ligne\n.TXT", "bip\x07.txt", "-dqueue", "-", "file\x01queue"}) {
        FilePrinter p;
        EXPECT_FALSE(p.printer->SetDestination(name)) << name;
        EXPECT_FALSE(p.printer->PrintLine("x")) << name;
        TextScreen screen;
        p.printer->HardCopy(screen);
        p.printer->EndJob();
        EXPECT_TRUE(std::filesystem::is_empty(p.dir.Path())) << name;
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::temp_directory_path() / "kamix-escape.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/kamix-escape.TXT"));
}

TEST(Printer, DoesNotFollowALinkOutOfTheDirectory) {
    FilePrinter p;
    test::ScratchDir elsewhere;
    elsewhere.Write("cible.txt", "");
    std::filesystem::create_symlink(elsewhere.Path() / "cible.txt", p.dir.Path() / "LIEN.TXT");
    ASSERT_TRUE(p.printer->SetDestination("LIEN.TXT"));
    EXPECT_FALSE(p.printer->PrintLine("x"));
    EXPECT_EQ(elsewhere.Read("cible.txt"), "");
}

TEST(Printer, QueueThatDoesNotExistIsNotReady) {
    // With or without a print server on the machine: no such queue.
    FilePrinter p;
    ASSERT_TRUE(p.printer->SetDestination("KAMIX-NO-SUCH-QUEUE"));
    EXPECT_FALSE(p.printer->PrintLine("x"));
    TextScreen screen;
    p.printer->HardCopy(screen);  // no failure path, nothing printed
    p.printer->EndJob();
    EXPECT_TRUE(std::filesystem::is_empty(p.dir.Path()));
}

bool CupsMapped() {
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (cups != nullptr) dlclose(cups);
    return cups != nullptr;
}

// Jobs for a text file never load the print system's library.
TEST(Printer, FileDestinationLeavesThePrintSystemUnloaded) {
    const bool mappedBefore = CupsMapped();  // by an earlier test of this process
    FilePrinter p;
    ASSERT_TRUE(p.printer->SetDestination("BILAN.TXT"));
    ASSERT_TRUE(p.printer->PrintLine("ok"));
    p.printer->EndJob();
    EXPECT_EQ(p.dir.Read("BILAN.TXT"), "ok\n");
    if (!mappedBefore) {
        EXPECT_FALSE(CupsMapped());
    }
}

// A machine without libcups: no queue is ever ready, nothing is sent.
TEST(Printer, WithoutThePrintSystemNoQueueIsReady) {
    auto sink = OpenQueueSink("", [] { return static_cast<const CupsLibrary*>(nullptr); });
    EXPECT_FALSE(sink->Ready());
    EXPECT_FALSE(sink->Send("x\n"));
}

struct SettingsCase {
    const char* file;
    const char* destination;
};

TEST(Printer, SixthSettingNamesTheDestinationAndStartUpHandsItOver) {
    const std::vector<SettingsCase> cases = {
        {"COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\nBILAN.TXT\r\n", "BILAN.TXT"},
        {"c,240,3,m,s,\"Salle 2\"\r\n", "Salle 2"},
        {"COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n", ""},
        {"COULEUR\r\n240\r\n3\r\nMUSIQUE\r\n", ""},  // four values: the default file
    };
    for (const auto& c : cases) {
        test::Harness h;
        h.dir.Write("TXT.DAT", test::DatLines({"texte"}));
        h.dir.Write("INI.DAT", c.file);
        StartUp(h.g);
        EXPECT_EQ(h.platform.printer.destination, c.destination) << c.file;
        EXPECT_EQ(h.g.ui.MouseOn, kTrue) << c.file;
    }
    test::Harness h;
    h.dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\n");
    LoadSettings(h.platform.Files());
    EXPECT_EQ(h.dir.Read("INI.DAT"), "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n");
}

}  // namespace
}  // namespace kamix
