/*
 * Checks, with GoogleTest, the file-backed settings store, the machine-state file and its device
 * contexts, the text resource library and its search folders, the POSIX named semaphore,
 * command-line joining and the dialog script. The TempDir fixture gives each store and semaphore
 * case a fresh directory from mkdtemp and removes it, with everything in it, afterwards, so files
 * and links one case leaves never reach the next. Most store cases rewrite the file behind a
 * loaded store and then check that the store's next write starts from the file as it is now.
 * asUnprivilegedUser runs a permission check without root, in a forked child when the test runs as
 * root.
 */
#include "detector/detector.h"
#include "detector/dialog_script.h"
#include "detector/file_settings_store.h"
#include "detector/linux_services.h"
#include "detector/machine_file.h"
#include "detector/posix_semaphore.h"
#include "detector/resource_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vx {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so CR LF line ends come back unchanged; a file that cannot be opened yields
// an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file, in binary mode so "\r\n" reaches the disk as written.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The superuser may write any file, so as root `check` runs in a child process
// that has given up root for the user "nobody"; otherwise it runs here.
// Nothing when root cannot give itself up on this machine.
std::optional<bool> asUnprivilegedUser(const std::function<bool()>& check) {
    // Without root the file permissions already apply to this process.
    if (::geteuid() != 0) {
        return check();
    }
    // Giving up root with setuid cannot be undone, so it happens in a child and the parent keeps
    // root for TearDown.
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t nobody = 65534;
        // Supplementary groups and the group are dropped while still root, before setuid takes
        // away the right to change them; exit code 2 means the drop failed, and a check result
        // only ever exits with 0 or 1.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // A failed fork, a failed wait or a child killed by a signal counts as a failed check, not as
    // a skip.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return false;
    }
    // Only this exit code becomes "nothing", which callers turn into a skipped test.
    if (WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vxdetect-test-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, which is why the mutable buffer of
        // pattern is passed; the assertion ends SetUp if no directory could be made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Removes the store, any links and any temporaries a case left behind.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

using FileStore = TempDir;

// A store holding the tool key with two values; the second has 21 characters, which with their NUL
// overflow a twenty-byte buffer.
const char* kStoreText = "REGEDIT4\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetect]\r\n"
                         "\"Dont Show Warning\"=\"1\"\r\n"
                         "\"Warn VX2.0\"=\"123456789012345678901\"\r\n";

TEST_F(FileStore, MissingFileIsAnEmptyStoreAndIsCreatedOnFirstWrite) {
    std::vector<std::string> warnings;
    FileSettingsStore store((dir / "r.reg").string(),
                            [&](const std::string& w) { warnings.push_back(w); });
    store.load();
    // Loading a missing file does not fail: the store is empty, so the key is absent and the
    // setting reads as 0.
    EXPECT_FALSE(store.openKey(kToolKey));
    EXPECT_EQ(readSetting(store, kDontShowWarning), 0);
    ASSERT_TRUE(store.createKey(kToolKey));
    ASSERT_TRUE(store.setStringValue(kToolKey, kDontShowWarning, "1"));
    // Creating the key and one value writes the file from scratch: the REGEDIT4 header, then the
    // section and the value, each ending in CR LF, with no blank line after the header.
    EXPECT_EQ(readFile(dir / "r.reg"),
              "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetect]\r\n"
              "\"Dont Show Warning\"=\"1\"\r\n");
    // A file that is simply missing raises no warning.
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              1); // no temporary left
}

TEST_F(FileStore, ReadsTheTwentyByteBuffer) {
    writeFile(dir / "r.reg", kStoreText);
    FileSettingsStore store((dir / "r.reg").string(), [](const std::string&) {});
    store.load();
    EXPECT_EQ(readSetting(store, kDontShowWarning), 1);
    // The over-long value is reported as TooLong rather than cut short, and readSetting turns that
    // into 0 below.
    EXPECT_EQ(store.queryValue(kToolKey, kWarnVx20, kValueBufferBytes).status, ReadStatus::TooLong);
    EXPECT_EQ(readSetting(store, kWarnVx20), 0);
    EXPECT_EQ(store.queryValue(kToolKey, "nope", kValueBufferBytes).status, ReadStatus::NoValue);
}

