// Logical lines, keywords, unit words, field splitting and numbers of ".S2K" text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_blocks.h"
#include "spaceframe/exchange/s2k_keyed_line.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_number_text.h"
#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {
namespace {

std::vector<std::string> LogicalLines(const std::vector<std::string>& physical) {
    S2kLineReader reader(physical);
    std::vector<std::string> out;
    while (auto line = reader.Next()) out.push_back(*line);
    return out;
}

std::vector<std::string> Split(const std::string& line) {
    S2kFields fields;
    const int n = SplitS2kLine(line, fields);
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(fields[i]);
    return out;
}

using Lines = std::vector<std::string>;

TEST(S2kLogicalLines, CommentsContinuationsAndCase) {
    EXPECT_EQ(LogicalLines({"JOINT : joints"}), Lines{"JOINT"});
    EXPECT_EQ(LogicalLines({": a comment", "JOINT"}), Lines{"JOINT"});
    EXPECT_EQ(LogicalLines({":"}), Lines{});
    EXPECT_EQ(LogicalLines({"1 X=0 \\", "Y=0 Z=0"}), Lines{"1 X=0 Y=0 Z=0"});
    EXPECT_EQ(LogicalLines({"File C:\\MODELS\\A.S2K"}), Lines{"FILE C"});
    EXPECT_EQ(LogicalLines({"ADD=3 :support"}), Lines{"ADD=3"});
    EXPECT_EQ(LogicalLines({"    1 x=0.5   "}), Lines{"1 X=0.5"});
    // A comment line after a continued line is a comment of the joined text,
    // which ends the continuation there.
    EXPECT_EQ(LogicalLines({"1 X=0 \\", ": note", "Y=2"}), (Lines{"1 X=0", "Y=2"}));
    // A continuation on the last line is dropped.
    EXPECT_EQ(LogicalLines({"JOINT", "1 X=0 \\"}), Lines{"JOINT"});
    // A tab is kept: it is neither a separator nor trimmed.
    EXPECT_EQ(LogicalLines({"\t1 X=0"}), Lines{"\t1 X=0"});
    EXPECT_EQ(LogicalLines({"", "  "}), (Lines{"", ""}));
}

// Names are matched with i/İ and ı/I as one letter: upper-casing takes i and ı to I, and İ is taken so too.
TEST(S2kLogicalLines, NamesMatchApartFromTurkishLetterCase) {
    const struct {
        const char *one, *other;
        bool same;
    } cases[] = {
        {"kiriş", "KİRİŞ", true}, {"kırış", "KİRİŞ", true}, {"KİRİŞ", "kiriş", true}, {"kiris", "KIRIS", true},
        {"çelik", "ÇELİK", true}, {"KİRİŞ", "KİRİŞ", true}, {"kiriş", "KİRİS", false}, {"KIRIŞ1", "KİRİŞ", false},
        {"İ", "I", true},         {"Ş", "S", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S2kNameKey(S2kUpperCase(c.one)) == S2kNameKey(S2kUpperCase(c.other)), c.same)
            << c.one << " " << c.other;
    EXPECT_EQ(S2kNameKey("KİRİŞ"), "KIRIŞ");
}

// A quoted text that opens at a text's start and closes on its line holds ":" and "\\" as characters of its own;
// one that does not close, or a mark inside a word (an inch mark), leaves them a comment and a continuation.
TEST(S2kLogicalLines, AQuotedTextHoldsAColonAndABackslash) {
    const struct {
        Lines physical, logical;
    } cases[] = {
        {{"NAME=\"A:B\" MAT=S"}, {"NAME=\"A:B\" MAT=S"}},
        {{"NAME=\"A\\B\" : the beam"}, {"NAME=\"A\\B\""}},
        {{"SEC=\xE2\x80\x9C" "c:1\xE2\x80\x9D ANG=0"}, {"SEC=\xE2\x80\x9C" "C:1\xE2\x80\x9D ANG=0"}},
        {{"NAME='x:y',MAT=S"}, {"NAME='X:Y',MAT=S"}},
        {{"TABLE:  \"JOINT COORDINATES\""}, {"TABLE"}},
        {{"NAME=\"A:B"}, {"NAME=\"A"}},
        {{"T=6\":1"}, {"T=6\""}},
        {{"NAME=\"A \\", "B\" X=1"}, {"NAME=\"A B\" X=1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LogicalLines(c.physical), c.logical) << c.physical[0];
}

// What the reader tells of the last logical line: where "\\" joined its physical lines (the byte of the line as
// written where the next one's text begins, and the line of the "\\"), and whether a comment was cut from it.
TEST(S2kLogicalLines, TheJoinsAndTheCommentOfALine) {
    const Lines physical = {"JOINT", "  1 X=0\\", "Y=0 \\", "Z=0 : the base", "2 X=1"};
    S2kLineReader reader(physical);
    ASSERT_TRUE(reader.Next());
    EXPECT_TRUE(reader.Joins().empty());
    EXPECT_FALSE(reader.CutAtComment());
    ASSERT_EQ(reader.Next(), "1 X=0Y=0 Z=0");
    EXPECT_EQ(reader.LineAsWritten(), "1 X=0Y=0 Z=0");
    ASSERT_EQ(reader.Joins().size(), 2u);
    EXPECT_EQ(reader.Joins()[0].at, 5u);
    EXPECT_EQ(reader.Joins()[0].line, 2u);
    EXPECT_EQ(reader.Joins()[1].at, 9u);
    EXPECT_EQ(reader.Joins()[1].line, 3u);
    EXPECT_TRUE(reader.CutAtComment());
    ASSERT_EQ(reader.Next(), "2 X=1");
    EXPECT_TRUE(reader.Joins().empty());
    EXPECT_FALSE(reader.CutAtComment());
}

TEST(S2kLogicalLines, TurkishLettersAreUpperCased) {
    EXPECT_EQ(S2kUpperCase("name=çelik ığdır şöğü"), "NAME=ÇELIK IĞDIR ŞÖĞÜ");
}

TEST(S2kKeywords, KeywordTable) {
    struct Case { const char* line; S2kLineKind kind; S2kBlock block; };
    using K = S2kLineKind;
    using B = S2kBlock;
    const Case cases[] = {
        {"SYSTEM", K::Keyword, B::System},
        {"DOF=UX,UZ,RY LENGTH=CM", K::UnitLine, B::None},
        {"JOINTS", K::Keyword, B::Joint},
        {"JOINT", K::Keyword, B::Joint},
        {"JOI", K::Keyword, B::Joint},
        {"RESTRAINTS", K::Keyword, B::Restraint},
        {"SPRING", K::Keyword, B::Ignored},
        {"MASS", K::Keyword, B::Ignored},
        {"POTENTIAL", K::Keyword, B::Ignored},
        {"CONSTRAINT", K::Keyword, B::Ignored},
        {"FRAME SECTION", K::Keyword, B::FrameSection},
        {"FRAME-SECTION", K::Keyword, B::FrameSection},
        {"FRAME", K::Keyword, B::Frame},
        {"SHELL", K::Keyword, B::Ignored},
        {"ASOLID", K::Keyword, B::Ignored},
        {"SOLID", K::Keyword, B::Ignored},
        {"LOADS", K::Keyword, B::Load},
        {"DISPLACEMENT", K::Keyword, B::Ignored},
        {"PRESTRESS", K::Keyword, B::Ignored},
        {"PDELTA", K::Keyword, B::Ignored},
        {"SPEC", K::Keyword, B::Ignored},
        {"TIMEHISTORY", K::Keyword, B::Ignored},
        {"COMBO", K::Keyword, B::Ignored},
        {"COMBINATION", K::Keyword, B::Ignored},
        {"ENVELOPE", K::Keyword, B::Ignored},
        {"SELECT", K::Keyword, B::Ignored},
        {"OUTPUT", K::Keyword, B::Ignored},
        {"MATERIAL", K::Keyword, B::Material},
        {"END", K::Data, B::None},
        {"1 X=0", K::Data, B::None},
        {"ADD=1 DOF=U3", K::Data, B::None},
        {"NAME=G1", K::Data, B::None},
        {"-5 X=0", K::Data, B::None},
        // A word the table does not hold, without a key: a table of its own, which the import passes over.
        {"GROUP", K::Keyword, B::Unknown},
        {"FILE C", K::Keyword, B::Unknown},
        {"\xC3\x87UBUK", K::Keyword, B::Unknown},  // Çubuk
        {"ENDS", K::Keyword, B::Unknown},
        // The export's line after the title, whatever its path holds.
        {"FILE /HOME/A=B/PORTAL.S2K", K::Keyword, B::Unknown},
        {"FILE /HOME/JOINT 5 X=9/PORTAL.S2K", K::Keyword, B::Unknown},
        // A line whose first text is a key is a data line, also where the key begins with a table's word.
        {"JOINT=1   COORDSYS=GLOBAL", K::Data, B::None},
        {"FRAME=1 JOINTI=1", K::Data, B::None},
        {"LOADPAT=DEAD", K::Data, B::None},
        {"JOINT LENGTH=CM", K::Keyword, B::Joint},
        {"TABLE", K::Keyword, B::Unknown},
    };
    for (const Case& c : cases) {
        const S2kKeyword k = ClassifyS2kLine(c.line);
        EXPECT_EQ(k.kind, c.kind) << c.line;
        EXPECT_EQ(k.block, c.block) << c.line;
    }
}

TEST(S2kUnits, UnitWordsGiveFactors) {
    struct Case { const char* word; double factor; };
    // Lengths to metres.
    const Case lengths[] = {{"M", 1.0},        {"CM", 0.01},         {"MM", 0.001},         {"IN", 0.0254},
                            {"FT", 0.3048},    {"METRE", 1.0},       {"METER", 1.0},        {"METRES", 1.0},
                            {"METERS", 1.0},   {"CENTIMETRE", 0.01}, {"CENTIMETERS", 0.01}, {"MILLIMETER", 0.001},
                            {"INCH", 0.0254},  {"INCHES", 0.0254},   {"FOOT", 0.3048},      {"FEET", 0.3048}};
    for (const Case& c : lengths) {
        ASSERT_TRUE(S2kLengthFactor(c.word).has_value()) << c.word;
        EXPECT_DOUBLE_EQ(*S2kLengthFactor(c.word), c.factor) << c.word;
    }
    // Forces to tonnes: a kN is 0.1 t as everywhere in the suite, a pound-force 0.45359237 kgf.
    const Case forces[] = {{"TON", 1.0},          {"KG", 0.001},          {"KGF", 0.001},       {"KN", 0.1},
                           {"N", 0.0001},         {"KIP", 0.45359237},    {"LB", 0.00045359237},
                           // A tonne as the program's own earlier files and other programs write it.
                           {"T", 1.0},            {"TF", 1.0},            {"TONF", 1.0},        {"TONNE", 1.0},
                           {"TONNES", 1.0},       {"KILONEWTON", 0.1},    {"NEWTONS", 0.0001},  {"KIPS", 0.45359237},
                           {"LBS", 0.00045359237}, {"LBF", 0.00045359237}};
    for (const Case& c : forces) {
        ASSERT_TRUE(S2kForceFactor(c.word).has_value()) << c.word;
        EXPECT_DOUBLE_EQ(*S2kForceFactor(c.word), c.factor) << c.word;
    }
}

// A word the import does not know gives no factor (the import refuses the file naming it), also one that only
// begins with a known word: read by its first letters, "MMX" would be millimetres and "KGS" kilograms. "TONS" is
// no tonne: a short ton is 0.907 t.
TEST(S2kUnits, UnknownWordsGiveNoFactor) {
    for (const char* word : {"YD", "KM", "MMX", "METREX", "MET", "", "m", "T"}) EXPECT_FALSE(S2kLengthFactor(word)) << word;
    for (const char* word : {"KGS", "TONS", "TONNEAU", "DAN", "KNM", "", "kn", "M"})
        EXPECT_FALSE(S2kForceFactor(word)) << word;
}

TEST(SplitS2kLine, ExamplesOfTheLineSyntax) {
    struct Case { const char* line; Lines texts; };
    const Case cases[] = {
        {"ADD=1 DOF=U1,U2,U3", {"ADD=", "1", "DOF=", "U1", "U2", "U3"}},
        {"1  X=0.  Y=-2.5  Z=3", {"1", "X=", "0.", "Y=", "-2.5", "Z=", "3"}},
        {"RD=0,1", {"RD=", "0", "1"}},
        {"NAME = A", {"NAME", "=", "A"}},
        {"A B = C", {"A", "B=", "C"}},
        {"TYPE=DISTRIBUTED SPAN", {"TYPE=", "DISTRIBUTED", "SPAN"}},
        {"2*1.5", {"2*1.5"}},
        {"SIDE-3", {"SIDE-3"}},
        {"3-5", {"3", "-5"}},
        {"12-5", {"12", "-5"}},
        {"5-", {"5-"}},
        {"A,,B", {"A", "B"}},
        // An exponent holds all its digits, as C runtimes write three; a sign after them begins the next number.
        {"1.5E+023 X", {"1.5E+023", "X"}},
        {"E=2.100000E+007", {"E=", "2.100000E+007"}},
        {"X=0.4000E+001", {"X=", "0.4000E+001"}},
        {"1.5E-03-2.0E-03", {"1.5E-03", "-2.0E-03"}},
        {"1E+0021", {"1E+0021"}},
        {"1E+02X", {"1E+02X"}},
        // A decimal comma separates two texts, which the import then finds one too many.
        {"X=4,5", {"X=", "4", "5"}},
        // Quote marks round a text keep its blanks and commas and are taken off.
        {"NAME=\"STEEL BEAM\"", {"NAME=", "STEEL BEAM"}},
        {"NAME=\xE2\x80\x9C" "BEAM\xE2\x80\x9D MAT=S", {"NAME=", "BEAM", "MAT=", "S"}},
        {"NAME=\xE2\x80\x9E" "A,B\xE2\x80\x9C", {"NAME=", "A,B"}},
        {"NAME='K-1'", {"NAME=", "K-1"}},
        {"NAME=\xC2\xAB" "A=B\xC2\xBB", {"NAME=", "A=B"}},
        {"NAME=\"\" SW=0", {"NAME=", "", "SW=", "0"}},
        // An opening mark with no closing one is a character of the text.
        {"NAME=\"BEAM", {"NAME=", "\"BEAM"}},
        {"L'60", {"L'60"}},
        {"X=1E+2", {"X=", "1E+2"}},
        {"X=1.5E-3,-2", {"X=", "1.5E-3", "-2"}},
        {"", {}},
        {"   ", {}},
        {"A\tB", {"A\tB"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.texts) << c.line;
}

// The empty places of a line: two commas with nothing but blanks between them, or a comma right after a key,
// before a text.
TEST(SplitS2kLine, EmptyPlacesAreMarked) {
    const struct {
        const char* line;
        std::vector<bool> emptyBefore;
    } cases[] = {
        {"T=0.3,,0.15", {false, false, true}},
        {"T=0.3, , 0.15", {false, false, true}},
        {"T=,0.3", {false, true}},
        {"T= , 0.3", {false, true}},
        {"T=0.3,0.15,", {false, false, false}},
        {"T=0.3, 0.15 ,0.2", {false, false, false, false}},
        {"A,,B", {false, true}},
        {",5 X=1", {false, false, false}},
        {"X=1,,Y=2", {false, false, true, false}},
        {"NAME=\"A\",,\"B\"", {false, false, true}},
        {"T=0.3,,,0.15", {false, false, true}},
    };
    for (const auto& c : cases) {
        S2kFields fields;
        SplitS2kLine(c.line, fields);
        ASSERT_EQ(static_cast<std::size_t>(fields.count), c.emptyBefore.size()) << c.line;
        for (int i = 1; i <= fields.count; ++i)
            EXPECT_EQ(fields.emptyBefore[static_cast<std::size_t>(i)], c.emptyBefore[static_cast<std::size_t>(i - 1)])
                << c.line << ", text " << i;
    }
    // The marks of the line before go with its texts.
    S2kFields fields;
    SplitS2kLine("A,,B", fields);
    SplitS2kLine("A B", fields);
    EXPECT_FALSE(fields.emptyBefore[2]);
}

// Lines of the table style of newer files begin with "TABLE:".
TEST(S2kKeywords, TheTableStyleOfNewerFiles) {
    for (const char* line : {"TABLE:  \"JOINT COORDINATES\"", "  Table: \"FRAME\"", "TABLE:"})
        EXPECT_TRUE(IsS2kNewerStyleTable(line)) << line;
    for (const char* line : {"TABLE", "TABLES: x", "JOINT : TABLE:", "", "TABL:"})
        EXPECT_FALSE(IsS2kNewerStyleTable(line)) << line;
}

TEST(SplitS2kLine, EmptiesTheTextsOfTheLineBefore) {
    S2kFields fields;
    SplitS2kLine("A B C D", fields);
    EXPECT_EQ(SplitS2kLine("X", fields), 1);
    EXPECT_EQ(fields[1], "X");
    EXPECT_TRUE(fields.text[2].empty());
    EXPECT_EQ(fields[2], "");
    EXPECT_EQ(fields[0], "");
}

// A quoted text is marked as such, so that one ending in "=" is a name, not a key; the marks of the line before
// go with its texts.
TEST(SplitS2kLine, AQuotedTextIsNoKey) {
    S2kFields fields;
    SplitS2kLine("NAME=\"A=\" SW=0", fields);
    ASSERT_EQ(fields.count, 4);
    EXPECT_EQ(fields[2], "A=");
    EXPECT_TRUE(fields.quoted[2]);
    EXPECT_FALSE(IsS2kKeyText(fields, 2));
    EXPECT_TRUE(IsS2kKeyText(fields, 3));
    S2kKeyedLine keyed;
    EXPECT_EQ(ReadS2kKeys(fields, keyed), 0);
    ASSERT_EQ(keyed.fields.size(), 2u);
    EXPECT_EQ(keyed.fields[0].Count, 1);
    SplitS2kLine("A B", fields);
    EXPECT_FALSE(fields.quoted[2]);
}

// Keys are read wherever they stand, each with the texts up to the next key; a key given twice is found.
TEST(S2kKeyedLine, KeysWithTheirValuesWhereverTheyStand) {
    S2kFields fields;
    S2kKeyedLine keyed;
    SplitS2kLine("7 9 1 X=0,10 CSYS=0 \tY=2", fields);
    EXPECT_EQ(ReadS2kKeys(fields, keyed), 0);
    EXPECT_EQ(keyed.leading, 3);
    ASSERT_NE(keyed.Find("X"), nullptr);
    EXPECT_EQ(keyed.Find("X")->Count, 2);
    EXPECT_EQ(keyed.Find("CSYS")->Count, 1);
    EXPECT_EQ(keyed.Find("Y")->Count, 1);
    EXPECT_EQ(keyed.Find("Z"), nullptr);
    // "UX=1 UX=5": the second UX= is text 3.
    SplitS2kLine("ADD=2 UX=1 UY=0 UX=5", fields);
    EXPECT_EQ(ReadS2kKeys(fields, keyed), 7);
    EXPECT_EQ(keyed.leading, 0);
}

TEST(SplitS2kLine, MoreThanFiveHundredTextsAreCutAndFlagged) {
    std::string line;
    for (int i = 1; i <= 600; ++i) line += std::to_string(i) + " ";
    S2kFields fields;
    EXPECT_EQ(SplitS2kLine(line, fields), 500);
    EXPECT_TRUE(fields.overflow);
    EXPECT_EQ(fields[500], "500");
    EXPECT_EQ(fields[501], "");
    SplitS2kLine("1 2", fields);
    EXPECT_FALSE(fields.overflow);
}

TEST(S2kNumbers, PlainValue) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"0.", 0.0}, {"-2.", -2.0}, {"1.5E-03", 0.0015}, {"X=", 0.0}, {"12AB", 12.0},
        {"  7", 7.0}, {".5", 0.5}, {"+3", 3.0}, {"1E", 1.0}, {"E5", 0.0}, {"-", 0.0},
        {"2.5E+2Z", 250.0}, {"1E-999", 0.0}, {"", 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(S2kPlainValue(c.text), c.value) << c.text;
}

TEST(S2kNumbers, ExpressionsAndSignedExponents) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"2*1.5", 3.0}, {"5-2", 3.0}, {"-5", -5.0}, {"-5+2", -3.0},
        {"1.5E-3", 0.0015}, {"1.5E+3", 1500.0}, {"2E3", 2000.0}, {"1E+2", 100.0},
        // A whole signed number with exponent is read as it stands.
        {"-1.5E-3", -0.0015}, {"-1.5E+3", -1500.0},
        {"12AB", 12.0}, {"0.", 0.0}, {"", 0.0}, {"5-", 5.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadS2kNumber(c.text), c.value) << c.text;
}

TEST(S2kNumbers, ReadingDoesNotDependOnTheLocaleDecimalPoint) {
    EXPECT_DOUBLE_EQ(ReadS2kNumber("2.25"), 2.25);
    EXPECT_DOUBLE_EQ(S2kPlainValue("-0.125"), -0.125);
}

TEST(S2kNumbers, RoundingHalvesToEvenAndStaysInRange) {
    EXPECT_EQ(RoundS2kNumber(2.5), 2);
    EXPECT_EQ(RoundS2kNumber(3.5), 4);
    EXPECT_EQ(RoundS2kNumber(-2.5), -2);
    EXPECT_EQ(RoundS2kNumber(1e30), 2147483647);
    EXPECT_EQ(RoundS2kNumber(-1e30), -2147483647);
}

// A section value is written with the digits that give the model's single-precision value back when the import
// multiplies the number by 1e8 (m⁴ to cm⁴) or 1e4 (m² to cm²). IPE300's Ix of 8482.1045 cm⁴ is held as the float
// 8482.1044921875; seven digits, 8.482104e-05 m⁴, read back as 8482.104 rounded to a float, 8482.103515625 (the
// float below it), so eight are written. Values that seven digits give back keep their seven-digit text.
TEST(S2kNumbers, ASectionValueIsWrittenWithTheDigitsThatReadItBack) {
    const auto inertia = [](double m4) { return static_cast<float>(m4 * 1e8); };
    const auto area = [](double m2) { return static_cast<float>(m2 * 1e4); };
    const char* mask = "#####0.###################";
    const struct {
        float held;
        double toFile;
        float (*readBack)(double);
        const char* text;
    } cases[] = {
        {8482.1045f, 1e-8, +inertia, "0.000084821045"},
        {8356.0f, 1e-8, +inertia, "0.00008356"},
        {603.8f, 1e-8, +inertia, "0.000006038"},
        {53.8f, 1e-4, +area, "0.00538"},
        {0.0f, 1e-4, +area, "0."},
    };
    for (const auto& c : cases) {
        const std::string text = S2kNumberTextReadBack(c.held, c.held * c.toFile, mask, c.readBack);
        EXPECT_EQ(text, c.text) << c.held;
        EXPECT_EQ(c.readBack(S2kPlainValue(text)), c.held) << text;
    }
    // The seven-digit text of IPE300's Ix reads back as another float.
    EXPECT_EQ(inertia(S2kPlainValue("0.00008482104")), 8482.103515625f);
}

}  // namespace
}  // namespace kiv3d
