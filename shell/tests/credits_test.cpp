/*
 * Tests the credits parser and loader against the shipped file, key overrides of the built-in
 * text, malformed lines and bytes, and files that cannot be used. The expected values come from
 * builtInCredits(), so the tests hold whatever the built-in text is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/credits.h"

namespace curve {
namespace {

TEST(Credits, ShippedFileIsWellFormedAndSaysWhatTheProgramBuildsIn) {
    // A typo in the shipped file would silently fall back to the built-in text.
    std::ifstream in(SHIPPED_CREDITS_FILE, std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The shipped file must give exactly the built-in credits, so changing one without the other
    // fails here.
    EXPECT_EQ(parseCredits(text), builtInCredits());
}

TEST(Credits, KeysOverrideTheBuiltInTextAndTheRestStays) {
    const Credits c = parseCredits("# ours\r\n"
                                   "\n"
                                   "  maintainers =  Track Design Office  \r\n"
                                   "contact2.name = Standards desk\n"
                                   "contact2.email = desk@example.org\n"
                                   "acknowledgement = First.\\nSecond \\\\ end");
    EXPECT_EQ(c.maintainers, "Track Design Office");
    // contact2 keys land in contacts[1], so contact numbers in keys count from 1.
    EXPECT_EQ(c.contacts[1].name, "Standards desk");
    EXPECT_EQ(c.contacts[1].detail, "");
    EXPECT_EQ(c.contacts[1].email, "desk@example.org");
    EXPECT_EQ(c.acknowledgement, "First.\nSecond \\ end");
    // Keys the text does not name keep their built-in values.
    EXPECT_EQ(c.licence, builtInCredits().licence);
    EXPECT_EQ(c.contacts[0], builtInCredits().contacts[0]);
}

TEST(Credits, MalformedLinesAreRejectedWithTheirLineNumber) {
    const char* const bad[] = {
        "licence = a\nno equals sign",
        "licence = a\ncolour = red",
        "licence = a\nlicence = b",
        "licence = a\ncontact4.name = x",
        "licence = a\ncontact1.phone = 1",
        "licence = a\ncontact = ends in \\",
        "licence = a\ncontact = \\t is no escape",
        "licence = a\n = value",
        "licence = a\ncontact = tab\tinside",
    };
    for (const char* text : bad) {
        try {
            parseCredits(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const CreditsError& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(parseCredits("licence = caf\xC3"), CreditsError);       // cut UTF-8
    EXPECT_THROW(parseCredits("licence = \xC0\xAF"), CreditsError);      // overlong
    EXPECT_NO_THROW(parseCredits("licence = caf\xC3\xA9 \xE2\x82\xAC")); // é €
}

TEST(Credits, LoadFallsBackToBuiltInForMissingMalformedOrHugeFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "curve-credits-test";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    EXPECT_EQ(loadCredits(dir / "absent.conf"), builtInCredits());
    EXPECT_EQ(loadCredits(write("bad.conf", "maintainers = Us\nnonsense\n")), builtInCredits());
    // A file of 70003 bytes, all of it one comment line, still falls back, so size alone decides
    // here.
    EXPECT_EQ(loadCredits(write("huge.conf", "# " + std::string(70000, 'x') + "\n")),
              builtInCredits());
    // A folder path is also handled without an exception.
    EXPECT_EQ(loadCredits(dir), builtInCredits()); // a folder, not a file
    EXPECT_EQ(loadCredits(write("ours.conf", "maintainers = Us\n")).maintainers, "Us");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace curve