TEST_F(FileStore, KeepsEditsMadeMeanwhileAndFollowsLinks) {
    writeFile(dir / "real.reg", kStoreText);
    fs::create_symlink(dir / "real.reg", dir / "r.reg");
    FileSettingsStore store((dir / "r.reg").string(), [](const std::string&) {});
    store.load();
    std::string edited = std::string(kStoreText) + "\r\n[HKEY_LOCAL_MACHINE\\Added]\r\n";
    // The file is rewritten behind the loaded store with one more key; the write that follows must
    // start from this text, not from what load saw.
    writeFile(dir / "real.reg", edited);
    ASSERT_TRUE(store.setStringValue(kToolKey, kDontShowWarning, "0"));
    std::string expected = edited;
    // Worked example: the first quoted "1" is the Dont Show Warning value, because the long value
    // begins with "12 and not "1", so only that value changes and the added key stays.
    expected.replace(expected.find("\"1\""), 3, "\"0\"");
    EXPECT_EQ(readFile(dir / "real.reg"), expected);
    // The write went through the link into real.reg and left the link in place.
    EXPECT_TRUE(fs::is_symlink(dir / "r.reg"));
    // The write refreshed the store's own view from the file, so the key added outside is now
    // found.
    EXPECT_TRUE(store.openKey("Added"));
}

