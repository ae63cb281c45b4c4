// Which folders curve reads and writes, beside its files and installed, and
// the order in which the accounts file is looked up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/program_folders.h"

namespace fs = std::filesystem;

namespace {

class Layout : public ::testing::Test {
protected:
    fs::path root =
        fs::temp_directory_path() /
        ("curve-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path bin = root / "usr/bin";
    fs::path share = root / "usr/share/curve";
    fs::path etc = root / "etc/curve";
    fs::path user = root / "home/.local/share/curve";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(bin);
    }
    void TearDown() override { fs::remove_all(root); }

    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream{file} << "user:x\n";
    }
};

// Bin has no share folder beside it here, so the data path does not resolve to an existing folder;
// the program's own folder then serves for both reading and writing.
TEST_F(Layout, BesideItsFilesTheProgramsFolderIsReadAndWritten) {
    const curve::ProgramFolders folders = curve::locateProgramFolders(bin, "../share/curve", user);
    EXPECT_FALSE(folders.installed);
    EXPECT_EQ(folders.data, bin);
    EXPECT_EQ(folders.writable, bin);
}

// Creating share makes bin/../share/curve exist. The data folder is compared with its lexically
// normal form, so the function must hand back a path with the ".." already resolved.
TEST_F(Layout, InstalledReadsTheDataFolderAndWritesThePerUserFolder) {
    fs::create_directories(share);
    const curve::ProgramFolders folders = curve::locateProgramFolders(bin, "../share/curve", user);
    EXPECT_TRUE(folders.installed);
    EXPECT_EQ(folders.data, share.lexically_normal()) << "no .. left in the path";
    EXPECT_EQ(folders.writable, user);
}

// Appending an empty path to bin leaves bin itself, which does exist; that must still not count as
// an install.
TEST_F(Layout, AnEmptyDataPathNeverTakesTheProgramsFolderForAnInstall) {
    EXPECT_FALSE(curve::locateProgramFolders(bin, "", user).installed);
}

// Each row names which of the three accounts files exist and which path the lookup must yield. In
// the last two rows nothing exists, and a named default path is still expected.
TEST_F(Layout, AccountsLookupOrder) {
    const fs::path shipped = share / curve::kAccountsFileName;
    const fs::path override = etc / curve::kAccountsFileName;
    const fs::path beside = bin / curve::kAccountsFileName;
    struct Case {
        const char* name;
        bool installed, withShipped, withOverride, withBeside;
        fs::path expected;
    };
    const Case cases[] = {
        {"installed, override present", true, true, true, false, override},
        {"installed, override only", true, false, true, false, override},
        {"installed, no override", true, true, false, false, shipped},
        {"installed, none: the shipped one is named", true, false, false, false, shipped},
        {"installed, a file beside the program is not read", true, false, false, true, shipped},
        {"beside its files, the system's override is not read", false, false, true, true, beside},
        {"beside its files, none: its own is named", false, false, true, false, beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree is rebuilt for every row, since a file left over from an earlier row would
        // change which candidate exists first.
        fs::remove_all(root);
        fs::create_directories(bin);
        if (c.installed)
            fs::create_directories(share);
        if (c.withShipped)
            touch(shipped);
        if (c.withOverride)
            touch(override);
        if (c.withBeside)
            touch(beside);
        const auto folders = curve::locateProgramFolders(bin, "../share/curve", user);
        EXPECT_EQ(curve::firstExisting(curve::accountsFileCandidates(folders, etc)),
                  c.expected.lexically_normal());
    }
}

} // namespace
