/*
 * Checks the transition calculator on the default input (L 90 m, R 825 m, 60 degrees, chain 10 m
 * from chainage 100) and on the same input measured from the point of intersection. It covers the
 * first and last stations of the sequence and which failures come before or after the chainage
 * write-back. It also covers strict reading of the text boxes and the degree-minute-second text.
 * Expected offsets follow x³·1000/(6RL) and expected angles atan(x²/(6RL)).
 */
#include "calculators/transition/transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/number_text.h"

namespace curve {
namespace {

// Returns n blanks, used to spell out the fixed column gaps of a list line.
std::string b(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

TransitionInput fromIntersection(double chPI) {
    TransitionInput input;
    input.intersectionGiven = true;
    input.intersectionChainage = chPI;
    input.startChainage = -1.0; // not read: the box holds whatever it held
    return input;
}

TEST(TransitionLayout, InitialInputs) {
    const TransitionLayout layout = transitionLayout(TransitionInput{});
    // The shift is L²/(24R) = 8100/19800 = 0.4090909 m, shown as 409.09 mm. The tangent length is
    // (R + shift)·tan(30°) + L/2 = 476.55 + 45 = 521.55.
    EXPECT_NEAR(layout.reference.shift, 0.4090909, 1e-7);
    EXPECT_NEAR(layout.reference.tangentLength, 521.55016, 1e-5);
    EXPECT_FALSE(layout.reference.writesStartBox);
    // Measured from the start, the write-back is the intersection chainage 100 + 521.55 = 621.550,
    // and the start box is left as it is.
    EXPECT_EQ(layout.reference.writeBackText, "621.550");
    EXPECT_EQ(transitionShiftText(layout), "409.09 mm");
    // The spiral angle is atan(90/1650) = 3.1221°. The arc spans 60 − 2·3.1221 = 53.7557° at R
    // 825, or 774.03 m, and the end chainage is 90 + 100 + 90 + 774.03.
    EXPECT_NEAR(layout.spiralAngleDegrees, 3.1221305, 1e-7);
    EXPECT_NEAR(layout.circularLength, 774.02708, 1e-5);
    EXPECT_EQ(transitionCircularLengthText(layout), "774.03");
    EXPECT_NEAR(layout.endChainage, 1054.02708, 1e-5);
    EXPECT_EQ(transitionEndChainageText(layout), "1054.03");

    const double offsets[] = {0,        2.2447,   17.9574,  60.6061,   143.6588,
                              280.5836, 484.8485, 769.9214, 1149.2705, 1636.3636};
    ASSERT_EQ(layout.stations.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const TransitionStation& s = layout.stations[i];
        EXPECT_EQ(s.index, static_cast<int>(i + 1));
        EXPECT_NEAR(s.x, 10.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(s.chainage, 100.0 + 10.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(s.offset, offsets[i], 1e-4);
    }
    EXPECT_NEAR(layout.stations.back().angleDegrees, 1.0416268, 1e-6);
    EXPECT_EQ(layout.stations[0].angleText, "0 deg   00 min   00.00 sec");
    EXPECT_EQ(layout.stations[1].angleText, "0 deg   00 min   46.30 sec");
    EXPECT_EQ(layout.stations.back().angleText, "1 deg   02 min   29.86 sec");
}

TEST(TransitionLayout, FromTheIntersection) {
    const TransitionLayout layout = transitionLayout(fromIntersection(1000.0));
    // The start is 1000 − 521.55016 = 478.44984. The next full chain station is chainage 480 at x
    // 1.55016, and the last row is the end at x 90, giving 11 rows.
    EXPECT_NEAR(layout.reference.startChainage, 478.44984, 1e-5);
    EXPECT_TRUE(layout.reference.writesStartBox);
    EXPECT_EQ(layout.reference.writeBackText, "478.450");
    ASSERT_EQ(layout.stations.size(), 11u);
    EXPECT_NEAR(layout.stations[1].chainage, 480.0, 1e-9);
    EXPECT_NEAR(layout.stations[1].x, 1.55016, 1e-5);
    EXPECT_NEAR(layout.stations.back().chainage, 568.44984, 1e-5);
    EXPECT_NEAR(layout.stations.back().x, 90.0, 1e-12);
    EXPECT_NEAR(layout.endChainage, 1432.47692, 1e-5);
}

TEST(TransitionLayout, StationSequenceEdges) {
    // Floating-point noise at the end would list the end of the transition twice.
    TransitionInput noisy;
    noisy.transitionLength = 142.3;
    noisy.startChainage = 1407.7;
    const TransitionLayout a = transitionLayout(noisy);
    // The rows are x 0, then 2.3 (chainage 1410) up to 132.3 in steps of 10, then 142.3 at
    // chainage 1550. Chainage 1550 falls on a chain multiple and must be listed once, giving 16
    // rows.
    ASSERT_EQ(a.stations.size(), 16u);
    EXPECT_NEAR(a.stations.back().x, 142.3, 1e-9);
    EXPECT_NEAR(a.stations[14].x, 132.3, 1e-9);

    // A transition that ends before its first full chain station ends at its end.
    TransitionInput shortOne;
    shortOne.transitionLength = 4.0;
    shortOne.startChainage = 101.0;
    const TransitionLayout c = transitionLayout(shortOne);
    // From 101 the next full station, 110, lies past the end at 105, so only the start and the end
    // are listed.
    ASSERT_EQ(c.stations.size(), 2u);
    EXPECT_DOUBLE_EQ(c.stations[1].x, 4.0);
    EXPECT_DOUBLE_EQ(c.stations[1].chainage, 105.0);
}

TEST(TransitionLayout, WriteBackPrecedesLaterFailures) {
    // Failures after the chainage is known: the reference still computes, so
    // the screen can write the chainage back before it reports the failure.
    const struct {
        const char* name;
        double length, chain;
    } cases[] = {
        {"zero transition length", 0.0, 10.0},
        {"negative transition length", -90.0, 10.0},
        {"zero chain", 90.0, 0.0},
        {"negative chain", 90.0, -10.0},
        {"too many stations", 90.0, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransitionInput input;
        input.transitionLength = c.length;
        input.chain = c.chain;
        EXPECT_NO_THROW(transitionReference(input));
        EXPECT_THROW(transitionLayout(input), CalculationError);
    }
    TransitionInput zeroLength;
    zeroLength.transitionLength = 0.0;
    // With L 0 the shift is 0, so the write-back is 100 + 825·tan(30°) = 576.314.
    EXPECT_EQ(transitionReference(zeroLength).writeBackText, "576.314");
}

TEST(TransitionLayout, FailuresBeforeWriteBack) {
    TransitionInput zeroRadius;
    zeroRadius.radius = 0.0;
    // A zero radius fails in transitionReference itself, so there is no chainage to write back.
    EXPECT_THROW(transitionReference(zeroRadius), CalculationError);
    EXPECT_THROW(transitionLayout(zeroRadius), CalculationError);

    TransitionInput huge;
    // A radius of 1e308 pushes the layout's arithmetic past the range of a double, and that must
    // end in a CalculationError, not an infinite value.
    huge.radius = 1e308;
    huge.deviationDegrees = 120.0;
    EXPECT_THROW(transitionLayout(huge), CalculationError);
}

TEST(TransitionBoxes, StrictReading) {
    TransitionBoxes boxes;
    boxes.intersectionChainage = "garbage"; // not read while the start of the curve is given
    const TransitionInput input = readTransitionBoxes(boxes);
    EXPECT_EQ(input.transitionLength, 90.0);
    EXPECT_EQ(input.radius, 825.0);
    EXPECT_EQ(input.deviationDegrees, 60.0);
    EXPECT_EQ(input.chain, 10.0);
    EXPECT_EQ(input.startChainage, 100.0);
    EXPECT_FALSE(input.intersectionGiven);

    boxes.intersectionGiven = true;
    boxes.intersectionChainage = " 1000 ";
    boxes.startChainage = "";
    EXPECT_EQ(readTransitionBoxes(boxes).intersectionChainage, 1000.0);

    // Each of these texts is rejected, for the radius and the start chainage alike, while blanks
    // around a valid number are accepted.
    for (const char* bad : {"", " ", "12 m", "1,5", "&H10", "1e400", "nan", "inf"}) {
        SCOPED_TRACE(bad);
        TransitionBoxes b1;
        b1.radius = bad;
        EXPECT_THROW(readTransitionBoxes(b1), CalculationError);
        TransitionBoxes b2;
        b2.startChainage = bad;
        EXPECT_THROW(readTransitionBoxes(b2), CalculationError);
    }
}

TEST(AngleText, Texts) {
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {0.0, "0 deg   00 min   00.00 sec"},
        {1.0416268, "1 deg   02 min   29.86 sec"},
        {12.5, "12 deg   30 min   00.00 sec"},
        {2.0 + 5.0 / 60.0 + 4.004 / 3600.0, "2 deg   05 min   04.00 sec"},
        // Seconds that round up to 60 are not carried into the minutes.
        {(59.0 + 59.997 / 60.0) / 60.0, "0 deg   59 min   60.00 sec"},
        {-0.0, "0 deg   00 min   00.00 sec"},
        {-0.5, "-1 deg   30 min   00.00 sec"},
        {359.0 + 59.0 / 60.0, "359 deg   59 min   00.00 sec"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(angleText(c.degrees), c.text) << c.degrees;
    }
}

TEST(AngleText, SecondsAsTheTwoRoundings) {
    // The seconds shown are "##0.0#", read back, then "0#.#0", for every value.
    for (int i = 0; i <= 60000; ++i) {
        // Sweeps the seconds of 3°07′ from 0 to 60 in steps of 0.001. Each value is nudged by up
        // to 6e-13 degree so it lands just off a rounding boundary.
        const double degrees = 3.0 + (7.0 * 60.0 + i * 0.001) / 3600.0 + (i % 7) * 1e-13;
        const double minutes = (degrees - std::floor(degrees)) * 60.0;
        const double seconds = (minutes - std::floor(minutes)) * 60.0;
        const std::string expected =
            formatPattern(readNumber(formatPattern(seconds, "##0.0#")), "0#.#0");
        const std::string text = angleText(degrees);
        // The seconds field is the five characters before the trailing " sec".
        const std::string shown = text.substr(text.size() - 9, 5);
        if (shown != expected) {
            // FAIL() ends the test at the first mismatch, so a systematic error is reported once
            // rather than for each of the 60001 values.
            FAIL() << degrees << ": " << text << " expected " << expected;
        }
    }
}

TEST(TransitionListLine, Columns) {
    const std::vector<std::string> lines = transitionListLines(transitionLayout(TransitionInput{}));
    ASSERT_EQ(lines.size(), 10u);
    // Gaps depend on the digits before them: 18 blanks follow x 0.000 but 16 follow 10.000, and a
    // two-digit index gets 12 blanks instead of 14.
    EXPECT_EQ(lines[0], b(4) + "1" + b(14) + "100.0" + b(14) + "0.000" + b(18) + "0.0" + b(24) +
                            "0 deg   00 min   00.00 sec");
    EXPECT_EQ(lines[1], b(4) + "2" + b(14) + "110.0" + b(14) + "10.000" + b(16) + "2.2" + b(24) +
                            "0 deg   00 min   46.30 sec");
    EXPECT_EQ(lines[9], b(4) + "10" + b(12) + "190.0" + b(14) + "90.000" + b(16) + "1636.4" +
                            b(18) + "1 deg   02 min   29.86 sec");
}

} // namespace
} // namespace curve
