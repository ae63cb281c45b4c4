// The real program in real processes, against machine states set up in files.
// VXDETECT_PROGRAM names the program under test.  Every wait has a time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Inherited environment, read by environment() to build each child's variables.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the whole file as bytes; a missing file yields an empty string, since nothing can be
// copied from the unopened stream.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary ofstream flushes and closes at the end of the statement, so the file is complete
// before the next line runs.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Root of the keys the program inspects; the two handler lists and the Run key are built from it.
const std::string kHklm = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\";
const std::string kDisplayList = kHklm + "Controls Folder\\Display\\ShellEx\\PropertySheetHandlers";
const std::string kDeviceList = kHklm + "Controls Folder\\Device\\ShellEx\\PropertySheetHandlers";
const std::string kToolKey = "HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetect";
// Names of the version-1 entries that registryText writes under both lists.
const char* kV1[] = {"Vexlumen Color Correction", "Vexlumen Hotkey", "Vexlumen Monitor",
                     "Vexlumen Settings"};

// A registry export with the components of `flags` in both lists, the hotkey
// entry and, when given, the tool's settings.
std::string registryText(int flags, const std::string& toolValues = "") {
    std::string text = "REGEDIT4\r\n\r\n; set up by the test\r\n";
    for (const std::string& list : {kDisplayList, kDeviceList}) {
        text += "[" + list + "]\r\n\r\n";
        for (const char* name : kV1) {
            // Bit 1 of flags adds the four entries under each list.
            if (flags & 1) {
                text += "[" + list + "\\" + name + "]\r\n@=\"{0000}\"\r\n\r\n";
            }
        }
    }
    // Bit 2 adds the version-2 key under the device list only; flags 3 gives both versions.
    if (flags & 2) {
        text += "[" + kDeviceList + "\\Vexlumen 2.0]\r\n\r\n";
    }
    // The Run key always holds HotkeyHook and Other, so a test can see that only the hotkey entry
    // goes.
    text += "[" + kHklm +
            "Run]\r\n\"HotkeyHook\"=\"C:\\\\VX\\\\hotkey.exe\"\r\n\"Other\"=\"keep.exe\"\r\n";
    // The tool's key is appended as the last section, only when values are given.
    if (!toolValues.empty()) {
        text += "\r\n[" + kToolKey + "]\r\n" + toolValues;
    }
    return text;
}

using Block = std::map<std::string, std::string>;

