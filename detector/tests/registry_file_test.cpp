/*
 * Exercises RegistryDocument, which parses a registry export into keys and typed values, answers
 * lookups, applies edits and writes the text back. Parsing accepts REGEDIT4 exports and version 5
 * exports in UTF-16 with a byte-order mark, and throws RegistryFormatError with a message that
 * begins with the failing line. Lookups of keys and value names ignore case. Serializing an
 * unchanged document gives back the input bytes, and the edits tested here change only the lines
 * of the values or keys they touch.
 */
#include "detector/registry_file.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

const std::string kRun = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The sample covers a comment line, escaped backslashes and quotes, spaces around '=', the default
// value '@', dword data, hex data continued onto a second line by a trailing backslash, hex(7),
// and a key under HKEY_CURRENT_USER.
const std::string kSample =
    "REGEDIT4\r\n"
    "\r\n"
    "; a machine set up by hand\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
    "\"HotkeyHook\"=\"C:\\\\VX\\\\hotkey.exe\"\r\n"
    "\"Quoted \\\"name\\\"\"  =  \"say \\\"hi\\\"\"\r\n"
    "@=\"default\"\r\n"
    "\"Count\"=dword:0000002a\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  03,ff\r\n"
    "\"Multi\"=hex(7):61,00,62,00,00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetect]\r\n"
    "\"Dont Show Warning\"=\"1\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
    "\"x\"=\"y\"\r\n";

TEST(RegistryFile, ReadsValuesAsAnAnsiQueryReturnsThem) {
    RegistryDocument doc = RegistryDocument::parse(kSample);
    struct Row {
        const char* name;
        std::uint32_t type;
        std::string data;
    };
    // Types are the registry numbers 1 string, 3 binary, 4 dword and 7 multi-string. String data
    // keeps its NUL terminator and has its escapes removed, dword data is four little-endian
    // bytes, and hex bytes are joined across the continuation. The empty name finds the '@' value,
    // and a lower-case name still finds HotkeyHook.
    const Row rows[] = {
        {"HotkeyHook", 1, std::string("C:\\VX\\hotkey.exe\0", 17)},
        {"hotkeyhook", 1, std::string("C:\\VX\\hotkey.exe\0", 17)},
        {"Quoted \"name\"", 1, std::string("say \"hi\"\0", 9)},
        {"", 1, std::string("default\0", 8)},
        {"Count", 4, std::string("\x2a\0\0\0", 4)},
        {"Blob", 3, "\x01\x02\x03\xff"},
        {"Multi", 7, std::string("a\0b\0\0", 5)},
    };
    for (const Row& row : rows) {
        const RegistryValue* value = doc.findValue(kRun, row.name);
        ASSERT_NE(value, nullptr) << row.name;
        EXPECT_EQ(value->type, row.type) << row.name;
        EXPECT_EQ(value->data, row.data) << row.name;
    }
    EXPECT_EQ(doc.findValue(kRun, "Missing"), nullptr);
    // A key exists when it is an ancestor of some section even without a section of its own; a
    // partial last component does not match, and Other exists only under HKEY_CURRENT_USER.
    EXPECT_TRUE(doc.keyExists("hkey_local_machine\\software\\MICROSOFT"));
    EXPECT_TRUE(doc.keyExists("HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetect"));
    EXPECT_FALSE(doc.keyExists("HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetec"));
    EXPECT_FALSE(doc.keyExists("HKEY_LOCAL_MACHINE\\Software\\Other"));
}

TEST(RegistryFile, UnchangedDocumentIsWrittenBackByteForByte) {
    // Line endings, comments, blank lines, spacing around '=' and a UTF-8 byte-order mark all
    // survive a parse and serialize with no edits.
    EXPECT_EQ(RegistryDocument::parse(kSample).serialize(), kSample);
    std::string lf = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"1\"\n";
    EXPECT_EQ(RegistryDocument::parse(lf).serialize(), lf);
    std::string bom = "\xEF\xBB\xBFREGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n";
    EXPECT_EQ(RegistryDocument::parse(bom).serialize(), bom);
}

