// The report window's stored geometry, captions, file loading and the help
// viewer's key words.
#include <gtest/gtest.h>

#include "documents/report_window.h"

using namespace curve::report;

// Each row checks the exact text and also that reading that text back gives the identical float.
// -0.0f prints as "0", and 123456792 prints as plain digits with no exponent.
TEST(SingleText, IsTheShortestDecimalTextThatReadsBackToTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } rows[] = {
        {1000.0f, "1000"},
        {6500.0f, "6500"},
        {1066.6666f, "1066.6666"},
        {-15.0f, "-15"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {123456792.0f, "123456792"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(singleText(row.value), row.text) << row.text;
        // The fallback here is -1.0f, which no row expects, so a failed parse would show up as a
        // mismatch rather than pass unseen.
        EXPECT_EQ(readSingle(singleText(row.value), -1.0f), row.value) << row.text;
    }
}

TEST(ReadSingle, GoesThroughSinglePrecisionAndFallsBackOnWhatIsNoNumber) {
    EXPECT_EQ(readSingle("1000", 0.0f), 1000.0f);
    EXPECT_EQ(readSingle(" 1234.5678 ", 0.0f), 1234.5678f);
    // A double-precision text lands on the nearest float.
    EXPECT_EQ(readSingle("0.1", 0.0f), 0.1f);
    // 16777217 is 2^24 + 1, which a float cannot hold, so the result is the float 16777216.
    EXPECT_EQ(readSingle("16777217", 0.0f), 16777216.0f);
    // Every entry falls back: empty or blank text, letters, a number followed by other words,
    // values beyond float range of either sign, and nan and inf.
    for (const char* bad : {"", " ", "abc", "12 twips", "1e40", "-1e40", "nan", "inf"})
        EXPECT_EQ(readSingle(bad, 6500.0f), 6500.0f) << bad;
}

TEST(Twips, BecomePixelsAt1440PerLogicalInch) {
    // Pixels are twips * dpi / 1440, rounded to the nearest: 1000 * 96 / 1440 = 66.67 gives 67.
    EXPECT_EQ(twipsToPixels(1000, 96), 67);  // 66.67
    EXPECT_EQ(twipsToPixels(6500, 96), 433); // 433.33
    EXPECT_EQ(twipsToPixels(100, 96), 7);    // 6.67
    EXPECT_EQ(twipsToPixels(1000, 192), 133);
    // Negative positions convert too: -1500 * 96 / 1440 is exactly -100.
    EXPECT_EQ(twipsToPixels(-1500, 96), -100);
    // A value far beyond any screen is clamped to 1 << 24 (16777216) pixels instead of overflowing
    // an int.
    EXPECT_EQ(twipsToPixels(1e30, 96), 1 << 24);
    // The reverse is not rounded to the old twips: 67 * 1440 / 96 = 1005, not 1000, and 433 * 1440
    // / 144 = 4330.
    EXPECT_EQ(pixelsToTwips(67, 96), 1005.0f);
    EXPECT_EQ(pixelsToTwips(433, 144), 4330.0f);
    // A stored position survives a close and reopen at the same resolution.
    for (int px : {0, 1, 67, 433, 1279, -20})
        EXPECT_EQ(twipsToPixels(pixelsToTwips(px, 96), 96), px) << px;
}

// A caption needs a file name only when it starts with "Document" exactly. "Document7" and
// "Documents/..." count; a lowercase d, a leading blank, a path before it or a shorter "Docum" do
// not. Numbers go past 32767 without a cap.
TEST(Captions, DocumentsAreNumberedAndSaveAsksOnlyForDocumentNames) {
    EXPECT_EQ(documentCaption(1), "Document 1");
    EXPECT_EQ(documentCaption(32768), "Document 32768");
    for (const char* caption : {"Document 1", "Document", "Documents/report.rtf", "Document7"})
        EXPECT_TRUE(needsFileName(caption)) << caption;
    for (const char* caption :
         {"OUTPUT", "document 1", " Document 1", "/home/x/Document 1", "Docum", ""})
        EXPECT_FALSE(needsFileName(caption)) << caption;
}

TEST(DocumentFromBytes, ShowsAReportUnchangedInTheFixedPitchFace) {
    // The leading CR LF gives an empty first line. The search below expects each CR LF to become a
    // single \n and the quotes to stay as they are.
    const curve::rtf::RichDocument document =
        documentFromBytes("\r\n\"   S.NO    CHAINAGE\"\r\n\"    1     970.0\"\r\n");
    const std::string text = document.plainText();
    EXPECT_NE(text.find("\"   S.NO    CHAINAGE\"\n\"    1     970.0\""), std::string::npos) << text;
    for (const auto& paragraph : document.paragraphs)
        for (const auto& run : paragraph.runs)
            EXPECT_EQ(run.format, reportTextFormat());
    EXPECT_EQ(reportTextFormat().family, curve::rtf::FontFamily::Modern);
}

TEST(DocumentFromBytes, ReadsRichTextWithItsFormatting) {
    const curve::rtf::RichDocument document = documentFromBytes(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 plain \\b bold\\b0\\par}");
    ASSERT_FALSE(document.paragraphs.empty());
    bool sawBold = false;
    for (const auto& run : document.paragraphs.front().runs)
        sawBold = sawBold || (run.format.bold && run.text == "bold");
    EXPECT_TRUE(sawBold);
    // Markup that does not begin the file is text.
    EXPECT_NE(documentFromBytes(" {\\rtf1 x}").plainText().find("{\\rtf1 x}"), std::string::npos);
}

TEST(KeyWords, EveryFieldIsOneEntryInFileOrder) {
    // Entries are split on line ends and on commas outside quotes, with surrounding blanks
    // trimmed. A quoted field keeps its comma and loses its quotes.
    EXPECT_EQ(
        readKeyWords("Cant\r\nCant deficiency\r\nrca, rcd\r\n\"Curve, compound\"\r\n"),
        (std::vector<std::string>{"Cant", "Cant deficiency", "rca", "rcd", "Curve, compound"}));
    EXPECT_TRUE(readKeyWords("").empty());
    EXPECT_TRUE(readKeyWords("\r\n  \r\n").empty());
    // A bare LF also separates lines, and blanks around a word are trimmed.
    EXPECT_EQ(readKeyWords("  gauge  \nversine"), (std::vector<std::string>{"gauge", "versine"}));
}

TEST(FileMessages, NameTheFileAndTheReason) {
    // Both messages quote the path and append the reason with a full stop. The save message adds
    // that an existing file is left untouched.
    EXPECT_EQ(readFailedMessage("/tmp/OUTPUT", "No such file or directory"),
              "The file \"/tmp/OUTPUT\" could not be read: No such file or directory.");
    EXPECT_EQ(saveFailedMessage("/ro/x.rtf", "Permission denied"),
              "The file \"/ro/x.rtf\" could not be saved: Permission denied. An older file of "
              "that name is left as it was.");
}

// A report's widest line decides orientation and size on paper: its own size
// when it fits, else landscape when that helps, and the largest size at which
// it fits, never below 7 pt.
TEST(PageFit, TurnsAndShrinksReportTextOnlyAsFarAsItsWidestLineNeeds) {
    const curve::rtf::PageFormat a4 = defaultPage(); // A4 upright, 10 mm margins
    curve::rtf::PageFormat letter = a4;
    letter.paperWidthTwips = 12240;
    letter.paperHeightTwips = 15840;
    // Turning A4 swaps width and height, so the paper becomes 16838 twips wide (checked at 133).
    curve::rtf::PageFormat a4Across = turned(a4, true);
    const struct {
        const char* name;
        std::size_t columns;
        curve::rtf::PageFormat page;
        PageFit fit;
    } rows[] = {
        {"short lines keep their size upright", 80, a4, {false, 20, true}},
        {"no text at all", 0, a4, {false, 20, true}},
        {"the transition table turns and shrinks", 181, a4, {true, 14, true}},
        {"a little wider than upright holds", 120, a4, {true, 20, true}},
        {"already across stays across", 100, a4Across, {true, 20, true}},
        {"letter across holds 181 columns only below 7 pt", 181, letter, {true, 14, false}},
        {"far too wide stays at 7 pt", 400, a4, {true, 14, false}},
    };
    for (const auto& row : rows) {
        // The base size is 20 half-points (10 pt) and the floor is 14 (7 pt). With 181 columns on
        // A4 the page turns and drops to 14. Letter across cannot hold 181 columns even at 14, so
        // the size stays at the floor and fits is false.
        const PageFit fit = fitColumns(row.columns, 20, row.page);
        EXPECT_EQ(fit.landscape, row.fit.landscape) << row.name;
        EXPECT_EQ(fit.sizeHalfPoints, row.fit.sizeHalfPoints) << row.name;
        EXPECT_EQ(fit.fits, row.fit.fits) << row.name;
    }
    EXPECT_EQ(a4Across.paperWidthTwips, 16838);
    // Turning back to upright restores the 11906-twip width.
    EXPECT_EQ(turned(a4Across, false).paperWidthTwips, 11906);
}

TEST(PageFit, SavedReportsCarryThePageAndOnlyReportTextIsResized) {
    using curve::rtf::RichDocument;
    // 179 eights inside two quotes make a 181-column line, the same width as the transition-table
    // row above, so the saved page is landscape A4 at 14 half-points.
    RichDocument report = documentFromBytes("\"" + std::string(179, '8') + "\"\r\n\"short\"\r\n");
    EXPECT_TRUE(isReportText(report));
    EXPECT_EQ(widestLine(report), 181u);
    const RichDocument saved = fittedToPage(report, defaultPage());
    ASSERT_TRUE(saved.page);
    EXPECT_TRUE(saved.page->landscape);
    EXPECT_EQ(saved.page->paperWidthTwips, 16838);
    for (const auto& paragraph : saved.paragraphs)
        for (const auto& run : paragraph.runs)
            EXPECT_EQ(run.format.sizeHalfPoints, 14);
    // Only the format changes; the characters of the report are identical.
    EXPECT_EQ(saved.plainText(), report.plainText());

    // Typed text wraps in a word processor as it does here: only the page is set.
    RichDocument typed = curve::rtf::fromPlainText(std::string(300, 'x'));
    // Unquoted typed text is not report text: the page is attached upright and the paragraphs are
    // left exactly as they were.
    EXPECT_FALSE(isReportText(typed));
    const RichDocument kept = fittedToPage(typed, defaultPage());
    ASSERT_TRUE(kept.page);
    EXPECT_FALSE(kept.page->landscape);
    EXPECT_EQ(kept.paragraphs, typed.paragraphs);
    // The 9 comes from "a\tb": the tab carries "a" out to the eighth column before "b".
    EXPECT_EQ(widestLine(curve::rtf::fromPlainText("a\tb\n\xC3\xA9t\xC3\xA9")), 9u);
}

// The key-word list is short text: a large file or one that is not text is
// refused before its words are used, with the reason.
TEST(KeyWordFile, LargeOrBinaryFilesAreRefused) {
    // Tabs, quotes and mixed CR LF and LF line ends are all ordinary text.
    EXPECT_FALSE(keyWordFileProblem(490, "Radius\r\nDegree of curve\r\n\tCant,\"Cant, excess\"\n"));
    // The byte limit is inclusive: a file of exactly kMaxKeyWordFileBytes is accepted.
    EXPECT_FALSE(keyWordFileProblem(kMaxKeyWordFileBytes, "Radius"));
    EXPECT_FALSE(keyWordFileProblem(5, "D\xE9vers")); // Latin-1 letters are text
    // 50 << 20 is 52428800, and the message states that size in bytes.
    const auto large = keyWordFileProblem(50u << 20, "");
    ASSERT_TRUE(large);
    EXPECT_NE(large->find("52428800 bytes"), std::string::npos) << *large;
    // The NUL sits at index 3 but is reported as byte 4, so positions count from one.
    const auto binary = keyWordFileProblem(6, std::string_view("Rad\0us", 6));
    ASSERT_TRUE(binary);
    EXPECT_NE(binary->find("not text"), std::string::npos) << *binary;
    EXPECT_NE(binary->find("byte 4"), std::string::npos) << *binary;
    EXPECT_EQ(keyWordFileMessage("/opt/curve/help2.txt", "it is not text"),
              "The key-word list \"/opt/curve/help2.txt\" is not shown: it is not text.");
}