// The blocks of the dialog record, each with its kind under "kind".
std::vector<Block> readRecord(const fs::path& path) {
    // Each block of the record starts with a "dialog" or "messagebox" line, holds name=value lines
    // and ends with "end". The program appends to the file on every run, so the blocks of later
    // runs follow the earlier ones.
    std::vector<Block> blocks;
    std::istringstream in(readFile(path));
    std::string line;
    Block block;
    while (std::getline(in, line)) {
        if (line == "dialog" || line == "messagebox") {
            // A new kind line starts a fresh block, dropping anything not closed by "end".
            block = {{"kind", line}};
        } else if (line == "end") {
            blocks.push_back(block);
        } else {
            std::size_t eq = line.find('=');
            // A line without '=' is stored under the whole line with an empty value.
            block[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
        }
    }
    return blocks;
}

// status stays -1 when the program never finished.
struct Result {
    int status = -1;
    std::string errors;
};

class Program : public ::testing::Test {
protected:
    // Every test gets its own temporary directory, a default machine file and a dialog script that
    // presses OK.
    void SetUp() override {
        const char* program = std::getenv("VXDETECT_PROGRAM");
        // An ASSERT_ failure in SetUp stops the test before it touches the file system.
        ASSERT_NE(program, nullptr) << "VXDETECT_PROGRAM is not set";
        programPath = program;
        // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the path of the
        // created directory.
        std::string pattern = (fs::temp_directory_path() / "vxdetect-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        static int serial = 0;
        // The process id plus a per-process counter keeps the name distinct between tests and
        // between test binaries run in parallel, so one test's waiter cannot be woken by another.
        semaphore = "vxdetect-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        machine("platform 9x\nminor 10\nscreen 1024 768\n"
                "device \\\\.\\DISPLAY1 attached primary 8889\n");
        writeFile(dir / "script", "press ok\n");
    }
    void TearDown() override {
        // Kills and reaps any child a test left behind, including one that finish gave up on,
        // before the directory is removed.
        for (pid_t pid : running) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    void machine(const std::string& text) { writeFile(dir / "machine.txt", text); }
    void registry(const std::string& text) { writeFile(dir / "registry.reg", text); }
    std::string registry() { return readFile(dir / "registry.reg"); }
    std::vector<Block> record() { return readRecord(dir / "record"); }

    std::vector<std::string> environment(bool withDisplay) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string var = *e;
            // Drops every inherited VXDETECT_ variable, so the outer environment cannot point the
            // child at other files; without a display it also drops the variables a GUI toolkit
            // uses to reach one.
            if (var.rfind("VXDETECT_", 0) == 0 ||
                (!withDisplay &&
                 (var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                  var.rfind("QT_QPA_PLATFORM=", 0) == 0))) {
                continue;
            }
            env.push_back(var);
        }
        // Every file the program reads or writes is redirected into the test directory.
        env.push_back("VXDETECT_REGISTRY=" + (dir / "registry.reg").string());
        env.push_back("VXDETECT_MACHINE=" + (dir / "machine.txt").string());
        env.push_back("VXDETECT_SEMAPHORE=" + semaphore);
        env.push_back("VXDETECT_LOCK_DIR=" + dir.string());
        env.push_back("VXDETECT_DIALOG_RECORD=" + (dir / "record").string());
        // Without the script the program gets no scripted answers for its dialog.
        if (scripted) {
            env.push_back("VXDETECT_DIALOG_SCRIPT=" + (dir / "script").string());
        }
        for (const std::string& extra : extraEnvironment) {
            env.push_back(extra);
        }
        return env;
    }

    pid_t start(const std::vector<std::string>& args, bool withDisplay = true) {
        // argv[0] is the path to run, which is the copy when a test set programOverride.
        std::vector<std::string> argStrings{program()};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<std::string> env = environment(withDisplay);
        // These pointers point into argStrings and env, which live until start returns; the child
        // passes them to execve right after fork.
        std::vector<char*> argv, envp;
        for (std::string& a : argStrings) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        // The file name carries the number of children running at this start, so the first start
        // of a test writes stderr0.
        std::string errors = (dir / ("stderr" + std::to_string(running.size()))).string();
        pid_t pid = ::fork();
        if (pid == 0) {
            // Only the child redirects its stderr; a failed freopen is ignored and the program
            // keeps the inherited stderr.
            FILE* err = std::freopen(errors.c_str(), "w", stderr);
            (void)err;
            ::execve(argv[0], argv.data(), envp.data());
            // Reached only when execve fails. _Exit ends the child at once, so it neither runs the
            // parent's remaining tests nor flushes buffers copied from the parent; 127 is the
            // status shells use for a command they could not run.
            std::_Exit(127);
        }
        running.push_back(pid);
        errorFiles[pid] = errors;
        return pid;
    }

    // The exit status, or nullopt when the process did not end in time (it is then killed).
    std::optional<Result> finish(pid_t pid, std::chrono::milliseconds limit = 20s) {
        // Polls instead of blocking so the limit can be kept; a timed-out pid stays in running for
        // TearDown to kill.
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(10ms);
        }
        // Once reaped, the pid leaves running so TearDown does not signal it.
        running.erase(std::find(running.begin(), running.end(), pid));
        Result result;
        // A death by signal maps to 128 plus the signal number, as shells report it; SIGKILL,
        // number 9, gives 137.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.errors = readFile(errorFiles[pid]);
        return result;
    }

    // On a timeout it records a failure and returns a Result with status -1, so the status checks
    // that follow fail too.
    Result runToEnd(const std::vector<std::string>& args, bool withDisplay = true) {
        std::optional<Result> result = finish(start(args, withDisplay));
        EXPECT_TRUE(result) << "the program did not end in time";
        return result.value_or(Result{});
    }

    bool stillRunning(pid_t pid) {
        int status = 0;
        // waitpid with WNOHANG returns 0 while the child has not ended.
        return ::waitpid(pid, &status, WNOHANG) == 0;
    }

    // Waits until the deferred instance has written its wake-up entry.
    bool waitForWakeupEntry(std::chrono::milliseconds limit = 20s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            // The registry file is the only sign that the deferred instance has reached its
            // waiting state.
            if (registry().find("\"VXDetect wakeup\"=") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Tests that run a copy set programOverride, and programPath stays the source for the copy.
    std::string program() const { return programOverride.empty() ? programPath : programOverride; }

    std::string programPath;
    std::string programOverride;
    fs::path dir;
    std::string semaphore;
    // Cleared by a test that wants the program to run without a dialog script.
    bool scripted = true;
    std::vector<std::string> extraEnvironment;
    std::vector<pid_t> running;
    std::map<pid_t, std::string> errorFiles;
};

TEST_F(Program, Message4RemovesTheHotkeyAndShowsTheCentredDialog) {
    registry(registryText(1));
    Result r = runToEnd({});
    EXPECT_EQ(r.status, 1) << r.errors;
    std::vector<Block> shown = record();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["kind"], "dialog");
    EXPECT_EQ(shown[0]["caption"], "Vexlumen Display Detection");
    EXPECT_EQ(shown[0]["text"].rfind("Vexlumen 1.2 components are installed, but no display", 0),
              0u);
    EXPECT_EQ(shown[0]["checked"], "0");
    EXPECT_EQ(shown[0]["left"], "292"); // (1024 - 440) / 2
    EXPECT_EQ(shown[0]["top"], "254");  // (768 - 260) / 2
    // Expected file: the source without the 35-character HotkeyHook line and its CRLF, with the
    // tool's key appended and holding the check-box state the dialog returned.
    std::string expected = registryText(1);
    expected.replace(expected.find("\"HotkeyHook\""), 35, "");
    expected += "\r\n[" + kToolKey + "]\r\n\"Dont Show Warning\"=\"0\"\r\n";
    EXPECT_EQ(registry(), expected);
}

