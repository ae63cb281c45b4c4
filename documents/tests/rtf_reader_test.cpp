#include "documents/rich_text.h"
#include "documents/tests/rich_text_describe.h"

#include <gtest/gtest.h>

#include <string>

namespace curve::rtf {
namespace {

using test::describe;

struct ReadCase {
    const char* name;
    std::string markup;
    std::string expected; // see rich_text_describe.h
};

// What a document read from any markup must satisfy: it is in the model's
// normal form, and writing it and reading it back gives it again.
void expectSoundDocument(const RichDocument& document) {
    // If readRtf left mergeable runs or out-of-range values in place, normalised would change the
    // description and this check would fail.
    EXPECT_EQ(describe(normalised(document)), describe(document));
    // This round trip ties the reader to the writer: markup written from any read document must
    // read back to the same description.
    EXPECT_EQ(describe(readRtf(writeRtf(document))), describe(document));
}

void runTable(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE above attaches the case name to every failure inside this loop iteration,
        // including those raised in expectSoundDocument.
        const RichDocument document = readRtf(c.markup);
        EXPECT_EQ(describe(document), c.expected);
        expectSoundDocument(document);
    }
}

TEST(RtfReader, ParagraphsBreaksAndCharacterFormats) {
    runTable({
        {"text", R"({\rtf1 Hello world})", "Hello world"},
        {"paragraphs", R"({\rtf1 a\par b\par})", "a|b"},
        {"last paragraph without par", R"({\rtf1 a\par b})", "a|b"},
        {"empty last paragraph", R"({\rtf1 a\par\par})", "a|"},
        {"empty document", R"({\rtf1 })", ""},
        {"no markup at all", "", ""},
        {"line, tab, raw tab", "{\\rtf1 a\\line b\\tab c\td}", "a\nb\tc\td"},
        {"raw line ends ignored", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"backslash newline is a paragraph", "{\\rtf1 a\\\nb}", "a|b"},
        {"group scope", R"({\rtf1 x{\b bold}y})", "x{b:bold}y"},
        {"toggles",
         R"({\rtf1 \b a\b0 b\i c\i0\ul d\ulnone e\ul f\ul0 g\uldb h\ulw0 i\strike j\strike0 k})",
         "{b:a}b{i:c}{ul:d}e{ul:f}g{ul:h}i{strike:j}k"},
        {"size", R"({\rtf1 \fs20 small\fs48 big})", "{fs20:small}{fs48:big}"},
        {"plain resets characters", R"({\rtf1 \b\i\fs30 x\plain y})", "{b i fs30:x}y"},
        {"equal neighbours merge", R"({\rtf1 {\b a}{\b b}\b c})", "{b:abc}"},
        {"delimiting space only once", R"({\rtf1 \b  two})", "{b: two}"},
        {"hidden text", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
        {"text after the document", R"({\rtf1 a}b)", "a"},
        {"byte order mark", "\xEF\xBB\xBF{\\rtf1 a}b", "a"},
        {"page and section breaks", R"({\rtf1 a\page b\par\sect c})", "a|b|c"},
    });
}

// Colour index 0 after a leading ";" means automatic, and an undefined index such as \cf7 clears
// the colour. \highlight, \cb and \chcbpat all set the background. Components are clamped to
// 0..255, and a missing one is 0. \deff applies its font before any \f and after \plain, and an
// undefined \f9 leaves the run without a font.
TEST(RtfReader, FontsAndColours) {
    runTable({
        {"font table",
         R"({\rtf1{\fonttbl{\f0\froman Times New Roman;}{\f1\fmodern\fcharset0 Courier New;}})"
         R"(\f1 mono\f0 serif})",
         "{f=Courier New/modern:mono}{f=Times New Roman/roman:serif}"},
        {"every family",
         R"({\rtf1{\fonttbl{\f1\fswiss A;}{\f2\fscript B;}{\f3\fdecor C;}{\f4\ftech D;}{\f5\fnil E;}})"
         R"(\f1 a\f2 b\f3 c\f4 d\f5 e})",
         "{f=A/swiss:a}{f=B/script:b}{f=C/decor:c}{f=D/tech:d}{f=E/nil:e}"},
        {"default font",
         R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times;}}a\f1 b\plain c})",
         "{f=Arial/swiss:a}{f=Times/roman:b}{f=Arial/swiss:c}"},
        {"no default font", R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}a})", "a"},
        {"flat table, missing semicolon, alternates skipped",
         R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern{\*\panose 0203}Courier{\*\falt Mono}}\f1 x\f0 y\f9 z})",
         "{f=Courier/modern:x}{f=Helvetica/swiss:y}z"},
        {"colours",
         R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
         R"(\cf1 red\cf0 auto\highlight2 hi\highlight0 no\cb1 cb\cb0 x\chcbpat2 y\cf7 z})",
         "{cf=ff0000:red}auto{bg=0000ff:hi}no{bg=ff0000:cb}x{bg=0000ff:yz}"},
        {"explicit first colour", R"({\rtf1{\colortbl\red1\green2\blue3;}\cf0 a})",
         "{cf=010203:a}"},
        {"colour components clamped", R"({\rtf1{\colortbl;\red300\green-5;}\cf1 a})",
         "{cf=ff0000:a}"},
    });
}

