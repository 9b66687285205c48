// What every store of the class folder must do alike, whatever keeps the
// files: a folder of this computer and memory run the same cases, so that
// the layers above may count on them without knowing which store they use.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "platform/files.h"
#include "platform/memory_store.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// A store with the means to set up a case and look at its files from
// outside, as a teacher's copy would.
struct StoreUnderTest {
    FileStore files;
    std::function<void(const std::string&, const std::string&)> put;
    std::function<void(const std::string&)> putFolder;
    std::function<bool(const std::string&)> isFolder;
    std::shared_ptr<void> keep;  // what the store lives in
};

struct StoreKind {
    const char* what;
    std::function<StoreUnderTest(double lockPatience)> make;
};

const StoreKind kStores[] = {
    {"a folder",
     [](double patience) {
         auto dir = std::make_shared<test::ScratchDir>();
         return StoreUnderTest{
             FileStore(dir->Path(), patience),
             [dir](const std::string& name, const std::string& bytes) { dir->Write(name, bytes); },
             [dir](const std::string& name) {
                 std::filesystem::create_directory(dir->Path() / name);
             },
             [dir](const std::string& name) {
                 return std::filesystem::is_directory(dir->Path() / name);
             },
             dir};
     }},
    {"memory",
     [](double patience) {
         auto store = std::make_shared<MemoryStore>();
         return StoreUnderTest{FileStore(store, patience),
                               [store](const std::string& name, const std::string& bytes) {
                                   store->Put(name, bytes);
                               },
                               [store](const std::string& name) { store->PutFolder(name); },
                               [store](const std::string& name) {
                                   return store->Status(name).has_value() && !store->Bytes(name);
                               },
                               store};
     }},
};

// The program's own names: matched without regard to case, one file for
// all its spellings, the newest spelling first.
TEST(FileStores, OneFileForEveryCaseOfItsName) {
    for (const auto& kind : kStores) {
        StoreUnderTest s = kind.make(FileStore::kLockPatience);
        const FileStore& files = s.files;
        s.put("anne.bil", "1");
        EXPECT_TRUE(files.Exists("ANNE.BIL")) << kind.what;
        EXPECT_EQ(files.Read("Anne.Bil", 100).bytes, "1") << kind.what;
        ASSERT_EQ(files.WriteAtomic("ANNE.bil", "2"), kFileOk) << kind.what;
        EXPECT_EQ(files.Names(), std::vector<std::string>{"anne.bil"}) << kind.what;
        EXPECT_EQ(files.Read("anne.bil", 100).bytes, "2") << kind.what;
        EXPECT_EQ(files.Read("NOPE.DAT", 100).error, kFileNotFound) << kind.what;
        EXPECT_FALSE(files.Exists("NOPE.DAT")) << kind.what;

        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a later time
        s.put("ANNE.BIL", "3");
        EXPECT_EQ(files.Variants("Anne.bil"), (std::vector<std::string>{"ANNE.BIL", "anne.bil"}))
            << kind.what;
        ASSERT_EQ(files.Rename("anne.bil", "ANNE.BAK"), kFileOk) << kind.what;
        EXPECT_EQ(files.Read("anne.bil", 100).bytes, "3") << kind.what;         // the one left
        ASSERT_EQ(files.Rename("ANNE.BIL", "anne.bak"), kFileOk) << kind.what;  // replaced
        EXPECT_EQ(files.Names(), std::vector<std::string>{"ANNE.BAK"}) << kind.what;
        EXPECT_EQ(files.Read("ANNE.BAK", 100).bytes, "3") << kind.what;
        EXPECT_EQ(files.Remove("anne.bak"), kFileOk) << kind.what;
        EXPECT_EQ(files.Remove("anne.bak"), kFileNotFound) << kind.what;
    }
}

// A read takes a whole file of its kind or nothing; a long file comes in
// pieces that make it up exactly.
TEST(FileStores, ReadsAreWholeAndBounded) {
    for (const auto& kind : kStores) {
        StoreUnderTest s = kind.make(FileStore::kLockPatience);
        std::string big;
        for (int i = 0; big.size() < 200'000; ++i) big += std::to_string(i) + "\r\n";
        s.put("JOURNAL.CSV", big);
        EXPECT_EQ(s.files.Read("JOURNAL.CSV", big.size()).bytes, big) << kind.what;
        const FileRead tooLarge = s.files.Read("JOURNAL.CSV", big.size() - 1);
        EXPECT_EQ(tooLarge.error, kFileTooLarge) << kind.what;
        EXPECT_TRUE(tooLarge.bytes.empty()) << kind.what;
        std::string pieces;
        int count = 0;
        EXPECT_EQ(s.files.ReadInPieces("journal.csv",
                                       [&](std::string_view piece) {
                                           pieces += piece;
                                           ++count;
                                       }),
                  kFileOk)
            << kind.what;
        EXPECT_EQ(pieces, big) << kind.what;
        EXPECT_GT(count, 1) << kind.what;
        EXPECT_EQ(s.files.ReadInPieces("NOPE", [](std::string_view) {}), kFileNotFound)
            << kind.what;
    }
}

// Added lines stay whole: the header starts a new or empty file, and a
// last line cut short is ended before the new ones.
TEST(FileStores, AppendsKeepLinesWhole) {
    struct Case {
        const char* what;
        std::optional<std::string> before;
        std::string after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "H\r\na\r\n"},
        {"an empty file", "", "H\r\na\r\n"},
        {"whole lines", "H\r\nx\r\n", "H\r\nx\r\na\r\n"},
        {"a line cut short", "H\r\nx", "H\r\nx\r\na\r\n"},
    };
    for (const auto& kind : kStores) {
        for (const auto& c : cases) {
            StoreUnderTest s = kind.make(FileStore::kLockPatience);
            if (c.before) s.put("journal.csv", *c.before);
            ASSERT_EQ(s.files.Append("JOURNAL.CSV", "H\r\n", "a\r\n"), kFileOk)
                << kind.what << ", " << c.what;
            EXPECT_EQ(s.files.Names().size(), 1u) << kind.what << ", " << c.what;
            EXPECT_EQ(s.files.Read("Journal.csv", 100).bytes, c.after)
                << kind.what << ", " << c.what;
        }
        // Exactly as written: a file of another case is another file.
        StoreUnderTest s = kind.make(FileStore::kLockPatience);
        s.put("imprime.txt", "old\r\n");
        ASSERT_EQ(s.files.Append("IMPRIME.TXT", "", "new\r\n", NameMatch::kExact), kFileOk);
        EXPECT_EQ(s.files.Names().size(), 2u) << kind.what;
    }
}