TEST_F(Program, CheckBoxIsKeptForTheNextStart) {
    registry(registryText(1));
    // Ticks the box and closes the dialog; the record then shows button close and result 1.
    writeFile(dir / "script", "check yes\npress close\n");
    EXPECT_EQ(runToEnd({}).status, 1);
    EXPECT_NE(registry().find("\"Dont Show Warning\"=\"1\""), std::string::npos);
    ASSERT_EQ(record().size(), 1u);
    EXPECT_EQ(record()[0]["button"], "close");
    EXPECT_EQ(record()[0]["result"], "1");
    std::string before = registry();
    // On the second start the stored 1 suppresses the dialog and leaves the file unchanged;
    // SHOW_WARNING forces the dialog again, which then opens with the box already ticked.
    EXPECT_EQ(runToEnd({}).status, 1);
    EXPECT_EQ(record().size(), 1u) << "no dialog once the user turned it off";
    EXPECT_EQ(registry(), before);
    EXPECT_EQ(runToEnd({"SHOW_WARNING"}).status, 1);
    ASSERT_EQ(record().size(), 2u);
    EXPECT_EQ(record()[1]["checked"], "1");
}

TEST_F(Program, InfoOnlyListsWillKillAndDeletesNothing) {
    // Two attached devices, so the details text lists both versions and the entries a full run
    // would remove.
    machine("platform 9x\nminor 10\ndevice D1 attached primary 8888\ndevice D2 attached 8889\n");
    const std::string original = registryText(3, "\"Dont Show Warning\"=\"1\"\r\n");
    registry(original);
    // The box is ticked and the stored value is 1, yet info_only must still leave the file
    // byte-identical and show the dialog.
    writeFile(dir / "script", "check yes\n");
    EXPECT_EQ(runToEnd({"info_only"}).status, 1);
    ASSERT_EQ(record().size(), 1u);
    // The record writes CR and LF as the two-character escapes \r and \n, which keeps each field
    // on one line.
    EXPECT_EQ(record()[0]["text"],
              "\\r\\n--- Detection Detials ---\\r\\n\\r\\nVexlumen Detected:\\r\\n  VX1.2\\r\\r\\n"
              "  VX2.0\\r\\r\\nDisplay Device:\\r\\n  Primary=VX1.2\\r\\n  Secondary=VX2.0\\r\\n"
              "Will kill VX: Vexlumen Color Correction\\r\\nWill kill VX: Vexlumen Hotkey\\r\\n"
              "Will kill VX: Vexlumen Monitor\\r\\nWill kill VX: Vexlumen Settings\\r\\n"
              "Will kill Hotkey\\r\\n");
    EXPECT_EQ(registry(), original);
}

TEST_F(Program, NewerComponentsLoseTheVersion1EntriesQuietly) {
    // D2 is detached. With both versions installed, the run removes the version-1 entries from the
    // display list only and keeps them in the device list. It drops HotkeyHook but not Other,
    // shows nothing and writes no tool key.
    machine("platform 9x\nminor 10\ndevice D1 attached primary 8888\ndevice D2 detached 8889\n");
    registry(registryText(3));
    EXPECT_EQ(runToEnd({"-info"}).status, 1);
    EXPECT_TRUE(record().empty());
    std::string now = registry();
    for (const char* name : kV1) {
        EXPECT_EQ(now.find("[" + kDisplayList + "\\" + name + "]"), std::string::npos) << name;
        EXPECT_NE(now.find("[" + kDeviceList + "\\" + name + "]"), std::string::npos) << name;
    }
    EXPECT_EQ(now.find("HotkeyHook"), std::string::npos);
    EXPECT_NE(now.find("\"Other\"=\"keep.exe\""), std::string::npos);
    EXPECT_EQ(now.find(kToolKey), std::string::npos);
}

