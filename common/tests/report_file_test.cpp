#include "common/report_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The superuser may write into any folder, so as root `check` runs in a child
// process that has given up root for the user "nobody"; otherwise it runs here.
// Nothing when root cannot give itself up on this machine.
std::optional<bool> asUnprivilegedUser(const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    if (WEXITSTATUS(status) == 2)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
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
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::optional<bool> named = asUnprivilegedUser([&] {
        try {
            curve::writeFileAtomically(file.string(), "new report");
            std::fprintf(stderr, "no error\n");
            return false;
        } catch (const curve::FileError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return e.path() == file.string() && !e.reason().empty();
        }
    });
    if (!named)
        GTEST_SKIP() << "root cannot give itself up here, so the folder cannot be made read-only";
    EXPECT_TRUE(*named);
    EXPECT_EQ(contents(file), "old report");
    EXPECT_EQ(entries(), 1u);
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
