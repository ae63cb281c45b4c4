// Files of real word processors read readably, and what we write opens in one.
#include "documents/rich_text.h"
#include "documents/tests/rich_text_describe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace curve::rtf {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which the
// golden test asserts against, so a missing sample shows up as a failure.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode writes the bytes as given, with no change to line ends.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Each sample is compared with its reading kept beside it (one paragraph a
// line, see rich_text_describe.h); the samples from the word processor were
// made by data/abiword/make_samples.sh from the hand-made pages there.
TEST(WordProcessorSamples, ReadAsTheirGoldenReading) {
    // Each sample is read, compared with its golden reading, and then written and read back.
    // SCOPED_TRACE names the sample in any failure inside the loop.
    for (const char* name :
         {"abiword_formats", "abiword_table_picture", "hand_written_word_style"}) {
        SCOPED_TRACE(name);
        const fs::path data = TEST_DATA_DIR;
        const std::string markup = readFile(data / (std::string(name) + ".rtf"));
        ASSERT_FALSE(markup.empty());
        EXPECT_TRUE(looksLikeRtf(markup));
        const RichDocument document = readRtf(markup);
        // The golden file ends in a line break and the description does not, so one is added
        // before comparing.
        EXPECT_EQ(test::describe(document, true) + "\n",
                  readFile(data / (std::string(name) + ".expected.txt")));
        // Writing the document and reading it back must give an equal document, so nothing a
        // sample carries is lost by the writer.
        EXPECT_TRUE(readRtf(writeRtf(document)) == document);
    }
}

// Findings of the fuzzer, kept so that every build replays them.
TEST(WordProcessorSamples, FuzzRegressionsReadSafely) {
    const fs::path folder = fs::path(TEST_DATA_DIR) / "regress";
    // Every file in the folder is replayed, whatever its name, so a new finding only needs to be
    // dropped there.
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const RichDocument document = readRtf(readFile(entry.path()));
        // Whatever the reader makes of these bytes must already be in normal form: normalising it
        // again changes nothing.
        EXPECT_TRUE(normalised(document) == document);
        EXPECT_TRUE(readRtf(writeRtf(document)) == document);
    }
}

bool haveAbiword() {
    // `command -v` exits with zero only when the program is found on the path; all output is
    // discarded.
    return std::system("command -v abiword >/dev/null 2>&1") == 0;
}

// The props="..." of the innermost element of kind tag ("c" or "p") that
// holds the text, in the word processor's own XML format.
std::string propsAround(const std::string& xml, const std::string& text, const std::string& tag) {
    // Takes the first occurrence of the text, then the nearest opening tag of that kind before it.
    // The props attribute must begin before the text, otherwise it belongs to a later element. For
    // example, `<c props="font-weight:bold">VERTICAL CURVE</c>` gives font-weight:bold. The 7
    // skips `props="`. The blank after the tag name keeps longer tag names from matching.
    const auto at = xml.find(text);
    if (at == std::string::npos)
        return "(text not found)";
    const auto open = xml.rfind("<" + tag + " ", at);
    if (open == std::string::npos)
        return "(no element)";
    const auto start = xml.find("props=\"", open);
    if (start == std::string::npos || start > at)
        return "(no props)";
    return xml.substr(start + 7, xml.find('"', start + 7) - start - 7);
}

TEST(WordProcessor, OpensWhatWeWriteWithTextAndFormatting) {
    if (!haveAbiword())
        GTEST_SKIP() << "abiword is not installed (scripts/setup.sh installs it); "
                        "cannot check that a word processor opens our RTF";
    CharFormat title;
    title.bold = true;
    CharFormat report;
    report.fontName = "Courier New";
    report.family = FontFamily::Modern;
    // 20 half-points is 10 pt, checked below as font-size:10pt.
    report.sizeHalfPoints = 20;
    CharFormat fancy;
    fancy.italic = fancy.underline = fancy.strike = true;
    fancy.fontName = "Times New Roman";
    fancy.family = FontFamily::Roman;
    fancy.colour = Colour{255, 0, 0};
    fancy.background = Colour{0, 128, 255};
    RichDocument d;
    // Four paragraphs are made and the third is left empty. It still counts in the plain text
    // compared below.
    d.paragraphs.resize(4);
    d.paragraphs[0].alignment = Alignment::Centre;
    d.paragraphs[0].runs = {{"VERTICAL CURVE", title}};
    // The run holds blanks, a line break, a tab, braces and a backslash, all of which the writer
    // has to escape for RTF.
    d.paragraphs[1].runs = {{"  CH    RL\n 0.00\t100.000 {x} \\", report}};
    d.paragraphs[3].alignment = Alignment::Justify;
    // 720 twips is half an inch and -360 is a quarter inch back, matching margin-left:0.5000in and
    // text-indent:-0.2500in below.
    d.paragraphs[3].leftIndentTwips = 720;
    d.paragraphs[3].firstIndentTwips = -360;
    d.paragraphs[3].runs = {
        {"caf\u00e9 \u20ac \u0105\u041c\uac00 ", {}}, {"fancy", fancy}, {" plain", {}}};

    // The process id in the folder name keeps runs that happen at the same time apart.
    const fs::path folder =
        fs::temp_directory_path() / ("rtf_word_processor_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    writeFile(folder / "ours.rtf", writeRtf(d));
    // Each conversion is bounded by timeout. The command returns zero only if both the text and
    // the XML conversions succeed.
    const std::string convert =
        "cd '" + folder.string() + "' && timeout 120 abiword --to=txt ours.rtf -o ours.txt" +
        " >/dev/null 2>&1 && timeout 120 abiword --to=abw ours.rtf -o ours.abw >/dev/null 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0) << convert;
    std::string text = readFile(folder / "ours.txt");
    const std::string xml = readFile(folder / "ours.abw");
    fs::remove_all(folder);

    // Trailing line breaks in the converter's text are dropped before it is compared with the
    // model's plain text.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    EXPECT_EQ(text, d.plainText());
    const std::string titleProps = propsAround(xml, "VERTICAL CURVE", "c");
    EXPECT_NE(titleProps.find("font-weight:bold"), std::string::npos) << titleProps;
    EXPECT_NE(propsAround(xml, "VERTICAL CURVE", "p").find("text-align:center"), std::string::npos);
    const std::string reportProps = propsAround(xml, "  CH    RL", "c");
    EXPECT_NE(reportProps.find("font-family:Courier New"), std::string::npos) << reportProps;
    EXPECT_NE(reportProps.find("font-size:10pt"), std::string::npos) << reportProps;
    EXPECT_NE(reportProps.find("font-weight:normal"), std::string::npos) << reportProps;
    // The angle brackets match "fancy" only where it is the whole content of an element.
    const std::string fancyProps = propsAround(xml, ">fancy<", "c");
    // Underline and strike appear together as one value. Colour 255,0,0 is written ff0000 and
    // 0,128,255 is written 0080ff.
    for (const char* prop : {"font-style:italic", "underline line-through", "color:ff0000",
                             "bgcolor:0080ff", "font-family:Times New Roman"})
        EXPECT_NE(fancyProps.find(prop), std::string::npos) << prop << " in " << fancyProps;
    const std::string indented = propsAround(xml, ">fancy<", "p");
    for (const char* prop : {"text-align:justify", "margin-left:0.5000in", "text-indent:-0.2500in"})
        EXPECT_NE(indented.find(prop), std::string::npos) << prop << " in " << indented;
}

} // namespace
} // namespace curve::rtf
