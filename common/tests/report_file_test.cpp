#include "common/report_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("report_file_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    fs::path folder;
};

TEST_F(ReportFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
    const fs::path file = folder / "OUTPUT";
    curve::writeFileAtomically(file.string(), std::string(5000, 'x'));
    curve::writeFileAtomically(file.string(), "\"short\"\r\n");
    EXPECT_EQ(contents(file), "\"short\"\r\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ReportFileTest, WritesThroughSymbolicLink) {
    const fs::path real = folder / "real";
    const fs::path link = folder / "OUTPUT";
    curve::writeFileAtomically(real.string(), "old");
    fs::create_symlink(real, link);
    curve::writeFileAtomically(link.string(), "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new");
}

TEST_F(ReportFileTest, FailureNamesFileAndKeepsOldOne) {
    const fs::path file = folder / "OUTPUT";
    curve::writeFileAtomically(file.string(), "old report");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) == 0)
        GTEST_SKIP() << "root writes into a read-only folder: the next test fails the rename instead";
    try {
        curve::writeFileAtomically(file.string(), "new report");
        FAIL() << "no error";
    } catch (const curve::FileError& e) {
        EXPECT_EQ(e.path(), file.string());
        EXPECT_FALSE(e.reason().empty());
    }
    EXPECT_EQ(contents(file), "old report");
}

// A failure at the last step (as root too): nothing is left behind and what
// stood under the name is untouched.
TEST_F(ReportFileTest, FailedRenameLeavesTargetAndNoTemporary) {
    const fs::path target = folder / "OUTPUT";
    fs::create_directories(target / "inside");
    EXPECT_THROW(curve::writeFileAtomically(target.string(), "report"), curve::FileError);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ReportFileTest, MissingFolderIsAnError) {
    EXPECT_THROW(curve::writeFileAtomically((folder / "no" / "OUTPUT").string(), "x"),
                 curve::FileError);
}

} // namespace