// Something that is not a file where a file is asked for is never read,
// written, replaced nor removed as one.
TEST(FileStores, AFolderAtAFilesNameIsLeftAlone) {
    for (const auto& kind : kStores) {
        StoreUnderTest s = kind.make(FileStore::kLockPatience);
        s.putFolder("prenom.dat");
        const FileRead read = s.files.Read("PRENOM.DAT", 100);
        EXPECT_EQ(read.error, kFilePathAccess) << kind.what;
        EXPECT_FALSE(s.files.Exists("PRENOM.DAT")) << kind.what;
        EXPECT_NE(s.files.WriteAtomic("PRENOM.DAT", "x"), kFileOk) << kind.what;
        EXPECT_EQ(s.files.Append("PRENOM.DAT", "", "x"), kFilePathAccess) << kind.what;
        EXPECT_NE(s.files.Remove("PRENOM.DAT"), kFileOk) << kind.what;
        EXPECT_EQ(s.files.ReadInPieces("PRENOM.DAT", [](std::string_view) {}), kFilePathAccess)
            << kind.what;
        EXPECT_TRUE(s.isFolder("prenom.dat")) << kind.what;
        EXPECT_EQ(s.files.Names(), std::vector<std::string>{"prenom.dat"}) << kind.what;
    }
}

// One save at a time: a second taker waits for the store's patience and is
// refused; it gets the lock as soon as the first lets go, and the first
// one's lock ends with it even when it outlives its store.
TEST(FileStores, TheLockKeepsOneSaveAtATime) {
    for (const auto& kind : kStores) {
        StoreUnderTest s = kind.make(0.2);
        FolderLock first;
        ASSERT_EQ(s.files.Lock(first), kFileOk) << kind.what;
        ASSERT_TRUE(first.Held()) << kind.what;
        FolderLock second;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(s.files.Lock(second), kFileLockHeld) << kind.what;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200))
            << kind.what;
        EXPECT_FALSE(second.Held()) << kind.what;

        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            first = FolderLock();
        });
        const FileStore patient = s.files.WithLockPatience(5);
        const auto waited = std::chrono::steady_clock::now();
        EXPECT_EQ(patient.Lock(second), kFileOk) << kind.what;
        EXPECT_LT(std::chrono::steady_clock::now() - waited, std::chrono::seconds(2)) << kind.what;
        releaser.join();
        EXPECT_TRUE(second.Held()) << kind.what;

        FolderLock outliving = std::move(second);
        s = kind.make(0.2);  // the first store is gone; its lock still holds until released
        EXPECT_TRUE(outliving.Held()) << kind.what;
    }
}

// The layers above get the store's failures as error numbers, and a failed
// change leaves the files as they were.
TEST(FileStores, AFailingMemoryStoreChangesNothing) {
    auto store = std::make_shared<MemoryStore>();
    const FileStore files(store);
    store->Put("PRENOM.DAT", "ANNE\r\n");
    store->FailChanges(kFileDiskFull);
    EXPECT_EQ(files.WriteAtomic("PRENOM.DAT", "BOB\r\n"), kFileDiskFull);
    EXPECT_EQ(files.Append("JOURNAL.CSV", "H\r\n", "a\r\n"), kFileDiskFull);
    EXPECT_EQ(files.Rename("PRENOM.DAT", "PRENOM.BAK"), kFileDiskFull);
    EXPECT_EQ(files.Remove("PRENOM.DAT"), kFileDiskFull);
    EXPECT_EQ(files.Names(), std::vector<std::string>{"PRENOM.DAT"});
    EXPECT_EQ(store->Bytes("PRENOM.DAT"), "ANNE\r\n");
    EXPECT_TRUE(files.Dir().empty());  // no folder of this computer
    EXPECT_FALSE(OpenKeptAside(files, false).has_value());
}

}  // namespace
}  // namespace kamix
