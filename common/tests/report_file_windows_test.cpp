// The whole-file writer on Windows (run under Wine by the Windows build).
#include "common/report_file.h"
#include "common/tests/report_file_fixture.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using ReportFileWindowsTest = curve::testing::ReportFileFolder;
using curve::testing::contents;

TEST_F(ReportFileWindowsTest, ReplacesWholeFileAndLeavesNoTemporary) {
    const std::string file = (folder / "OUTPUT").string();
    curve::writeFileAtomically(file, std::string(5000, 'x'));
    curve::writeFileAtomically(file, "\"short\"\r\n");
    curve::writeFileAtomically(file, "");
    curve::writeFileAtomically(file, "\"short\"\r\n");
    EXPECT_EQ(contents(file), "\"short\"\r\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ReportFileWindowsTest, FailureNamesFileKeepsWhatIsThereAndLeavesNoTemporary) {
    // A folder of the report's name cannot be replaced by a file.
    const fs::path file = folder / "OUTPUT";
    fs::create_directory(file);
    fs::create_directory(file / "kept");
    try {
        curve::writeFileAtomically(file.string(), "new");
        FAIL() << "a folder was replaced by a file";
    } catch (const curve::FileError& error) {
        EXPECT_EQ(error.path(), file.string());
        EXPECT_FALSE(error.reason().empty());
        EXPECT_NE(error.reason().back(), '\n');
        EXPECT_NE(error.reason().back(), '.');
    }
    EXPECT_TRUE(fs::is_directory(file / "kept"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ReportFileWindowsTest, MissingFolderIsAnErrorNamingTheFile) {
    const std::string file = (folder / "gone" / "OUTPUT").string();
    EXPECT_THROW(curve::writeFileAtomically(file, "x"), curve::FileError);
    EXPECT_EQ(entries(), 0u);
}

TEST_F(ReportFileWindowsTest, NextWriteRemovesTemporariesOfEndedWritesOnly) {
    // Left by a writer that has gone (no process has an id this large on Windows).
    const fs::path stale = folder / ".OUTPUT.curve-tmp-4294967292-AbC123";
    std::ofstream(stale) << "half a report";
    // Still being written: open without sharing, as the writer holds it.
    const fs::path busy = folder / ".OUTPUT.curve-tmp-4294967288-XyZ789";
    std::ofstream(busy) << "being written";
    HANDLE held = ::CreateFileW(busy.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Not ours: another program's file of a like name.
    const fs::path other = folder / ".OUTPUT.tmp";
    std::ofstream(other) << "someone else's";

    curve::writeFileAtomically((folder / "OUTPUT").string(), "report");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(contents(folder / "OUTPUT"), "report");
    ::CloseHandle(held);
}

} // namespace