// A write first removes the temporary files that interrupted writes (a killed
// program) left beside the store, and nothing that is not one of them.
TEST_F(FileStore, AWriteRemovesTemporariesOfInterruptedWrites) {
    // A child that exits at once and is reaped leaves a process ID that, right afterwards, names
    // no running process; the parent of this test process stands for a writer still running.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    // Temporaries are named dot, store name, ".vxdetect-tmp-", writer PID, dash, six characters;
    // only the one whose PID is gone may be removed.
    const fs::path killed = dir / (".r.reg.vxdetect-tmp-" + gone + "-aB3dE9");
    const fs::path writing = dir / (".r.reg.vxdetect-tmp-" + alive + "-R4t5Y6");
    // Near misses: no leading dot and no tag, a different suffix, and another tag with the dead
    // PID.
    const fs::path lookalikes[] = {dir / "r.reg.aB3dE9", dir / ".r.reg.backup",
                                   dir / (".r.reg.curve-tmp-" + gone + "-aB3dE9")};
    writeFile(dir / "r.reg", kStoreText);
    for (const fs::path& file : {killed, writing, lookalikes[0], lookalikes[1], lookalikes[2]}) {
        // Each holds text cut off mid-line, as an interrupted write leaves it.
        writeFile(file, "REGEDIT4\r\n[HKEY_LOCAL_MA");
    }
    FileSettingsStore store((dir / "r.reg").string(), [](const std::string&) {});
    store.load();
    ASSERT_TRUE(store.setStringValue(kToolKey, kDontShowWarning, "0"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(writing));
    for (const fs::path& file : lookalikes) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    // The write itself still lands in the store.
    EXPECT_EQ(readSetting(store, kDontShowWarning), 0);
}

// The documented example that the package ships is a machine the program reads.
TEST(MachineFile, TheDocumentedExampleReads) {
    // The path is relative to TEST_DATA_DIR, which the build defines.
    const MachineState m = parseMachineState(
        readFile(fs::path(TEST_DATA_DIR) / "../../examples/machine-documented.txt"));
    EXPECT_EQ(m.facts.platform, PlatformFamily::Windows9x);
    EXPECT_EQ(m.facts.minorVersion, 10);
    ASSERT_EQ(m.devices.size(), 2u);
    EXPECT_TRUE(m.devices[0].device.primary);
    EXPECT_EQ(m.devices[1].escapes, (std::set<int>{8889}));
    // The example has no screen_escapes line, so no screen escape set is given.
    EXPECT_FALSE(m.screenEscapes);
}

TEST_F(FileStore, AValueIsNotWrittenIntoAKeyRemovedMeanwhile) {
    writeFile(dir / "r.reg", kStoreText);
    FileSettingsStore store((dir / "r.reg").string(), [](const std::string&) {});
    store.load();
    // The key is removed outside the store after load.
    writeFile(dir / "r.reg", "REGEDIT4\r\n");
    // The write rereads the file, finds the key gone and refuses the value rather than making the
    // key again.
    EXPECT_FALSE(store.setStringValue(kToolKey, kDontShowWarning, "0"));
    EXPECT_EQ(readFile(dir / "r.reg"), "REGEDIT4\r\n");
    // The store's view follows the file it reread.
    EXPECT_FALSE(store.openKey(kToolKey));
}

TEST_F(FileStore, NeverWritesOverAFileItCannotRead) {
    writeFile(dir / "r.reg", kStoreText);
    std::vector<std::string> warnings;
    FileSettingsStore store((dir / "r.reg").string(),
                            [&](const std::string& w) { warnings.push_back(w); });
    store.load();
    const std::string broken = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Morv";
    writeFile(dir / "r.reg", broken);
    EXPECT_FALSE(store.setStringValue(kToolKey, kDontShowWarning, "0"));
    EXPECT_FALSE(store.deleteKey("Software\\Morvane Tech", "Vexlumen"));
    // Both refused writes leave the unparsable file exactly as it was.
    EXPECT_EQ(readFile(dir / "r.reg"), broken);
    // Each refused write adds one warning, and it names the bad line.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("line 2"), std::string::npos) << warnings[0];

    FileSettingsStore fresh((dir / "r.reg").string(), [](const std::string&) {});
    // A store loading such a file for the first time throws instead of warning.
    EXPECT_THROW(fresh.load(), StoreFileError);
}

TEST_F(FileStore, AStoreThatCannotBeWrittenShowsNoKeys) {
    writeFile(dir / "r.reg", kStoreText);
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enterable =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The directory keeps owner write so TearDown can still remove the file when the test does not
    // run as root; only the file itself is made read-only for everyone.
    fs::permissions(dir, readable | enterable | fs::perms::owner_write);
    fs::permissions(dir / "r.reg", readable);
    // Holds only if, as a user who cannot write the file, the store shows no key, reads the
    // setting as 0 and refuses the write.
    const std::optional<bool> noKeys = asUnprivilegedUser([&] {
        std::vector<std::string> warnings;
        FileSettingsStore store((dir / "r.reg").string(),
                                [&](const std::string& w) { warnings.push_back(w); });
        store.load();
        return !store.openKey(kToolKey) && readSetting(store, kDontShowWarning) == 0 &&
               !store.setStringValue(kToolKey, kDontShowWarning, "0");
    });
    if (!noKeys) {
        GTEST_SKIP() << "root cannot give itself up here, so the file cannot be made read-only";
    }
    EXPECT_TRUE(*noKeys);
    // The refused write left the file untouched.
    EXPECT_EQ(readFile(dir / "r.reg"), kStoreText);
}

TEST(MachineFile, ReadsAMachine) {
    // Comments after '#', CR LF or LF line ends and extra blanks are all accepted; a device line
    // gives the name, attached or detached, primary, then escape numbers.
    MachineState m = parseMachineState("# a 98 machine\r\n"
                                       "platform 9x\n"
                                       "minor 10\n"
                                       "safe_mode no\n"
                                       "screen 800 600   # pixels\n"
                                       "enum_display_devices yes\n"
                                       "device \\\\.\\DISPLAY1 attached primary 8888 8889\n"
                                       "device \\\\.\\DISPLAY2 detached 8889\n"
                                       "device \\\\.\\DISPLAY3\n"
                                       "screen_escapes\n");
    EXPECT_EQ(m.facts.platform, PlatformFamily::Windows9x);
    EXPECT_EQ(m.facts.minorVersion, 10);
    EXPECT_FALSE(m.facts.safeMode);
    EXPECT_EQ(m.facts.screenWidth, 800);
    EXPECT_EQ(m.facts.screenHeight, 600);
    ASSERT_EQ(m.devices.size(), 3u);
    // Backslashes in the file are taken literally; the C++ literal only doubles them.
    EXPECT_EQ(m.devices[0].device.name, "\\\\.\\DISPLAY1");
    EXPECT_TRUE(m.devices[0].device.attachedToDesktop && m.devices[0].device.primary);
    EXPECT_EQ(m.devices[0].escapes, (std::set<int>{8888, 8889}));
    EXPECT_FALSE(m.devices[1].device.attachedToDesktop);
    // A device line with only a name answers no escape.
    EXPECT_TRUE(m.devices[2].escapes.empty());
    // A bare screen_escapes line gives an empty set, which differs from having no such line.
    ASSERT_TRUE(m.screenEscapes);
    EXPECT_TRUE(m.screenEscapes->empty());
}

TEST(MachineFile, MistakesNameTheLine) {
    // Each row is a bad second line: a missing or unknown platform, a negative or non-numeric
    // minor, one screen size or a zero one, a yes/no word that is neither, a device with no name,
    // an unknown device word, a non-numeric or over-large escape, and an unknown keyword.
    const char* rows[] = {
        "platform\n",
        "platform 10\n",
        "minor -1\n",
        "minor ten\n",
        "screen 800\n",
        "screen 0 600\n",
        "safe_mode maybe\n",
        "device\n",
        "device D attached sideways\n",
        "device D 8888 x\n",
        "device D 99999999\n",
        "colour blue\n",
    };
    for (const char* text : rows) {
        try {
            parseMachineState(std::string("platform 9x\n") + text);
            ADD_FAILURE() << text << " accepted";
        } catch (const MachineFormatError& e) {
            // rfind from position 0 checks that the message begins with the line number.
            EXPECT_EQ(std::string(e.what()).rfind("line 2:", 0), 0u) << e.what();
        }
    }
    try {
        parseMachineState("platform 9x\ndevice X attached primary 8889\ndevice X attached 8888\n");
        ADD_FAILURE() << "a second device of one name accepted";
    } catch (const MachineFormatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("line 3:", 0), 0u) << e.what();
    }
    // One 5000-character line with no line end is refused.
    EXPECT_THROW(parseMachineState(std::string(5000, 'x')), MachineFormatError);
    // The length 12 keeps the NUL inside the string, and the parser refuses it.
    EXPECT_THROW(parseMachineState(std::string("platform 9x\0", 12)), MachineFormatError);
}