// Paragraph properties last across \par until \pard or \ql resets them, and a group end restores
// the outer ones. A paragraph with no text still keeps its properties.
TEST(RtfReader, ParagraphFormats) {
    runTable({
        {"alignment", R"({\rtf1\qc c\par\qr r\par\qj j\par\ql l\par})", "[qc]c|[qr]r|[qj]j|l"},
        {"indents", R"({\rtf1\li720\ri360\fi-240 a\par\pard b\par})", "[li720 ri360 fi-240]a|b"},
        {"properties of an empty paragraph", R"({\rtf1\qc\par})", "[qc]"},
        {"group scope", R"({\rtf1{\qc a\par}b\par})", "[qc]a|b"},
    });
}

TEST(RtfReader, CharactersInCodePagesAndUnicode) {
    runTable({
        {"Windows-1252 by default", R"({\rtf1 caf\'e9 \'80 \'93q\'94})",
         "caf\u00e9 \u20ac \u201cq\u201d"},
        {"unassigned byte", R"({\rtf1 \'81})", "\ufffd"},
        {"raw 8-bit byte", "{\\rtf1 caf\xe9}", "caf\u00e9"},
        {"Windows-1250", R"({\rtf1\ansi\ansicpg1250 \'b9\'9c})", "\u0105\u015b"},
        {"Windows-1251", R"({\rtf1\ansi\ansicpg1251 \'cc\'e8\'f0})", "\u041c\u0438\u0440"},
        {"unknown code page falls back to 1252", R"({\rtf1\ansi\ansicpg932 \'e9})", "\u00e9"},
        {"font charset",
         R"({\rtf1{\fonttbl{\f0\fnil\fcharset204 Cyr;}{\f1\fnil\fcharset238 EE;}})"
         R"(\f0 \'e9\f1 \'b9})",
         "{f=Cyr/nil:\u0439}{f=EE/nil:\u0105}"},
        {"font name in its charset", R"({\rtf1{\fonttbl{\f0\fcharset204 \'c0\'e1;}}\f0 x})",
         "{f=\u0410\u0431/nil:x}"},
        {"unicode with fallback", R"({\rtf1 \u8364?\u233 e!})", "\u20ac\u00e9!"},
        {"negative unicode", R"({\rtf1 \u-21504?\u-3?})", "\uac00\ufffd"},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},
        {"lone surrogates", R"({\rtf1 \u-10179?x\u-8704?y})", "\ufffdx\ufffdy"},
        {"uc2 skips two", R"({\rtf1\uc2\u8364 ab c})", "\u20ac c"},
        {"uc0 skips none", R"({\rtf1\uc0\u233 x})", "\u00e9x"},
        {"skip counts an escape as one", R"({\rtf1 \u233\'e9 x})", "\u00e9 x"},
        {"skip ends at a group boundary", R"({\rtf1 {\u233}x})", "\u00e9x"},
        {"uc scoped to its group", R"({\rtf1 {\uc2 \u233 ab}\u233 cd})", "\u00e9\u00e9d"},
        {"unicode in font name", R"({\rtf1{\fonttbl{\f0 \u937?m;}}\f0 x})", "{f=\u03a9m/nil:x}"},
        {"controls dropped", R"({\rtf1 a\'00\'07\'0a\u13?\u0?b})", "ab"},
        {"symbols",
         R"({\rtf1 \{\}\\\~\-\_\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         "{}\\\u00a0\u2011\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
    });
}

