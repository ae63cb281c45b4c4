#include "common/report_file.h"
#include "common/tests/report_file_fixture.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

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

using ReportFileTest = curve::testing::ReportFileFolder;
using curve::testing::contents;

TEST_F(ReportFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
    const fs::path file = folder / "OUTPUT";
    curve::writeFileAtomically(file.string(), std::string(5000, 'x'));
    curve::writeFileAtomically(file.string(), "\"short\"\r\n");
    EXPECT_EQ(contents(file), "\"short\"\r\n");
    EXPECT_EQ(entries(), 1u);
}

// A link named OUTPUT is replaced by the report; what it pointed to, here a
// file outside the folder, keeps its contents.
TEST_F(ReportFileTest, ReplacesSymbolicLinkItselfNotWhatItNames) {
    const fs::path outside = folder.string() + "_outside";
    const fs::path link = folder / "OUTPUT";
    curve::writeFileAtomically(outside.string(), "precious");
    fs::create_symlink(outside, link);
    curve::writeFileAtomically(link.string(), "report");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(contents(link), "report");
    EXPECT_EQ(contents(outside), "precious");
    fs::remove(outside);
}

// The process-wide umask is left as it was; a new file gets 0666 less it, a
// replaced file keeps its own permissions.
TEST_F(ReportFileTest, PermissionsNewFromUmaskReplacedKept) {
    const mode_t saved = ::umask(027);
    const fs::path fresh = folder / "fresh";
    const fs::path kept = folder / "kept";
    curve::writeFileAtomically(fresh.string(), "a");
    curve::writeFileAtomically(kept.string(), "a");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    curve::writeFileAtomically(kept.string(), "b");
    EXPECT_EQ(::umask(saved), 027);
    EXPECT_EQ(fs::status(fresh).permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(fs::status(kept).permissions(), static_cast<fs::perms>(0600));
    EXPECT_EQ(contents(kept), "b");
}

// The temporary files of interrupted writes are removed by the next write to
// the folder: those whose writer has gone, and those left untouched too long
// whoever holds the process id now.  Files of a write going on now (a live
// writer, or a lock on the file), and other files that only look alike, stay.
TEST_F(ReportFileTest, NextWriteRemovesStaleTemporariesOnly) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const auto make = [&](const std::string& name, bool old = false) {
        std::ofstream(folder / name) << "half a report";
        if (old)
            fs::last_write_time(folder / name,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        return folder / name;
    };
    const fs::path killed = make(".OUTPUT.curve-tmp-" + gone + "-aB3dE9");
    const fs::path otherName = make(".standards.dat.curve-tmp-" + gone + "-zzzzzz");
    const fs::path forgotten = make(".OUTPUT.curve-tmp-" + alive + "-Q1w2E3", true);
    const fs::path writing = make(".OUTPUT.curve-tmp-" + alive + "-R4t5Y6");
    const fs::path locked = make(".OUTPUT.curve-tmp-" + gone + "-L0cked");
    const fs::path lookalikes[] = {make(".OUTPUT.backup"), make(".OUTPUT.curve-tmp-x-aB3dE9"),
                                   make("OUTPUT.curve-tmp-" + gone + "-aB3dE9"),
                                   make(".OUTPUT.curve-tmp-" + gone + "-short")};
    const int lock = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    curve::writeFileAtomically((folder / "OUTPUT").string(), "report");
    ::close(lock);

    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(otherName));
    EXPECT_FALSE(fs::exists(forgotten));
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_TRUE(fs::exists(locked));
    for (const fs::path& file : lookalikes)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(contents(folder / "OUTPUT"), "report");
}

TEST_F(ReportFileTest, FailureNamesFileAndKeepsOldOne) {
    const fs::path file = folder / "OUTPUT";
    curve::writeFileAtomically(file.string(), "old report");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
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