TEST(MachineFile, DevicesAnswerOnlyWellFormedRequests) {
    SubstituteDeviceContext device({8889});
    EscapeRecord record;
    record.field[0] = 1;
    record.field[2] = kRequestTag;
    // An escape not in the list returns 0 even for a well-formed request.
    EXPECT_EQ(device.escape(8888, record), 0);
    // The listed escape with kRequestTag in field 2 returns 1 and writes kAnswerValue into field 3
    // and a nonzero field 4.
    EXPECT_EQ(device.escape(8889, record), 1);
    EXPECT_EQ(record.field[3], kAnswerValue);
    EXPECT_NE(record.field[4], 0);
    EscapeRecord wrongTag;
    wrongTag.field[0] = 1;
    // Without the tag even the listed escape goes unanswered: the result is 0 or below.
    EXPECT_LE(device.escape(8889, wrongTag), 0);
}

TEST(ResourceLibrary, TheShippedLibraryHasEveryText) {
    FileResourceLibrary library = FileResourceLibrary::parse(
        readFile(fs::path(TEST_DATA_DIR) / "../../resources/VXDETECT.crl"));
    // Each message text from 101 to 105 exists, is non-empty and has at most 1023 bytes.
    for (int id = 101; id <= 105; ++id) {
        std::optional<std::string> text = library.loadString(id);
        ASSERT_TRUE(text) << id;
        EXPECT_FALSE(text->empty());
        EXPECT_LE(text->size(), 1023u);
    }
    std::optional<DialogTemplate> dialog = library.dialogTemplate(101);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->caption.empty());
    EXPECT_FALSE(dialog->checkboxText.empty());
    EXPECT_EQ(dialog->okText, "OK");
    EXPECT_GT(dialog->width, 0);
    // Only dialog 101 exists.
    EXPECT_FALSE(library.dialogTemplate(102));
}

TEST(ResourceLibrary, ParsesEscapesAndRefusesOtherFiles) {
    FileResourceLibrary library =
        FileResourceLibrary::parse("VXDETECT resource library 1\r\n[strings]\r\n101 =  "
                                   "a\\r\\nb\\\\c\\s \r\n[dialog 101]\nwidth = 300\n");
    EXPECT_EQ(library.loadString(101), "a\r\nb\\c ");
    EXPECT_FALSE(library.loadString(102));
    EXPECT_EQ(library.dialogTemplate(101)->width, 300);
    // A dialog that gives no height gets 200.
    EXPECT_EQ(library.dialogTemplate(101)->height, 200);
    // Refused: empty text, a non-text file, an entry outside a section, a non-numeric string id,
    // an unknown escape, a backslash at the end, a non-numeric dialog id, a width of 1, an unknown
    // dialog key and an unknown section.
    const char* bad[] = {
        "",
        "MZ\x90",
        "VXDETECT resource library 1\n101 = x\n",
        "VXDETECT resource library 1\n[strings]\nabc = x\n",
        "VXDETECT resource library 1\n[strings]\n101 = a\\q\n",
        "VXDETECT resource library 1\n[strings]\n101 = a\\\n",
        "VXDETECT resource library 1\n[dialog x]\n",
        "VXDETECT resource library 1\n[dialog 101]\nwidth = 1\n",
        "VXDETECT resource library 1\n[dialog 101]\ncolour = red\n",
        "VXDETECT resource library 1\n[menu]\n",
    };
    for (const char* text : bad) {
        EXPECT_THROW(FileResourceLibrary::parse(text), LibraryFormatError) << text;
    }
}