TEST(RegistryFile, ChangesTouchOnlyTheirLines) {
    RegistryDocument doc = RegistryDocument::parse(kSample);
    const std::string tool = "HKEY_LOCAL_MACHINE\\Software\\Morvane Tech\\Vexlumen\\VXDetect";
    // The lower-case name finds the existing value, whose line keeps its original spelling;
    // setting the same data again returns false because nothing changes.
    EXPECT_TRUE(doc.setValue(tool, {"dont show warning", 1, std::string("0\0", 2)}));
    EXPECT_FALSE(doc.setValue(tool, {"Dont Show Warning", 1, std::string("0\0", 2)}));
    // A new value goes straight after the last value of its key, before the blank line that ends
    // the section.
    EXPECT_TRUE(doc.setValue(tool, {"Warn VX2.0", 1, std::string("1\0", 2)}));
    EXPECT_TRUE(doc.deleteValue(kRun, "HOTKEYHOOK"));
    EXPECT_FALSE(doc.deleteValue(kRun, "HotkeyHook"));
    // A missing key is appended as a new section after a blank line. Data holding CR LF cannot go
    // in a quoted string, so it is written as hex(1) bytes and reads back unchanged.
    EXPECT_TRUE(
        doc.setValue("HKEY_LOCAL_MACHINE\\New\\Key", {"Line", 1, std::string("a\r\nb\0", 5)}));
    std::string expected = kSample;
    // 35 characters is the whole HotkeyHook line with its CRLF; 23 is the Dont Show Warning line
    // without its CRLF, which then ends the inserted value line.
    expected.replace(expected.find("\"HotkeyHook\""), 35, "");
    expected.replace(expected.find("\"Dont Show Warning\"=\"1\""), 23,
                     "\"Dont Show Warning\"=\"0\"\r\n\"Warn VX2.0\"=\"1\"");
    expected += "\r\n[HKEY_LOCAL_MACHINE\\New\\Key]\r\n\"Line\"=hex(1):61,0d,0a,62,00\r\n";
    EXPECT_EQ(doc.serialize(), expected);

    RegistryDocument again = RegistryDocument::parse(doc.serialize());
    EXPECT_EQ(again.findValue("HKEY_LOCAL_MACHINE\\New\\Key", "Line")->data,
              std::string("a\r\nb\0", 5));
}

TEST(RegistryFile, DeletingAKeyTakesItsSubkeysButNotItsNamesakes) {
    RegistryDocument doc = RegistryDocument::parse("REGEDIT4\n"
                                                   "[HKEY_LOCAL_MACHINE\\L\\Vexlumen 2.0]\n"
                                                   "[HKEY_LOCAL_MACHINE\\L\\Vexlumen 2.0\\Sub]\n"
                                                   "[HKEY_LOCAL_MACHINE\\L\\Vexlumen 2.0x]\n");
    // The tree delete ignores case and takes the nested Sub section but not the sibling whose name
    // only begins the same way; a second delete finds nothing. L still exists through that
    // sibling, so createKey reports that nothing was created.
    EXPECT_TRUE(doc.deleteKeyTree("HKEY_LOCAL_MACHINE\\L\\vexlumen 2.0"));
    EXPECT_FALSE(doc.deleteKeyTree("HKEY_LOCAL_MACHINE\\L\\vexlumen 2.0"));
    EXPECT_EQ(doc.serialize(), "REGEDIT4\n[HKEY_LOCAL_MACHINE\\L\\Vexlumen 2.0x]\n");
    EXPECT_TRUE(doc.keyExists("HKEY_LOCAL_MACHINE\\L"));
    EXPECT_FALSE(doc.createKey("HKEY_LOCAL_MACHINE\\L"));
}

TEST(RegistryFile, Version5InUtf16) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_LOCAL_MACHINE\\T]\r\n\"S\"=\"caf\xC3\xA9\"\r\n"
                       "\"E\"=hex(2):25,00,41,00,25,00,00,00\r\n";
    // Builds the UTF-16LE file by hand: the byte-order mark, then each ASCII byte followed by a
    // zero byte, with é written as the single unit E9 00.
    std::string utf16 = "\xFF\xFE";
    for (unsigned char c : std::string("Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[HKEY_LOCAL_MACHINE\\T]\r\n\"S\"=\"caf")) {
        utf16 += static_cast<char>(c);
        utf16 += '\0';
    }
    utf16 += std::string("\xE9\0", 2);
    for (unsigned char c : std::string("\"\r\n\"E\"=hex(2):25,00,41,00,25,00,00,00\r\n")) {
        utf16 += static_cast<char>(c);
        utf16 += '\0';
    }
    RegistryDocument doc = RegistryDocument::parse(utf16);
    // Version-5 string data comes back as UTF-8 with a NUL, and hex(2) data, which this format
    // stores in UTF-16, comes back as the narrow bytes %A% plus a NUL.
    EXPECT_EQ(doc.findValue("HKEY_LOCAL_MACHINE\\T", "S")->data, std::string("caf\xC3\xA9\0", 6));
    EXPECT_EQ(doc.findValue("HKEY_LOCAL_MACHINE\\T", "E")->data, std::string("%A%\0", 4));
    // Unchanged, the document serializes to the exact UTF-16 input; after an edit it keeps the
    // byte-order mark, and a value containing LF still round-trips.
    EXPECT_EQ(doc.serialize(), utf16);
    doc.setValue("HKEY_LOCAL_MACHINE\\T", {"N", 1, std::string("x\ny\0", 4)});
    std::string written = doc.serialize();
    EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(RegistryDocument::parse(written).findValue("HKEY_LOCAL_MACHINE\\T", "N")->data,
              std::string("x\ny\0", 4));
}