TEST_F(Program, UnsupportedSystemShowsMessage1AndStops) {
    machine("platform nt\ndevice D1 attached primary 8889\n");
    const std::string original =
        registryText(1, "\"NT Support enabled\"=\"1                    \"\r\n");
    registry(original); // the value is longer than 20 bytes, so it reads as 0
    // An unsupported system gives a message box, status 0 and an untouched registry.
    EXPECT_EQ(runToEnd({"info"}).status, 0);
    ASSERT_EQ(record().size(), 1u);
    EXPECT_EQ(record()[0]["kind"], "messagebox");
    EXPECT_EQ(record()[0]["title"], "VXDETECT");
    EXPECT_EQ(record()[0]["text"].rfind("This version of the operating system is not supported", 0),
              0u);
    EXPECT_EQ(registry(), original);

    // With the value "1" the same system counts as supported and the dialog appears; the record
    // still holds the earlier box as well.
    registry(registryText(1, "\"NT Support enabled\"=\"1\"\r\n"));
    EXPECT_EQ(runToEnd({}).status, 1);
    EXPECT_EQ(record().size(), 2u);
    EXPECT_EQ(record()[1]["kind"], "dialog");
}

TEST_F(Program, SafeModeDoesNothing) {
    machine("platform 9x\nsafe_mode yes\ndevice D1 attached primary 8889\n");
    registry(registryText(1));
    EXPECT_EQ(runToEnd({"info"}).status, 0);
    EXPECT_TRUE(record().empty());
    EXPECT_EQ(registry(), registryText(1));
}