TEST(ResourceLibrary, SearchOrder) {
    const std::string installed = installedLibraryFolder();
    // The first folder comes first, then each folder of the colon list with the empty entry
    // between "::" dropped, then the installed folder last.
    EXPECT_EQ(librarySearchFolders("/opt/vx", "/a::/b"),
              (std::vector<std::string>{"/opt/vx", "/a", "/b", installed}));
    // With both empty only the installed folder is searched.
    EXPECT_EQ(librarySearchFolders("", ""), (std::vector<std::string>{installed}));
}

using Semaphore = TempDir;

std::string uniqueName(const char* what) {
    // The process ID keeps apart the semaphores of test runs that happen at once.
    return "vxdetect-test-" + std::to_string(::getpid()) + "-" + what;
}

TEST_F(Semaphore, TheFirstOwnsItAndLaterStartsSeeIt) {
    std::string error;
    const std::string name = uniqueName("own");
    auto first = PosixNamedSemaphore::open(name, error, dir.string());
    ASSERT_TRUE(first) << error;
    // The first open creates the semaphore.
    EXPECT_FALSE(first->alreadyExisted());
    {
        auto second = PosixNamedSemaphore::open(name, error, dir.string());
        ASSERT_TRUE(second) << error;
        EXPECT_TRUE(second->alreadyExisted());
        second->release();
        second->release(); // the count stays at its maximum of 1
    }
    first->wait(); // takes the one release
    std::atomic<bool> woken{false};
    std::thread waiter([&] {
        first->wait();
        woken = true;
    });
    // After 50 ms the waiter must still be blocked, because the second release above did not raise
    // the count past 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(woken) << "a second release must not have been counted";
    auto third = PosixNamedSemaphore::open(name, error, dir.string());
    ASSERT_TRUE(third) << error;
    EXPECT_TRUE(third->alreadyExisted());
    // A release through another handle wakes the waiting thread.
    third->release();
    waiter.join();
    EXPECT_TRUE(woken);
    // The two handles still open are closed; second was closed at the end of its block.
    third.reset();
    first.reset();

    auto again = PosixNamedSemaphore::open(name, error, dir.string());
    ASSERT_TRUE(again) << error;
    // Once every handle is closed, the next open creates the semaphore anew.
    EXPECT_FALSE(again->alreadyExisted());
}

TEST_F(Semaphore, UnusableNamesFailCleanly) {
    std::string error;
    // A name with a slash fails and says why in error.
    EXPECT_FALSE(PosixNamedSemaphore::open("a/b", error, dir.string()));
    EXPECT_FALSE(error.empty());
    // So do a 300-character name and a folder that does not exist.
    EXPECT_FALSE(PosixNamedSemaphore::open(std::string(300, 'n'), error, dir.string()));
    EXPECT_FALSE(
        PosixNamedSemaphore::open(uniqueName("nofolder"), error, (dir / "missing").string()));
}

TEST(CommandLine, JoinedAsTheProcessReceivedIt) {
    const char* argv[] = {"/opt/my tools/VXDetect", "defer", "", "two words", "info"};
    // Arguments that are empty or contain a space are quoted; the others are joined bare, one
    // space apart.
    EXPECT_EQ(joinCommandLine(5, argv), "\"/opt/my tools/VXDetect\" defer \"\" \"two words\" info");
    // The joined line parses back into both switches, each set to 1.
    Switches s = parseSwitches(joinCommandLine(5, argv));
    EXPECT_EQ(s.defer, 1);
    EXPECT_EQ(s.info, 1);
}

TEST(DialogScript, Reads) {
    // '#' starts a comment, also after words; "check yes" sets check and "press close" sets close.
    DialogScript script = parseDialogScript("# answer\ncheck yes\npress close # by the frame\n");
    EXPECT_EQ(script.check, true);
    EXPECT_TRUE(script.close);
    // An empty script leaves both unset.
    DialogScript plain = parseDialogScript("");
    EXPECT_FALSE(plain.check);
    EXPECT_FALSE(plain.close);
    // "press cancel", a check without a value and a file that cannot be read all raise
    // ScriptFormatError.
    EXPECT_THROW(parseDialogScript("press cancel\n"), ScriptFormatError);
    EXPECT_THROW(parseDialogScript("check\n"), ScriptFormatError);
    EXPECT_THROW(loadDialogScript("/nonexistent/script"), ScriptFormatError);
    // CR, LF and backslash become \r, \n and \\.
    EXPECT_EQ(escapeRecordText("a\r\nb\\"), "a\\r\\nb\\\\");
}

} // namespace
} // namespace vx