// Value types are 32-bit unsigned and written in hex, as the format has them.
TEST(RegistryFile, ValueTypesAreThirtyTwoBitUnsignedHex) {
    // The type inside hex(...) is read as hexadecimal, so b is 11; nine digits exceed 32 bits and
    // the parse throws.
    const std::string key = "HKEY_LOCAL_MACHINE\\T";
    RegistryDocument doc = RegistryDocument::parse("REGEDIT4\n[HKEY_LOCAL_MACHINE\\T]\n"
                                                   "\"a\"=hex(0):\n"
                                                   "\"b\"=hex(b):01\n"
                                                   "\"c\"=hex(08000000):02\n"
                                                   "\"d\"=hex(FFFFFFFF):03\n");
    const std::pair<const char*, std::uint32_t> read[] = {
        {"a", 0u}, {"b", 11u}, {"c", 0x08000000u}, {"d", 0xFFFFFFFFu}};
    for (const auto& [name, type] : read) {
        ASSERT_NE(doc.findValue(key, name), nullptr) << name;
        EXPECT_EQ(doc.findValue(key, name)->type, type) << name;
    }
    EXPECT_THROW(RegistryDocument::parse("REGEDIT4\n[HKEY_LOCAL_MACHINE\\T]\n\"e\"=hex(100000000):00\n"),
                 RegistryFormatError);

    // Each type, including those with the top bit set, must be written so that a reparse gives it
    // back; each pass edits its own copy of doc.
    for (std::uint32_t type : {10u, 11u, 0x80000000u, 0xFFFFFFFFu}) {
        RegistryDocument changed = doc;
        ASSERT_TRUE(changed.setValue(key, {"n", type, "\x01"}));
        const std::string text = changed.serialize();
        const RegistryDocument reread = RegistryDocument::parse(text);
        const RegistryValue* again = reread.findValue(key, "n");
        ASSERT_NE(again, nullptr) << text;
        EXPECT_EQ(again->type, type) << text;
        EXPECT_EQ(again->data, "\x01") << text;
    }
}

TEST(RegistryFile, MalformedFilesNameTheLine) {
    struct Row {
        const char* name;
        std::string text;
        const char* line;
    };
    const Row rows[] = {
        {"empty", "", "line 1:"},
        {"no header", "[HKEY_LOCAL_MACHINE\\A]\n", "line 1:"},
        {"wrong header", "REGEDIT5\n", "line 1:"},
        {"value before key", "REGEDIT4\n\"a\"=\"b\"\n", "line 2:"},
        {"unterminated key", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", "line 2:"},
        {"unknown root", "REGEDIT4\n[HKLM\\A]\n", "line 2:"},
        {"empty key name", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n", "line 2:"},
        {"key deletion", "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\A]\n", "line 2:"},
        {"value deletion", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=-\n", "line 3:"},
        {"truncated string", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"abc", "line 3:"},
        {"truncated name", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v", "line 3:"},
        {"no equals", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\" \"w\"\n", "line 3:"},
        {"no data", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\n", "line 3:"},
        {"junk after string", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"a\"b\n", "line 3:"},
        {"bad dword", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:xyz\n", "line 3:"},
        {"long dword", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:123456789\n", "line 3:"},
        {"bad hex", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:1,zz\n", "line 3:"},
        {"hex trailing comma", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:01,\n", "line 3:"},
        {"truncated continuation", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:01,\\\n",
         "line 3:"},
        {"bad hex type", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex(q):01\n", "line 3:"},
        {"unknown data", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=qword:1\n", "line 3:"},
        {"stray text", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\nhello\n", "line 3:"},
        {"nul byte", std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\0\n", 34), "line 3:"},
        {"big-endian", "\xFE\xFF\0R", "line 1:"},
    };
    // A row that parses without throwing is reported as accepted; rfind at position 0 tests that
    // the message starts with the expected line.
    for (const Row& row : rows) {
        try {
            RegistryDocument::parse(row.text);
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const RegistryFormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(row.line, 0), 0u) << row.name << ": " << e.what();
        }
    }
}

} // namespace
} // namespace vx
