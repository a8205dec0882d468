#include "planeframe/model/plane_read_model_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "planeframe/model/plane_file_blank_value.h"
#include "planeframe/model/plane_file_problem.h"
#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/text/message_quote.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/number_format.h"
#include "platform/textfile/text_file_error.h"

namespace kiv1 {

namespace {

using platform::textfile::ItemReader;

// An item of the file as a message quotes it (a long one shortened, with its length).
std::string quoted(const std::string& item, bool english) { return platform::text::QuoteForMessage(item, english); }

// Reads the sections of a model file into a freshly reset state. A file that ends before the model it
// announces is refused like any other damage: read as far as it goes, it would open a model with joints,
// members or loads missing, and analyse and print it as if whole.
class ModelFileReader {
public:
    ModelFileReader(PlaneProgramState& s, ItemReader& in) : s_(s), in_(in) {}

    void read()
    {
        needMore("proje basligi", "the project title");
        s_.ProjectTitle = in_.readLine();
        needMore("sayilar satiri", "the line of counts");
        readHeader();
        for (int i = 1; i <= Combinations; ++i)
            for (int k = 1; k <= LoadCases; ++k) {
                needMore("kombinasyon katsayilari", "the combination factors");
                // Named by its combination and load case, as MAIN DATA names its box.
                s_.CombinationFactors[i][k] =
                    readDouble(CheckCombinationFactor, CombinationFactorPlace(i, k, false), CombinationFactorPlace(i, k, true));
            }
        for (int i = 1; i <= s_.JointCount; ++i) {
            needMore(("dugum " + std::to_string(i)).c_str(), ("joint " + std::to_string(i)).c_str());
            s_.PlaneJointTable[i] = readJoint(i);
        }
        for (int i = 1; i <= s_.PlaneLoadTypeCount; ++i) {
            needMore(("yuk tipi " + std::to_string(i)).c_str(), ("load type " + std::to_string(i)).c_str());
            s_.PlaneLoadTypeTable[i] = readLoadType(i);
        }
        for (int i = 1; i <= s_.MemberCount; ++i) readMember(i, s_.PlaneMemberTable[i]);
        for (int k = 1; k <= LoadCases; ++k) {
            needMore("yukleme adlari", "the load case names");
            s_.LoadCaseNames[k] = in_.readLine();
        }
        readJointLoads();
    }

private:
    [[noreturn]] void fail(int line, std::string turkish, std::string english,
                           PlaneFileProblem::Kind kind = PlaneFileProblem::Kind::Damage) const
    {
        throw PlaneFileProblem(in_.name(), line, std::move(turkish), std::move(english), kind);
    }

