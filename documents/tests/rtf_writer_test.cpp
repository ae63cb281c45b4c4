/*
 * These tests build documents in memory, write them with writeRtf, check the markup text and read
 * it back with readRtf, expecting the original or its normalised form. everyFeature supplies one
 * document with every alignment, indents, each font family, foreground and background colours,
 * escaped and non-ASCII characters and empty paragraphs; the first two tests share it. The last
 * test covers fromPlainText, plainText and looksLikeRtf.
 */
#include "documents/rich_text.h"
#include "documents/tests/rich_text_describe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace curve::rtf {
namespace {

using test::describe;

Run run(std::string text, CharFormat format = {}) {
    return Run{std::move(text), std::move(format)};
}

CharFormat bold() {
    CharFormat f;
    f.bold = true;
    return f;
}

// A document that uses every feature of the model at least once.
RichDocument everyFeature() {
    CharFormat report;
    report.fontName = "Courier New";
    report.family = FontFamily::Modern;
    report.sizeHalfPoints = 20;
    CharFormat fancy;
    fancy.italic = fancy.underline = fancy.strike = true;
    // Braces, a semicolon, a backslash and a non-ASCII letter in a font name exercise escaping
    // inside the font table.
    fancy.fontName = "Times {New} Roman; \\ caf\u00e9";
    fancy.family = FontFamily::Roman;
    fancy.colour = Colour{255, 0, 0};
    fancy.background = Colour{0, 128, 255};
    CharFormat nameless;
    // A family with no font name, plus an explicit black, checks that unnamed faces and colour
    // black both survive writing.
    nameless.family = FontFamily::Swiss;
    nameless.colour = Colour{0, 0, 0};
    CharFormat family[4];
    const FontFamily families[] = {FontFamily::Script, FontFamily::Decor, FontFamily::Tech,
                                   FontFamily::Nil};
    for (int i = 0; i < 4; ++i) {
        family[i].fontName = "F" + std::to_string(i);
        family[i].family = families[i];
        family[i].background = Colour{0, 0, 0};
    }

    RichDocument d;
    Paragraph title;
    title.alignment = Alignment::Centre;
    title.runs = {run("VERTICAL CURVE", bold())};
    Paragraph columns;
    // Report text carries a line break, a tab, braces and a backslash, all of which need control
    // words or escapes.
    columns.runs = {run("  CH    RL\n 0.00\t100.000 {x} \\", report)};
    Paragraph indented;
    indented.alignment = Alignment::Justify;
    indented.leftIndentTwips = 720;
    indented.rightIndentTwips = 360;
    indented.firstIndentTwips = -360;
    // These characters come from Latin-1, Windows-1252 (€), Latin Extended, Cyrillic and Hangul,
    // plus one outside the BMP that needs a surrogate pair.
    indented.runs = {run("caf\u00e9 \u20ac \u0105 \u041c \uac00 \U0001F600 "), run("fancy", fancy),
                     run(" plain? "), run("nameless", nameless)};
    Paragraph right;
    right.alignment = Alignment::Right;
    right.runs = {run("a", family[0]), run("b", family[1]), run("c", family[2]),
                  run("d", family[3])};
    // Two empty paragraphs, one at the end, check that empty paragraphs are neither dropped nor
    // merged.
    d.paragraphs = {title, columns, Paragraph{}, indented, right, Paragraph{}};
    return d;
}

TEST(RtfWriter, EveryFeatureReadsBackEqual) {
    const RichDocument d = everyFeature();
    const std::string markup = writeRtf(d);
    EXPECT_EQ(describe(readRtf(markup)), describe(d));
    // Full equality also covers fields that describe omits.
    EXPECT_TRUE(readRtf(markup) == d);
    EXPECT_TRUE(looksLikeRtf(markup));
    // Every written byte is below 0x80, so all non-ASCII text must leave as escapes.
    EXPECT_TRUE(std::all_of(markup.begin(), markup.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    })) << markup;
    EXPECT_TRUE(markup.starts_with("{\\rtf1\\ansi\\ansicpg1252")) << markup;
    EXPECT_NE(markup.find("{\\fonttbl"), std::string::npos);
    EXPECT_NE(markup.find("{\\colortbl;"), std::string::npos);
    EXPECT_NE(markup.find("\\fmodern\\fprq1\\fcharset0 Courier New;"), std::string::npos) << markup;
    // One "\par" plus newline is counted per paragraph, empty ones included, so six are expected
    // here.
    std::size_t pars = 0;
    for (std::size_t at = markup.find("\\par\n"); at != std::string::npos;
         at = markup.find("\\par\n", at + 1))
        ++pars;
    EXPECT_EQ(pars, d.paragraphs.size());
}