TEST(RtfReader, DestinationsTablesAndBinaryData) {
    runTable({
        {"ignorable destinations", R"({\rtf1{\*\generator X;}{\*\unknown y}a})", "a"},
        {"ignorable mark only at a group start", R"({\rtf1 a\*b{\b c\*d}})", "ab{b:cd}"},
        {"known destinations",
         R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}})"
         R"({\header H}{\footer F}{\footnote N}{\pict\pngblip 89504e47}a})",
         "a"},
        {"field result shown", R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}.})",
         "see link."},
        {"unknown word keeps its text", R"({\rtf1 \foo a{\mything b}})", "ab"},
        {"destination word in body text", R"({\rtf1 a\pict b})", "ab"},
        {"table",
         R"({\rtf1\trowd\cellx100\cellx200 a\cell b\cell\row\trowd c\cell\cell\row d\par})",
         "a\tb|c\t|d"},
        {"binary in a picture", "{\\rtf1 a{\\pict\\bin3 {{{}b}", "ab"},
        {"binary in text", "{\\rtf1 a\\bin2 }{b}", "ab"},
        {"binary skipped as a fallback", "{\\rtf1 \\u233\\bin2 xyb}", "\u00e9b"},
        // A word processor's list item text: a lone tab before a heading is
        // no text; a number or bullet is.
        {"list text of a tab only", R"({\rtf1{\listtext\pard\plain \tab}Heading\par})", "Heading"},
        {"list text of blanks and tabs", R"({\rtf1{\listtext\pard\plain  {\tab} }Heading})",
         "Heading"},
        {"list number kept", R"({\rtf1{\listtext\pard\plain 1.\tab}Heading})", "1.\tHeading"},
        {"list bullet kept", R"({\rtf1{\listtext\pard\plain \u8226\'95\tab}Item})", "\u2022\tItem"},
    });
}

TEST(RtfReader, MalformedInputFailsSafe) {
    // With 100000 nested groups, reading must not exhaust the stack, and the bold inside must
    // still apply.
    const std::string deep = std::string(100000, '{') + "\\b deep" + std::string(100000, '}');
    std::string wide = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i)
        wide += "{\\b x}{y}";
    // Oversized numbers are clamped: \li goes to INT_MIN and \fs to 3276, and \b with any non-zero
    // value turns bold on. Zero and negative sizes are ignored. A huge \bin length swallows the
    // rest of the input, while a negative one is ignored.
    runTable({
        {"truncated", R"({\rtf1 a{\b b)", "a{b:b}"},
        {"truncated in a control word", R"({\rtf1 a\b)", "a"},
        {"lone backslash at the end", "{\\rtf1 a\\", "a"},
        {"truncated hex", R"({\rtf1 a\'4)", "a4"},
        {"bad hex", R"({\rtf1 a\'zzb})", "azzb"},
        {"stray closing braces first", R"(}}{\rtf1 a})", "a"},
        {"stray closing braces inside", R"({\rtf1 a}}}b)", "a"},
        {"truncated font table", R"({\rtf1{\fonttbl{\f0\fswiss Ari)", ""},
        {"truncated unicode", R"({\rtf1 a\u)", "a"},
        {"huge numbers",
         R"({\rtf1\b99999999999999999999 x\fs99999999999999 y\li-99999999999999 z\par})",
         "[li-2147483648]{b:x}{b fs3276:yz}"},
        {"huge unicode and skip", R"({\rtf1\uc99999999999 \u99999999999 abc})", "\ufffd"},
        {"huge binary length", R"({\rtf1 a\bin99999999999 bcd})", "a"},
        {"negative binary length", R"({\rtf1 a\bin-5 b})", "ab"},
        {"zero and negative size", R"({\rtf1\fs0 a\fs-8 b})", "ab"},
        {"deep nesting", deep, "{b:deep}"},
        {"deep nesting, truncated", std::string(100000, '{') + "x", "x"},
    });
    EXPECT_EQ(readRtf(wide).paragraphs.at(0).runs.size(), 40000u);

    // A long font name shared by many runs is cut, not copied whole into each.
    std::string longName = "{\\rtf1{\\fonttbl{\\f0 " + std::string(254, 'x') + "\\'e9" +
                           std::string(1000000, 'y') + ";}}";
    // 10000 rounds of a font-0 run and a plain run give the 20000 runs checked below.
    for (int i = 0; i < 10000; ++i)
        longName += "{\\f0 a}{b}";
    const RichDocument named = readRtf(longName);
    ASSERT_EQ(named.paragraphs.at(0).runs.size(), 20000u);
    // The name is cut at 254 bytes, before the escaped é and the million y's, so every run holds
    // the short name.
    EXPECT_EQ(named.paragraphs[0].runs[0].format.fontName, std::string(254, 'x'));
    expectSoundDocument(named);
}

TEST(RtfReader, EveryByteValueReadsSafely) {
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
            if (b % 7 == 0)
                bytes += "\\'";
            if (b % 11 == 0)
                bytes += "\\u";
        }
    const RichDocument document = readRtf("{\\rtf1 " + bytes);
    expectSoundDocument(document);
}

} // namespace
} // namespace curve::rtf