    // Refuses a value the model may not hold (the rule of plane_model_validity), naming what it belongs to:
    // a value the file holds well is no damage.
    void require(int line, const PlaneValueCheck& check, const std::string& turkish, const std::string& english) const
    {
        if (check)
            fail(line, turkish.empty() ? check->Turkish : turkish + ": " + check->Turkish,
                 english.empty() ? check->English : english + ": " + check->English, PlaneFileProblem::Kind::RefusedValue);
    }
    // The next item as one number, the whole item ("NaN", "inf", "2x" or a blank item is damage, never 0).
    double readNumber()
    {
        const int line = in_.lineNumber();
        const std::string item = in_.readItem();
        const std::optional<double> value = platform::text::TypedNumber(item, false);
        if (!value) throw platform::textfile::TextFileError(platform::textfile::TextFileError::Kind::BadNumber, in_.name(), line, item);
        lastItem_ = item;
        return *value + 0.0;
    }
    // A double field (E, Ko, a combination factor) held to the rule and quoted as the file holds it: "1e309"
    // reads as the largest double, which is no number the file holds.
    double readDouble(PlaneValueCheck (*rule)(double), const std::string& turkish = {}, const std::string& english = {})
    {
        const int line = in_.lineNumber();
        const double value = readNumber();
        require(line, QuotingTyped(rule(value), lastItem_), turkish, english);
        return value;
    }
    // A single-precision field: a number a float holds with its digits (beyond the largest float, or other
    // than 0 below the smallest normal one, it is out of range, not read as the largest float or as 0).
    float readSingle(PlaneValueCheck (*rule)(double) = nullptr, const std::string& turkish = {}, const std::string& english = {})
    {
        const int line = in_.lineNumber();
        const double value = readNumber();
        if (!platform::textfile::fitsSingle(value))
            throw platform::textfile::TextFileError(platform::textfile::TextFileError::Kind::OutOfRange, in_.name(), line, lastItem_);
        if (!InPlaneNumberRange(value)) {
            // Too small, not too large: the message says how small a number other than 0 may be.
            const std::string smallest = platform::textfile::formatSingleExact(std::numeric_limits<float>::min());
            fail(line, "Sayi cok kucuk (" + quoted(lastItem_, false) + "): 0 disinda buyuklugu en az " + smallest + " olmali",
                 "The number is too small (" + quoted(lastItem_, true) + "): other than 0, its magnitude must be at least " + smallest);
        }
        const float stored = static_cast<float>(value);
        if (rule) require(line, QuotingTyped(rule(stored), lastItem_), turkish, english);
        return stored;
    }
    // A whole number in low..high: a fraction is damage, not rounded ("2.5" is no support code).
    std::int64_t readWhole(std::int64_t low, std::int64_t high)
    {
        const int line = in_.lineNumber();
        const double value = readNumber();
        if (value != std::floor(value))
            fail(line, quoted(lastItem_, false) + " bir tam sayi degil", quoted(lastItem_, true) + " is not a whole number");
        if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)))
            throw platform::textfile::TextFileError(platform::textfile::TextFileError::Kind::OutOfRange, in_.name(), line, lastItem_);
        return static_cast<std::int64_t>(value);
    }
    std::int16_t readInt16()
    {
        return static_cast<std::int16_t>(readWhole(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    }
    std::int32_t readInt32()
    {
        return static_cast<std::int32_t>(readWhole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    // A code held to its rule, quoted as the file holds it ("2.5" is named as such, not as 2).
    std::int16_t readCode(PlaneValueCheck (*rule)(double), const std::string& turkish = {}, const std::string& english = {})
    {
        const int line = in_.lineNumber();
        const double value = readNumber();
        require(line, QuotingTyped(rule(value), lastItem_), turkish, english);
        return static_cast<std::int16_t>(value);
    }

    // Refuses the file when it ends where `what` should follow.
    void needMore(const char* turkish, const char* english) const
    {
        if (in_.atEnd())
            fail(in_.lineNumber(), std::string("dosya ") + turkish + " gelmeden bitiyor",
                 std::string("the file ends before ") + english);
    }

    // A whole number that must lie in low..high.
    int readIndex(int low, int high, const char* turkish, const char* english)
    {
        const int line = in_.lineNumber();
        const int value = readInt32();
        if (value < low || value > high)
            fail(line, std::string(turkish) + " " + std::to_string(value) + ", " + std::to_string(low) + ".." + std::to_string(high) + " disinda",
                std::string(english) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        return value;
    }

    void readHeader()
    {
        s_.JointCount = readIndex(0, MaxJoints, "dugum sayisi", "the joint count");
        s_.PlaneLoadTypeCount = readIndex(0, MaxLoadTypes, "yuk tipi sayisi", "the load type count");
        s_.MemberCount = readIndex(0, MaxMembers, "cubuk sayisi", "the member count");
        s_.SpareCount = readInt32();
        s_.LoadCaseCount = readIndex(1, LoadCases, "yukleme sayisi", "the load case count");
        s_.SubgradeModulus = readDouble(CheckSubgradeModulus);
        s_.ElasticModulus = readDouble(CheckElasticModulus);
    }

    PlaneJointRecord readJoint(int number)
    {
        PlaneJointRecord j;
        const std::string tr = "dugum " + std::to_string(number), en = "joint " + std::to_string(number);
        j.X = readSingle(CheckCoordinate, tr + ": X", en + ": X");
        j.Y = readSingle(CheckCoordinate, tr + ": Y", en + ": Y");
        // Row numbers must lie inside the tables; that they name rows in use (deleting rows shifts
        // later rows without renumbering what refers to them) and that codes are known is left to
        // the analysis, which refuses what it cannot take.
        j.HostJointI = static_cast<std::int16_t>(readIndex(0, MaxJoints, "ust dugum", "the host joint"));
        j.HostJointJ = static_cast<std::int16_t>(readIndex(0, MaxJoints, "ust dugum", "the host joint"));
        const int supportLine = in_.lineNumber();
        const double support = readNumber();
        const std::string supportItem = lastItem_;
        j.SupportChanged = readInt16();
        if (support == -1) {
            // -1 is a mark an older analysis left in the file, not a support: the joint gets the
            // automatic support again at the next upkeep of the joint table.
            j.Support = 0;
            j.SupportChanged = 0;
            return j;
        }
        require(supportLine, QuotingTyped(CheckSupportCode(support), supportItem), "dugum " + std::to_string(number),
                "joint " + std::to_string(number));
        j.Support = static_cast<std::int16_t>(support);
        return j;
    }

    PlaneLoadTypeRecord readLoadType(int number)
    {
        const std::string tr = "yuk tipi " + std::to_string(number), en = "load type " + std::to_string(number);
        PlaneLoadTypeRecord t;
        t.LoadType = readInt16();
        t.Q = readSingle(CheckLoad, tr, en);
        for (int p = 1; p < PointLoadSlots; ++p) {
            t.P[p] = readSingle(CheckLoad, tr, en);
            t.A[p] = readSingle(CheckLoadPosition, tr, en);
        }
        return t;
    }

    void readMember(int number, PlaneMemberRecord& m)
    {
        const std::string tr = "cubuk " + std::to_string(number), en = "member " + std::to_string(number);
        needMore((tr + " adi").c_str(), ("the name of " + en).c_str());
        m.Name = FitName(in_.readLine());
        needMore((tr + " kesiti").c_str(), ("the section of " + en).c_str());
        m.Section = FitName(in_.readLine());
        needMore((tr + " degerleri").c_str(), ("the values of " + en).c_str());
        m.JointI = static_cast<std::int16_t>(readIndex(0, MaxJoints, "cubuk ucu dugumu", "the member end joint"));
        m.JointJ = static_cast<std::int16_t>(readIndex(0, MaxJoints, "cubuk ucu dugumu", "the member end joint"));
        m.HingeI = readCode(CheckEndCode, tr, en);
        m.HingeJ = readCode(CheckEndCode, tr, en);
        m.UnitWeight = readInt16();
        m.Angle = readSingle();
        m.NodeSpacing = readInt16();
        m.Area = readSingle(CheckArea, tr, en);
        m.Ix = readSingle(CheckMomentOfInertia, tr, en);
        m.WinklerWidth = readSingle(CheckFoundationWidth, tr, en);
        needMore((tr + " yuk tipleri").c_str(), ("the load types of " + en).c_str());
        for (int k = 1; k <= LoadCases; ++k)
            m.LoadType[k] = static_cast<std::int16_t>(readIndex(0, MaxLoadTypes, "yuk tipi", "the load type"));
    }

    void readJointLoads()
    {
        int blankLine = 0;  // the blank line passed over just before, 0 when none
        for (int blocks = 0; blocks < s_.JointCount && !in_.atEnd();) {
            const int line = in_.lineNumber();
            const std::string item = in_.readItem();
            if (item.find_first_not_of(' ') == std::string::npos) {  // a blank line
                blankLine = line;
                continue;
            }
            const auto number = platform::textfile::parseNumberItem(item);
            // The loads of a joint the model does not have would be lost, or come back on a joint added later.
            const int joints = s_.JointCount;
            const bool valid = number && *number >= 1 && *number <= joints && *number == std::floor(*number);
            // A joint number stands alone on its line. Blank lines between the blocks are harmless, but one
            // followed by a line that is no joint number (a line of loads) is where the number was left out: it
            // is named, rather than the next line's first load read as a joint number.
            const bool alone = in_.atEnd() || in_.lineNumber() > line;
            if (blankLine > 0 && (!valid || !alone))
                fail(blankLine, "satir bos: burada yuklu bir dugumun numarasi olmali",
                     "the line is empty where the number of a loaded joint belongs");
            blankLine = 0;
            if (!valid)
                fail(line, "yuklu dugum numarasi " + quoted(item, false) + ", 1.." + std::to_string(joints) + " disinda",
                    "the loaded joint number " + quoted(item, true) + " is outside 1.." + std::to_string(joints));
            ++blocks;
            PlaneJointLoadRecord loads;
            for (int k = 1; k <= LoadCases; ++k) {
                needMore(("dugum " + item + " yukleri").c_str(), ("the loads of joint " + item).c_str());
                const std::string tr = "dugum " + item, en = "joint " + item;
                loads.M[k] = readSingle(CheckLoad, tr, en);
                loads.Px[k] = readSingle(CheckLoad, tr, en);
                loads.Py[k] = readSingle(CheckLoad, tr, en);
            }
            s_.PlaneJointLoadTable[static_cast<int>(*number)] = loads;
        }
        // The model holds one block of loads per joint: more blocks than joints (a joint's loads given twice)
        // would be left unread without a word.
        if (!in_.onlyBlanksLeft()) {
            const std::string joints = std::to_string(s_.JointCount);
            fail(in_.lineNumber(), "dosya " + joints + " dugumun yuklerinden sonra da suruyor (bir dugumun yukleri iki kez verilmis olabilir)",
                 "the file goes on after the loads of its " + joints + " joints (a joint's loads may be given twice)");
        }
    }

    PlaneProgramState& s_;
    ItemReader& in_;
    std::string lastItem_;  // the item readNumber read last, as the file holds it
};

// The refusal of a file the reader stopped in at `line` with `message`. A blank value lying before that line,
// in a file laid out as the program writes it, is named in its place: after a blank last value of a line the
// reader goes on with the next line's values and stops further on, at another line and value. A blank value
// on the line itself is named when the reader stopped at a blank item or at the file's end (`atBlank`);
// otherwise the reader stopped at something before it on the line.
std::string RefusalNamingABlankValue(const std::filesystem::path& path, int line, bool atBlank, std::string message, bool english)
{
    // A refusal of no line (a file that could not be opened, or is no file) needs no second look at the file.
    if (line <= 0) return message;
    const std::optional<PlaneBlankValue> blank = FirstBlankValueInLayout(path, line);
    if (!blank || blank->Line > line || (blank->Line == line && !atBlank)) return message;
    return PlaneFileProblem(path.string(), blank->Line, blank->Turkish, blank->English).message(english);
}

}  // namespace

void DeriveModelUnits(PlaneProgramState& s)
{
    const bool tonnes = s.UnitOptions[1] == 0;
    s.ForceUnitLabel = tonnes ? " (t)" : "(kN)";
    s.ForceUnitFactor = tonnes ? 1 : 10;
    s.LineLoadUnitLabel = tonnes ? " t/m" : "kN/m";
    s.LineLoadUnitFactor = tonnes ? 1 : 10;
}

PlaneOutcome PlaneReadModelFile(PlaneProgramState& s, const std::filesystem::path& path)
{
    // The file is read into a copy of the state, so that a damaged file leaves the model on screen whole.
    auto next = std::make_unique<PlaneProgramState>(s);
    next->MainWindow = nullptr;
    const bool english = s.LanguageFlag != 0;
    PlaneOutcome outcome;
    try {
        PlaneNewModel(*next);
        ItemReader in = ItemReader::open(path);
        ModelFileReader(*next, in).read();
    } catch (const platform::textfile::TextFileError& e) {
        using Kind = platform::textfile::TextFileError::Kind;
        const bool atBlank = e.kind() == Kind::UnexpectedEnd ||
                             (e.kind() == Kind::BadNumber && e.item().find_first_not_of(" \t") == std::string::npos);
        outcome = PlaneOutcome::failure(RefusalNamingABlankValue(path, e.line(), atBlank, e.message(english), english));
    } catch (const PlaneFileProblem& e) {
        outcome = PlaneOutcome::failure(RefusalNamingABlankValue(path, e.line(), false, e.message(english), english));
    }
    if (!outcome) {
        if (s.MainWindow) s.MainWindow->showMessage(outcome.message);
        return outcome;
    }
    next->MainWindow = s.MainWindow;
    s = std::move(*next);
    DeriveModelUnits(s);
    RefillCaseList(s);
    return outcome;
}

}  // namespace kiv1