// Word processors read the page from the markup, and text without a face of
// its own names no font: an unnamed font table entry arrives under a made-up
// name there.
TEST(RtfWriter, ThePageTravelsAndNoFontIsLeftUnnamed) {
    RichDocument d = everyFeature();
    PageFormat page;
    page.paperWidthTwips = 16838;
    page.paperHeightTwips = 11906;
    page.marginLeftTwips = page.marginRightTwips = 567;
    page.marginTopTwips = 283;
    page.marginBottomTwips = 0;
    page.landscape = true;
    d.page = page;
    const std::string markup = writeRtf(d);
    EXPECT_NE(markup.find("\\paperw16838\\paperh11906\\margl567\\margr567\\margt283\\margb0"
                          "\\landscape"),
              std::string::npos)
        << markup;
    EXPECT_TRUE(readRtf(markup) == d);
    // The written markup contains no \deff word and no group opening with \f0.
    EXPECT_EQ(markup.find("\\deff"), std::string::npos) << markup;
    EXPECT_EQ(markup.find("{\\f0"), std::string::npos) << markup;
    // Without a page, none is written and none is read.
    d.page.reset();
    EXPECT_EQ(writeRtf(d).find("\\paperw"), std::string::npos);
    // The page is written only when the document has one, and it reads back as absent.
    EXPECT_FALSE(readRtf(writeRtf(d)).page);
}

TEST(RtfWriter, CharactersBeyondAsciiAreEscaped) {
    struct Case {
        std::string text, markup;
    };
    const Case cases[] = {
        {"\u00e9", "\\'e9"},
        {"\u20ac", "\\'80"},
        {"\u03a9", "\\u937?"},
        {"\uac00", "\\u-21504?"},
        {"\uffff", "\\u-1?"},
        {"\U0001F600", "\\u-10179?\\u-8704?"},
        {"{}\\", "\\{\\}\\\\"},
        {"a\tb\nc", "a\\tab b\\line c"},
        {"bad\xff\xc3", "bad\\u-3?\\u-3?"},
        {"\x01\x7f", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichDocument d;
        d.paragraphs.push_back(Paragraph{});
        d.paragraphs[0].runs = {run(c.text)};
        const std::string markup = writeRtf(d);
        EXPECT_NE(markup.find("\\pard " + c.markup + "\\par\n"), std::string::npos) << markup;
        // The comparison is with the normalised form because dropped controls and replaced bytes
        // change the text.
        EXPECT_TRUE(readRtf(markup) == normalised(d));
    }
}

TEST(RtfWriter, NormalisedFormIsWhatReadsBack) {
    CharFormat odd;
    odd.sizeHalfPoints = -4;
    odd.fontName = "  Arial\t ";
    RichDocument d;
    d.paragraphs.resize(1);
    // Indents at the int limits survive, while the negative size is dropped and the font name is
    // trimmed. The empty run disappears, the two bold runs merge and the \r is removed.
    d.paragraphs[0].leftIndentTwips = INT_MIN;
    d.paragraphs[0].rightIndentTwips = INT_MAX;
    d.paragraphs[0].runs = {run("a", bold()), run(""), run("b", bold()), run("c\r", odd)};
    const RichDocument n = normalised(d);
    EXPECT_EQ(describe(n), "[li-2147483648 ri2147483647]{b:ab}{f=Arial/nil:c}");
    EXPECT_TRUE(readRtf(writeRtf(d)) == n);
    EXPECT_EQ(describe(readRtf(writeRtf(RichDocument{}))), "");
    // An empty document reads back as one empty paragraph rather than none.
    EXPECT_EQ(readRtf(writeRtf(RichDocument{})).paragraphs.size(), 1u);
}

TEST(RichText, PlainTextInAndOut) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // CR, LF and CR LF each end a line, and a final line end adds no empty paragraph. Input that
    // is not valid UTF-8 is read as Windows-1252, a byte order mark is dropped and controls are
    // removed.
    const Case cases[] = {
        {"empty", "", ""},
        {"CR LF lines", "a\r\nb\r\n", "a|b"},
        {"CR, LF and CR LF", "a\rb\nc\r\nd", "a|b|c|d"},
        {"empty lines kept", "a\r\n\r\nb\r\n\r\n", "a||b|"},
        {"quotes and tabs kept", "\"OUTPUT\"\t1", "\"OUTPUT\"\t1"},
        {"UTF-8", "caf\u00e9", "caf\u00e9"},
        {"Windows-1252 when not UTF-8", "caf\xe9 \x80", "caf\u00e9 \u20ac"},
        {"byte order mark dropped", "\xEF\xBB\xBFx", "x"},
        {"controls dropped", std::string("a\0b\x0c", 4), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RichDocument d = fromPlainText(c.text);
        EXPECT_EQ(describe(d), c.expected);
        EXPECT_TRUE(normalised(d) == d);
    }
    // plainText writes both paragraph ends and line breaks as \n.
    EXPECT_EQ(readRtf(R"({\rtf1 a\tab b\line c\par d\par})").plainText(), "a\tb\nc\nd");
    EXPECT_TRUE(looksLikeRtf("{\\rtf1}"));
    // looksLikeRtf needs the markup opening at offset zero, so a leading blank or a truncated
    // "{\rt" is refused.
    EXPECT_FALSE(looksLikeRtf(" {\\rtf1}"));
    EXPECT_FALSE(looksLikeRtf("\"OUTPUT\""));
    EXPECT_FALSE(looksLikeRtf("{\\rt"));
}

} // namespace
} // namespace curve::rtf
