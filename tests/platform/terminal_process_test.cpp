// Starting another program of the directory, as the launcher hands over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"
#include "tests/harness.h"

namespace kamix {
namespace {

TEST(StartProgram, ReplacesTheProcessWithTheDirectorysProgram) {
    test::ScratchDir dir;
    dir.Write("Kamix1", "#!/bin/sh\necho \"$0 $#\" > started\n");
    chmod((dir.Path() / "Kamix1").c_str(), 0755);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(99);
        const int error = StartProgram(FileStore("."), "KAMIX1");  // any case
        _exit(error);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Found without regard to case, started with no arguments.
    EXPECT_EQ(dir.Read("started"), "./Kamix1 0\n");
}

TEST(StartProgram, ReportsWhatCouldNotBeStarted) {
    test::ScratchDir dir;
    dir.Write("TEXTE", "not a program");
    std::filesystem::create_directory(dir.Path() / "SOUS");
    dir.Write("SOUS/PROG", "#!/bin/sh\ntouch ran\n");
    chmod((dir.Path() / "SOUS/PROG").c_str(), 0755);
    const FileStore files(dir.Path());
    EXPECT_EQ(StartProgram(files, "KAMIX1"), kFileNotFound);
    EXPECT_EQ(StartProgram(files, "TEXTE"), kFilePermissionDenied);  // not executable
    EXPECT_EQ(StartProgram(files, "SOUS"), kFileNotFound);           // a directory
    EXPECT_EQ(StartProgram(files, "SOUS/PROG"), kFileNotFound);      // only the directory's own
    EXPECT_EQ(StartProgram(files, "../PROG"), kFileNotFound);
    EXPECT_EQ(StartProgram(files, ""), kFileNotFound);
    EXPECT_FALSE(dir.Exists("ran"));
}

}  // namespace
}  // namespace kamix