TEST_F(Program, DeferWaitsForASecondStart) {
    registry(registryText(1));
    // The wake-up value holds the program path followed by its arguments, which is how the test
    // learns that the first instance is waiting.
    pid_t first = start({"defer", "info"});
    ASSERT_TRUE(waitForWakeupEntry()) << "the deferred instance wrote no wake-up entry";
    // Gives the waiting instance time to show a dialog too early, if it would.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(stillRunning(first));
    EXPECT_TRUE(record().empty()) << "the dialog must wait for the second start";
    EXPECT_NE(registry().find("\"VXDetect wakeup\"=\"" + program() + " defer info\""),
              std::string::npos)
        << registry();

    // The second start exits with 0 and shows nothing itself; it releases the waiter, which then
    // shows the details dialog and exits with 1.
    std::optional<Result> second = finish(start({"info"}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 0);
    std::optional<Result> released = finish(first);
    ASSERT_TRUE(released) << "the waiting instance was not released";
    EXPECT_EQ(released->status, 1) << released->errors;
    ASSERT_EQ(record().size(), 1u);
    EXPECT_NE(record()[0]["text"].find("Detection Detials"), std::string::npos);
}

TEST_F(Program, AKilledWaiterDoesNotBlockLaterStarts) {
    registry(registryText(1));
    pid_t first = start({"defer"});
    ASSERT_TRUE(waitForWakeupEntry());
    ::kill(first, SIGKILL);
    ASSERT_TRUE(finish(first));
    Result later = runToEnd({});
    EXPECT_EQ(later.status, 1) << later.errors;
    EXPECT_EQ(record().size(), 1u);
}

TEST_F(Program, MissingLibraryLeavesNoDialog) {
    // Running a copy from the test directory, with VXDETECT_LIBRARY_PATH pointing at a directory
    // that does not exist, leaves VXDETECT.crl unfound.
    fs::copy_file(programPath, dir / "VXDetect-copy");
    programOverride = (dir / "VXDetect-copy").string();
    extraEnvironment.push_back("VXDETECT_LIBRARY_PATH=" + (dir / "nowhere").string());
    registry(registryText(1));
    Result r = runToEnd({"info"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("VXDETECT.crl"), std::string::npos) << r.errors;
    EXPECT_TRUE(record().empty());
    std::string now = registry();
    // Without the library the registry changes are still made, but no check-box state is written.
    EXPECT_EQ(now.find("HotkeyHook"), std::string::npos) << "the decision still acts";
    EXPECT_EQ(now.find("Dont Show Warning"), std::string::npos);

    // On this platform the run stops with status 0 and a message box whose text is just RC001.
    machine("platform win32s\n");
    EXPECT_EQ(runToEnd({}).status, 0);
    ASSERT_EQ(record().size(), 1u);
    EXPECT_EQ(record()[0]["text"], "RC001");
}

TEST_F(Program, AMalformedLibraryIsNotLoaded) {
    fs::copy_file(programPath, dir / "VXDetect-copy");
    programOverride = (dir / "VXDetect-copy").string();
    // The third line of this file is the one the error must name; with the library refused, the
    // box again shows RC001.
    writeFile(dir / "VXDETECT.crl", "VXDETECT resource library 1\n[strings]\n101 = \\q\n");
    machine("platform win32s\n");
    registry(registryText(1));
    Result r = runToEnd({});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.errors.find("line 3"), std::string::npos) << r.errors;
    EXPECT_EQ(record().at(0)["text"], "RC001");
}

TEST_F(Program, BadFilesAreRefusedWithAClearMessage) {
    struct Row {
        const char* name;
        std::string registry;
        std::string machine;
        const char* mentions;
    };
    const std::string good = registryText(1);
    const std::string machine = "platform 9x\ndevice D1 attached primary 8889\n";
    const Row rows[] = {
        {"truncated registry",
         good.substr(0, good.find("PropertySheetHandlers\\Vexlumen Hotkey") + 10), machine,
         "line 9"},
        {"not a registry export", "<html>\n", machine, "line 1"},
        {"binary registry", std::string("REGEDIT4\r\n\0\0\0", 13), machine, "NUL"},
        {"malformed machine", good, "platform 9x\ndevice\n", "line 2"},
        {"empty registry file", "", machine, "empty"},
    };
    for (const Row& row : rows) {
        registry(row.registry);
        this->machine(row.machine);
        Result r = runToEnd({"info"});
        EXPECT_EQ(r.status, 2) << row.name;
        EXPECT_NE(r.errors.find(row.mentions), std::string::npos) << row.name << ": " << r.errors;
        EXPECT_EQ(registry(), row.registry) << row.name;
        EXPECT_TRUE(record().empty()) << row.name;
    }
    registry(good);
    // Without machine.txt the run exits with 2; the loop below looks for each part of the help
    // text.
    fs::remove(dir / "machine.txt");
    Result missing = runToEnd({});
    EXPECT_EQ(missing.status, 2);
    // The message names the file, says how to make one and where else to point.
    for (const char* words :
         {"no machine-state file", "machine.txt", "Make one", "cp ", "VXDETECT_MACHINE"}) {
        EXPECT_NE(missing.errors.find(words), std::string::npos) << words << ": " << missing.errors;
    }
    // A directory where the file should be is refused the same way, still without touching the
    // registry.
    fs::create_directory(dir / "machine.txt");
    EXPECT_EQ(runToEnd({}).status, 2);
    EXPECT_EQ(registry(), good);
}

TEST_F(Program, ManyMegabytesOfArguments) {
    registry(registryText(1));
    // 14 arguments of 120000 bytes make about 1.7 MB in total, each under the 128 KiB Linux allows
    // for one argument string.
    std::vector<std::string> args(14, std::string(120000, 'x'));
    // The fourth argument only begins with info, yet the test expects the details dialog.
    args[3] = "info" + std::string(119000, 'y');
    Result r = runToEnd(args);
    EXPECT_EQ(r.status, 1) << r.errors;
    ASSERT_EQ(record().size(), 1u);
    EXPECT_NE(record()[0]["text"].find("Detection Detials"), std::string::npos);
}

TEST_F(Program, WithoutADisplayOrScriptItSaysSoAndWritesNothingUnasked) {
    // With no script and no display variables the program reports that no dialog can be shown and
    // writes no check-box state, but still removes HotkeyHook.
    scripted = false;
    registry(registryText(1));
    Result r = runToEnd({}, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("no dialog can be shown"), std::string::npos) << r.errors;
    EXPECT_EQ(registry().find("Dont Show Warning"), std::string::npos);
    EXPECT_EQ(registry().find("HotkeyHook"), std::string::npos);

    // The unsupported-system message goes to stderr, prefixed with its title.
    machine("platform nt\n");
    Result box = runToEnd({}, false);
    EXPECT_EQ(box.status, 0);
    EXPECT_NE(box.errors.find("VXDETECT: This version of the operating system"), std::string::npos)
        << box.errors;
}

} // namespace
