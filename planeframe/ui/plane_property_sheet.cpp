#include "planeframe/ui/plane_property_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "planeframe/drawing/joint_table_upkeep.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/section_from_name.h"
#include "planeframe/model/section_name_lookup.h"
#include "planeframe/ui/plane_key_panel_keys.h"
#include "platform/text/message_quote.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/number_format.h"

namespace kiv1 {
namespace {

using platform::text::FormatNumber;
using platform::text::LeadingNumber;
using platform::text::NumberText;

PlaneSheetRow row(std::string caption, std::string text, int subject = NoKeys, int width = 7)
{
    return PlaneSheetRow{std::move(caption), std::move(text), subject, width};
}

std::string pick(const PlaneProgramState& s, const char* turkish, const char* english)
{
    return PickLanguageText(s, turkish, english);
}

std::string pageCaption(int record, const std::string& title)
{
    return (record >= 0 ? " " : "") + std::to_string(record) + title;
}

// How a row's text is read as a number: always the whole text, blanks around it dropped.
enum class Reading {
    Typed,  // the first "," is the decimal point
    Plain,  // "." alone is the decimal point: a "," makes the text no number
};

// A 16-bit row that holds a code, a count or a record number takes whole numbers only ("2.5" is refused,
// not rounded); a row of a size in whole millimetres or kilograms rounds to the nearest.
enum class Fraction { Refused, Rounded };

// Reads the changed rows of a sheet into record fields, refusing what does not fit. A text that holds no
// number ("NaN", "inf", "2x", a blank) is refused like any value the field cannot take, quoting the text:
// it is never taken for 0.
class RowReader {
public:
    RowReader(const PlaneProgramState& s, const PlaneSheet& sheet, const std::vector<std::string>& texts,
              const std::vector<std::string>& shown)
        : s_(s), sheet_(sheet), texts_(texts), shown_(shown)
    {
    }

    bool has(int row) const { return row >= 0 && row < static_cast<int>(texts_.size()); }
    const std::string& text(int row) const { return texts_[static_cast<std::size_t>(row)]; }
    bool changed(int row) const
    {
        if (!has(row)) return false;
        return row >= static_cast<int>(shown_.size()) || shown_[static_cast<std::size_t>(row)] != text(row);
    }
    // The row's number, "-0" as 0; none when its text is no number.
    std::optional<double> value(int row, Reading how) const
    {
        if (!has(row)) return std::nullopt;
        const std::optional<double> v = platform::text::TypedNumber(text(row), how == Reading::Typed);
        if (!v) return std::nullopt;
        return *v + 0.0;
    }

    // A name loses the blanks around it: the boxes start blank-padded, and a name typed after the blanks
    // must name what it says (a section "      IPE300" is no section, and a blank first character leaves a
    // member uncounted).
    void name(int row, std::string& field) const
    {
        if (changed(row)) field = FitName(TrimLeft(TrimRight(text(row))));
    }
    // A 16-bit field (a fraction refused or rounded to the nearest whole number, a half to the even one), or
    // a field of a narrower range; a value the model's rule refuses keeps the field as it was.
    void whole(int row, std::int16_t& field, Reading how, Fraction fraction, int lowest = std::numeric_limits<std::int16_t>::min(),
               int highest = std::numeric_limits<std::int16_t>::max(), PlaneValueCheck (*rule)(double) = nullptr)
    {
        if (!changed(row)) return;
        const std::optional<double> typed = value(row, how);
        if (!typed) {
            refuseNoNumber(row, rule);
            return;
        }
        const double v = *typed;
        if (rule) {
            if (const PlaneValueCheck why = rule(v)) {
                refuseByRule(row, why);
                return;
            }
        }
        const double rounded = std::nearbyint(v);
        if (fraction == Fraction::Refused && rounded != v) {
            refuse(row, "tam sayi olmali", "it must be a whole number");
            return;
        }
        if (!std::isfinite(v) || rounded < lowest || rounded > highest) {
            refuseRange(row, lowest, highest);
            return;
        }
        field = static_cast<std::int16_t>(rounded + 0.0);
    }
    void whole(int row, std::int16_t& field, Reading how, Fraction fraction, PlaneValueCheck (*rule)(double))
    {
        whole(row, field, how, fraction, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), rule);
    }
    // A 32-bit float field: the value must be a number a float holds with its digits, neither beyond the
    // largest float (so that the file written reads back) nor, other than 0, below the smallest normal one
    // (so that it is not stored as 0), and pass the model's rule both as typed (a value a little beyond a
    // limit is beyond it, though it would be stored as the limit) and as stored.
    void single(int row, float& field, Reading how, PlaneValueCheck (*rule)(double) = nullptr)
    {
        if (!changed(row)) return;
        const std::optional<double> typed = value(row, how);
        if (!typed) {
            refuseNoNumber(row, rule);
            return;
        }
        const double v = *typed;
        if (!platform::textfile::fitsSingle(v)) {
            const std::string largest = platform::textfile::formatSingleExact(std::numeric_limits<float>::max());
            refuse(row, ("sayi cok buyuk: buyuklugu en fazla " + largest + " olabilir").c_str(),
                   ("number too large: its magnitude must be at most " + largest).c_str());
            return;
        }
        if (!InPlaneNumberRange(v)) {
            // 0 is taken: the message says so, and how small a number other than 0 may be.
            const std::string smallest = platform::textfile::formatSingleExact(std::numeric_limits<float>::min());
            refuse(row, ("sayi cok kucuk: 0 disinda buyuklugu en az " + smallest + " olmali").c_str(),
                   ("number too small: other than 0, its magnitude must be at least " + smallest).c_str());
            return;
        }
        const float stored = static_cast<float>(v);
        if (rule) {
            PlaneValueCheck why = rule(v);
            if (!why) why = rule(stored);
            if (why) {
                refuseByRule(row, why);
                return;
            }
        }
        field = stored;
    }
    // A text that holds no number: in the rule's words where the row has a rule.
    void refuseNoNumber(int row, PlaneValueCheck (*rule)(double))
    {
        if (!rule) {
            refuse(row, "sayi degil", "it is not a number");
            return;
        }
        const PlaneValueCheck why = NotANumber(rule, text(row));
        messages.push_back(PickLanguageText(s_, caption(row) + ": " + why->Turkish + ". Eski deger korundu.",
                                            caption(row) + ": " + why->English + ". The old value is kept."));
    }
    // The rule's refusal, quoting the value as typed.
    void refuseByRule(int row, const PlaneValueCheck& check)
    {
        const PlaneValueCheck why = QuotingTyped(check, text(row));
        messages.push_back(PickLanguageText(s_, caption(row) + ": " + why->Turkish + ". Eski deger korundu.",
                                            caption(row) + ": " + why->English + ". The old value is kept."));
    }

    std::vector<std::string> messages;

private:
    std::string caption(int row) const
    {
        if (row < 0 || row >= static_cast<int>(sheet_.Rows.size())) return "";
        return platform::text::LabelWords(sheet_.Rows[static_cast<std::size_t>(row)].Caption);
    }
    // The row's text as a refusal quotes it: blanks around it dropped, a long text shortened with its length
    // (platform/text/message_quote.h), a blank text said to be empty.
    std::string quoted(int row) const
    {
        const std::string typed = TrimLeft(TrimRight(text(row)));
        if (typed.empty()) return pick(s_, "bos metin", "the empty text");
        return platform::text::ShownForMessage(typed, s_.LanguageFlag != 0);
    }
    void refuseRange(int row, int lowest, int highest)
    {
        const std::string range = std::to_string(lowest) + " .. " + std::to_string(highest);
        messages.push_back(PickLanguageText(s_, caption(row) + ": " + quoted(row) + " kabul edilmedi, deger araligi " + range + ". Eski deger korundu.",
                                            caption(row) + ": " + quoted(row) + " refused, the value must lie in " + range + ". The old value is kept."));
    }
    void refuse(int row, const char* turkish, const char* english)
    {
        if (TrimLeft(TrimRight(text(row))).empty()) {
            messages.push_back(PickLanguageText(s_, caption(row) + ": bos birakilmis, bir sayi gerekli. Eski deger korundu.",
                                                caption(row) + ": left empty, a number is needed. The old value is kept."));
            return;
        }
        messages.push_back(PickLanguageText(s_, caption(row) + ": " + quoted(row) + " kabul edilmedi, " + turkish + ". Eski deger korundu.",
                                            caption(row) + ": " + quoted(row) + " refused, " + english + ". The old value is kept."));
    }

    const PlaneProgramState& s_;
    const PlaneSheet& sheet_;
    const std::vector<std::string>& texts_;
    const std::vector<std::string>& shown_;
};

std::string beyondTableMessage(const PlaneProgramState& s, int record, int last)
{
    return PickLanguageText(s, "Kayit " + std::to_string(record) + " tablonun disinda (son kayit " + std::to_string(last) + ")",
                            "Record " + std::to_string(record) + " lies beyond the table (last record " + std::to_string(last) + ")");
}

// ---------------------------------------------------------------- sheets

PlaneSheet profileSheet(const PlaneProgramState& s, int record)
{
    PlaneSheet sheet;
    const ProfileRecord& p = s.ProfileTable[record];
    sheet.Rows = {
        row(pick(s, "PROFIL ISMI", "PROFILE NAME"), p.Name),
        row(pick(s, "PROFIL TIPI", "PROFILE TYPE"), NumberText(p.Type), ProfileTypeKeys),
        row("H                  (mm)", NumberText(p.H)),
        row("B                  (mm)", NumberText(p.B)),
        row("Tw                 (mm)", NumberText(p.Tw)),
        row("Tf                 (mm)", NumberText(p.Tf)),
        row("r1                 (mm)", NumberText(p.R1)),
        row("r2                 (mm)", NumberText(p.R2)),
        row(pick(s, "EGIM              ( % )", "SLOPE             ( % )"), FormatNumber(p.Slope, "###0.##")),
        row("\xC3\x98                  (mm)", NumberText(p.Diameter)),
        row("W1                 (mm)", NumberText(p.W1)),
        row("G                (kg/m)", FormatNumber(p.Weight, "###0.##"), WeightKey),
    };
    sheet.Caption = pageCaption(record, pick(s, ".  PROFIL  BILGISI", ".  PROFILE  PROPERTIES"));
    sheet.PageWidth = 570, sheet.ExtraHeight = 100, sheet.CaptionWidth = 130, sheet.ListWidth = 100;
    return sheet;
}

PlaneSheet groupProfileSheet(const PlaneProgramState& s, int record)
{
    PlaneSheet sheet;
    const PlaneGroupProfileRecord& g = s.PlaneGroupProfileTable[record];
    sheet.Rows = {row(pick(s, "GRUP PROFIL ISMI", "GRUP PROFILE NAME"), g.Name),
                  row(pick(s, "GRUP PROFIL TIPI", "GRUP PROFILE TYPE"), NumberText(g.Type))};
    for (int k = 1; k <= 4; ++k) {
        const std::string d = std::to_string(k);
        sheet.Rows.push_back(row(pick(s, (d + ". Profil").c_str(), (d + ". Profile").c_str()), g.PartName[k], SectionPickerKeys));
        sheet.Rows.push_back(row(pick(s, (d + ". Profil X        (mm)").c_str(), (d + ". Profile X       (mm)").c_str()), NumberText(g.PartX[k])));
        sheet.Rows.push_back(row(pick(s, (d + ". Profil Y        (mm)").c_str(), (d + ". Profile Y       (mm)").c_str()), NumberText(g.PartY[k])));
        sheet.Rows.push_back(row(pick(s, (d + ". Profil ACISI     (\xC2\xB0)").c_str(), (d + ". Profile ANGLE    (\xC2\xB0)").c_str()),
                                 NumberText(g.PartAngle[k]), OrientationKeys));
    }
    sheet.Rows.push_back(row(pick(s, "Profil agirligi  (kg/m)", "Profile weight   (kg/m)"), NumberText(g.Weight)));
    sheet.Rows.push_back(row(pick(s, "Profil bag araligi (mm)", "Profil tie spaceing(mm)"), NumberText(g.TieSpacing)));
    sheet.Caption = pageCaption(record, pick(s, ".  GRUP PROFIL  BILGISI", ".  GROUP PROFILE PROPERTIES"));
    sheet.PageWidth = 570, sheet.ExtraHeight = 80, sheet.CaptionWidth = 130, sheet.ListWidth = 100;
    return sheet;
}

PlaneSheet memberSheet(const PlaneProgramState& s, int record)
{
    PlaneSheet sheet;
    const PlaneMemberRecord& m = s.PlaneMemberTable[record];
    sheet.Rows = {
        row(pick(s, "ELEMAN ISMI", "MEMBER NAME"), m.Name, MemberNameKeys),
        row(pick(s, "KESIT", "SECTION"), m.Section, SectionPickerKeys),
        row(pick(s, "1. uc mesnet sarti", "1. joint support case"), FormatNumber(m.HingeI, "##0"), FirstEndKeys, 3),
        row(pick(s, "2. uc mesnet sarti", "2. joint support case"), FormatNumber(m.HingeJ, "##0"), SecondEndKeys, 3),
        row(pick(s, "1. nokta no", "1. joint no"), FormatNumber(m.JointI, "###0"), NoKeys, 3),
        row(pick(s, "2. nokta no", "2. joint no"), FormatNumber(m.JointJ, "###0"), NoKeys, 3),
        row(pick(s, "NODE aralik sayisi", "NODE spacing number"), FormatNumber(m.NodeSpacing, "###0"), NoKeys, 3),
        row(pick(s, "Profil acisi       (\xC2\xB0)", "Profile angle      (\xC2\xB0)"), FormatNumber(m.Angle, "###0.##"), OrientationKeys, 3),
        row("G                  kg/m", FormatNumber(m.UnitWeight, "###0.##")),
        row(pick(s, "A alan              cm\xC2\xB2", "A area              cm\xC2\xB2"), FormatNumber(m.Area, "#########0")),
        row(pick(s, "Ix atalet momenti  cm4", "Ix moment of inertia cm4"), FormatNumber(m.Ix, "#########0")),
        row(pick(s, "Winkler genisligi    m", "Winkler beam width   m"), FormatNumber(m.WinklerWidth, "###0.##")),
    };
    for (int k = 1; k <= LoadCases; ++k)
        sheet.Rows.push_back(row(CaseCaption(s, k) + pick(s, " yuk no", " load no"), NumberText(m.LoadType[k]), LoadTypeList));
    sheet.Caption = pageCaption(record, pick(s, ".  ELEMAN  BILGISI", ".  MEMBER PROPERTIES"));
    sheet.PageWidth = 570, sheet.ExtraHeight = 100, sheet.CaptionWidth = 150, sheet.ListWidth = 70;
    return sheet;
}

PlaneSheet loadTypeSheet(const PlaneProgramState& s, int record)
{
    PlaneSheet sheet;
    const PlaneLoadTypeRecord& t = s.PlaneLoadTypeTable[record];
    sheet.Rows = {row(pick(s, "YUK TIPI", "LOAD TYPE"), NumberText(t.LoadType)),
                  row("Q1                      (t/m)", NumberText(t.Q))};
    for (int k = 1; k <= 5; ++k) {
        const std::string d = std::to_string(k);
        const std::string gap = k == 5 ? "       " : "        ";
        sheet.Rows.push_back(row(pick(s, ("P" + d + " tekil yuk    " + gap + "(t)").c_str(), ("P" + d + " singular load" + gap + "(t)").c_str()),
                                 NumberText(t.P[k])));
        sheet.Rows.push_back(row(pick(s, ("A" + d + " sol uc mesafesi  (m)").c_str(), ("A" + d + " lft joint distance (m)").c_str()),
                                 NumberText(t.A[k])));
    }
    sheet.Caption = pageCaption(record, pick(s, ". TIP ELEMAN YUK  BILGISI", ". TYPE MEMBER LOAD       "));
    sheet.PageWidth = 500, sheet.ExtraHeight = 80, sheet.CaptionWidth = 150, sheet.ListWidth = 55;
    return sheet;
}

PlaneSheet jointSheet(const PlaneProgramState& s, int record)
{
    PlaneSheet sheet;
    const PlaneJointRecord& j = s.PlaneJointTable[record];
    const PlaneJointLoadRecord& load = s.PlaneJointLoadTable[record];
    sheet.Rows = {row(pick(s, "X koordinati        (m)", "X coordinates       (m)"), NumberText(j.X)),
                  row(pick(s, "Y koordinati        (m)", "Y coordinates       (m)"), NumberText(j.Y)),
                  row(pick(s, "MESNET TIPI", "SUPPORT TYPE"), NumberText(j.Support), SupportKeys, 3)};
    const int cases = std::clamp(s.LoadCaseCount, 1, LoadCases);
    for (int k = 1; k <= cases; ++k) {
        sheet.Rows.push_back(row(CaseCaption(s, k) + "  Mx   (tm)", NumberText(load.M[k])));
        sheet.Rows.push_back(row(CaseCaption(s, k) + "  Px   (t)", NumberText(load.Px[k])));
        sheet.Rows.push_back(row(CaseCaption(s, k) + "  Py    (t)", NumberText(load.Py[k])));
    }
    sheet.Caption = pageCaption(record, pick(s, ". NOKTA KOORDINAT VE YUK  BILGISI", ". JOINT COORDINATES AND LOAD DATA"));
    sheet.PageWidth = 500, sheet.ExtraHeight = 80, sheet.CaptionWidth = 150, sheet.ListWidth = 55;
    sheet.MinimumRows = 11;
    return sheet;
}

// ---------------------------------------------------------------- stores

bool usedLoadType(const PlaneLoadTypeRecord& t)
{
    if (t.LoadType != 0 || t.Q != 0) return true;
    for (int k = 1; k < PointLoadSlots; ++k)
        if (t.P[k] != 0 || t.A[k] != 0) return true;
    return false;
}

void storeProfile(PlaneProgramState& s, int record, RowReader& r, PlaneStoreOutcome& out)
{
    // The values reach "KIV1.PRO" and, through a section's name, members: each is held to what a profile
    // can have.
    ProfileRecord p = s.ProfileTable[record];
    r.name(0, p.Name);
    r.whole(1, p.Type, Reading::Typed, Fraction::Refused);
    r.whole(2, p.H, Reading::Typed, Fraction::Rounded, CheckProfileSize);
    r.whole(3, p.B, Reading::Typed, Fraction::Rounded, CheckProfileSize);
    r.single(4, p.Tw, Reading::Typed, CheckProfileThickness);
    r.single(5, p.Tf, Reading::Typed, CheckProfileThickness);
    r.whole(6, p.R1, Reading::Typed, Fraction::Rounded, CheckProfileSize);
    r.whole(7, p.R2, Reading::Typed, Fraction::Rounded, CheckProfileSize);
    r.single(8, p.Slope, Reading::Typed, CheckProfileSlope);
    r.whole(9, p.Diameter, Reading::Typed, Fraction::Rounded, CheckProfileSize);
    r.whole(10, p.W1, Reading::Typed, Fraction::Rounded, CheckProfileSize);
    r.single(11, p.Weight, Reading::Typed, CheckProfileWeight);
    s.ProfileTable[record] = p;
    out.Written = true;
    if (p.Type > 0 && p.H > 0 && p.B > 0 && FirstCharacterCode(p.Name) > 40 && record > s.ProfileCount) s.ProfileCount = record;
}

void storeGroupProfile(PlaneProgramState& s, int record, RowReader& r, PlaneStoreOutcome& out)
{
    PlaneGroupProfileRecord g = s.PlaneGroupProfileTable[record];
    r.name(0, g.Name);
    r.whole(1, g.Type, Reading::Typed, Fraction::Refused);
    for (int k = 1; k <= 4; ++k) {
        r.name(4 * k - 2, g.PartName[k]);
        r.whole(4 * k - 1, g.PartX[k], Reading::Plain, Fraction::Rounded);
        r.whole(4 * k, g.PartY[k], Reading::Plain, Fraction::Rounded);
        r.whole(4 * k + 1, g.PartAngle[k], Reading::Plain, Fraction::Rounded);
    }
    r.single(18, g.Weight, Reading::Plain, CheckProfileWeight);
    r.whole(19, g.TieSpacing, Reading::Plain, Fraction::Rounded);
    s.PlaneGroupProfileTable[record] = g;
    out.Written = true;
    if (FirstCharacterCode(g.Name) > 40 && FirstCharacterCode(g.PartName[1]) > 40 && record > s.GroupProfileCount)
        s.GroupProfileCount = record;
}

// A section typed by name (not picked) brings its values along as a pick does: the weight, area and Ix rows
// take the texts the pick would have put there, unless the user typed them too or the name is the one the
// member already has. The name loses the blanks around it before it is looked up. A name no section answers
// to is told, and the section row is then not read: the member keeps the section it had (a new member stays
// uncounted until it has one). Returns the rows to read.
std::vector<std::string> withTypedSectionValues(PlaneProgramState& s, int record, const std::vector<std::string>& texts,
                                                const std::vector<std::string>& shown, std::vector<std::string>& messages)
{
    constexpr std::size_t kSectionRow = 1, kWeightRow = 8, kAreaRow = 9, kIxRow = 10;
    const auto changed = [&](std::size_t row) { return row < texts.size() && (row >= shown.size() || texts[row] != shown[row]); };
    std::vector<std::string> rows = texts;
    if (!changed(kSectionRow) || changed(kWeightRow) || changed(kAreaRow) || changed(kIxRow)) return rows;
    // The member holds the name's first 12 characters, and takes the values of the name it holds, so that a
    // longer rectangle name ("125.25x140.75") is analysed at the size it is drawn with ("125.25x140.7").
    const std::string name = TrimRight(FitName(TrimLeft(TrimRight(texts[kSectionRow]))));
    if (name.empty() || name == TrimLeft(TrimRight(s.PlaneMemberTable[record].Section))) return rows;
    const bool counted = record <= s.MemberCount;
    const auto keepSection = [&] {
        rows[kSectionRow] = kSectionRow < shown.size() ? shown[kSectionRow] : s.PlaneMemberTable[record].Section;
        return rows;
    };
    // A name the library answers to whose values are no number (a profile of absurd sizes) is told below
    // as such, not as unknown.
    const bool known = LookUpSectionName(s, name).Kind != SectionNameKind::None;
    if (!known || SectionFromName(s, name).Area == 0) {
        messages.push_back(
            counted ? PickLanguageText(s, "Kesit \"" + name + "\" bulunamadi: cubugun kesiti degismedi.",
                                       "Section \"" + name + "\" is not known: the member keeps its section.")
                    : PickLanguageText(s, "Kesit \"" + name + "\" bulunamadi: cubuk kesiti olmadan sayilmaz.",
                                       "Section \"" + name + "\" is not known: the member is not counted without a section."));
        return keepSection();
    }
    const SectionRowTexts values = SectionRowTextsOf(s, name);
    if (!values.Usable) {
        messages.push_back(UnusableSectionMessage(s, name, values.Problem, counted));
        return keepSection();
    }
    if (rows.size() <= kIxRow) rows.resize(kIxRow + 1);
    rows[kWeightRow] = values.Weight;
    rows[kAreaRow] = values.Area;
    rows[kIxRow] = values.Ix;
    return rows;
}

void storeMember(PlaneProgramState& s, int record, RowReader& r, PlaneStoreOutcome& out)
{
    const PlaneMemberRecord before = s.PlaneMemberTable[record];
    PlaneMemberRecord m = before;
    r.name(0, m.Name);
    r.name(1, m.Section);
    r.whole(2, m.HingeI, Reading::Typed, Fraction::Refused, CheckEndCode);
    r.whole(3, m.HingeJ, Reading::Typed, Fraction::Refused, CheckEndCode);
    // Joint numbers and load-type numbers are rows of their tables.
    r.whole(4, m.JointI, Reading::Plain, Fraction::Refused, 0, MaxJoints);
    r.whole(5, m.JointJ, Reading::Plain, Fraction::Refused, 0, MaxJoints);
    r.whole(6, m.NodeSpacing, Reading::Plain, Fraction::Refused);
    r.single(7, m.Angle, Reading::Typed);
    r.whole(8, m.UnitWeight, Reading::Typed, Fraction::Rounded);
    r.single(9, m.Area, Reading::Typed, CheckArea);
    r.single(10, m.Ix, Reading::Typed, CheckMomentOfInertia);
    // Read like every other number, so "0,5" is 0.5 and not 0.
    r.single(11, m.WinklerWidth, Reading::Typed, CheckFoundationWidth);
    for (int k = 1; k <= LoadCases; ++k) r.whole(11 + k, m.LoadType[k], Reading::Plain, Fraction::Refused, 0, MaxLoadTypes);
    s.PlaneMemberTable[record] = m;
    out.Written = true;
    const int countBefore = s.MemberCount;
    if (FirstCharacterCode(m.Section) > 34 && record > s.MemberCount) s.MemberCount = record;
    // The automatic supports hang on the members' ends, end codes and Ix: they follow every such change,
    // and supports the user typed stay.
    bool supportsMoved = false;
    if (s.MemberCount != countBefore || m.JointI != before.JointI || m.JointJ != before.JointJ ||
        m.HingeI != before.HingeI || m.HingeJ != before.HingeJ || m.Ix != before.Ix) {
        std::vector<std::int16_t> supports;
        for (int j = 1; j <= std::clamp(s.JointCount, 0, MaxJoints); ++j) supports.push_back(s.PlaneJointTable[j].Support);
        UpdateHostsAndAutomaticSupports(s);
        for (int j = 1; j <= static_cast<int>(supports.size()); ++j)
            supportsMoved = supportsMoved || s.PlaneJointTable[j].Support != supports[static_cast<std::size_t>(j - 1)];
    }
    out.Redraw = supportsMoved || m.Name != before.Name || m.Section != before.Section || m.JointI != before.JointI ||
                 m.JointJ != before.JointJ || m.NodeSpacing != before.NodeSpacing || m.Angle != before.Angle ||
                 m.LoadType != before.LoadType;
}

void storeLoadType(PlaneProgramState& s, int record, RowReader& r, PlaneStoreOutcome& out)
{
    PlaneLoadTypeRecord t = s.PlaneLoadTypeTable[record];
    r.whole(0, t.LoadType, Reading::Typed, Fraction::Refused);
    r.single(1, t.Q, Reading::Typed, CheckLoad);
    for (int k = 1; k <= 5; ++k) {
        r.single(2 * k, t.P[k], Reading::Typed, CheckLoad);
        r.single(2 * k + 1, t.A[k], Reading::Typed, CheckLoadPosition);
    }
    out.Redraw = !(t == s.PlaneLoadTypeTable[record]);
    s.PlaneLoadTypeTable[record] = t;
    out.Written = true;
    // A load type stored as it was shown is no edit: the count stays, an all-zero row a member names with it.
    if (!out.Redraw) return;
    // The count is the highest row that holds any value: a row with loads only in P2 to P5 counts too.
    const int top = std::min(std::max(s.PlaneLoadTypeCount, record) + 1, MaxLoadTypes);
    int count = 0;
    for (int row = top; row >= 1; --row)
        if (usedLoadType(s.PlaneLoadTypeTable[row])) {
            count = row;
            break;
        }
    s.PlaneLoadTypeCount = count;
}

void storeJoint(PlaneProgramState& s, int record, RowReader& r, PlaneStoreOutcome& out)
{
    PlaneJointRecord j = s.PlaneJointTable[record];
    PlaneJointLoadRecord load = s.PlaneJointLoadTable[record];
    const PlaneJointRecord before = j;
    const PlaneJointLoadRecord loadBefore = load;
    r.single(0, j.X, Reading::Typed, CheckCoordinate);
    r.single(1, j.Y, Reading::Typed, CheckCoordinate);
    r.whole(2, j.Support, Reading::Typed, Fraction::Refused, CheckSupportCode);
    if (j.Support != before.Support) j.SupportChanged = 1;
    const int cases = std::clamp(s.LoadCaseCount, 1, LoadCases);
    for (int k = 1; k <= cases; ++k) {
        r.single(3 * k, load.M[k], Reading::Typed, CheckLoad);
        r.single(3 * k + 1, load.Px[k], Reading::Typed, CheckLoad);
        r.single(3 * k + 2, load.Py[k], Reading::Typed, CheckLoad);
    }
    s.PlaneJointTable[record] = j;
    s.PlaneJointLoadTable[record] = load;
    out.Written = true;
    // A joint stored as it was shown is no edit: the new joint is not added, and the joint table is not put in
    // order (which would remove the joints of a model read from a file that no member uses).
    if (j == before && load == loadBefore) return;
    out.JointStored = true;
    if (record > s.JointCount) s.JointCount = record;
    out.Redraw = j.X != before.X || j.Y != before.Y || j.Support != before.Support || !(load == loadBefore);
}

}  // namespace

int PlaneSheetMode(int kind)
{
    switch (kind) {
    case ProfilePageKind: return 1;
    case GroupProfilePageKind: return 2;
    case MemberPageKind: return 3;
    case LoadTypePageKind: return 4;
    case JointPageKind: return 5;
    default: return 0;
    }
}

std::string CaseCaption(const PlaneProgramState& s, int k)
{
    const std::string name = k >= 1 && k <= LoadCases ? s.LoadCaseNames[static_cast<std::size_t>(k)] : "";
    return std::to_string(k) + "-" + FitText(name, 10);
}

PlaneSheet MakePlaneSheet(const PlaneProgramState& s, int kind, int record)
{
    PlaneSheet sheet;
    const int last = PlaneLastRecord(kind);
    if (last == 0 || record < 1 || record > last) return sheet;
    switch (kind) {
    case ProfilePageKind: sheet = profileSheet(s, record); break;
    case GroupProfilePageKind: sheet = groupProfileSheet(s, record); break;
    case MemberPageKind: sheet = memberSheet(s, record); break;
    case LoadTypePageKind: sheet = loadTypeSheet(s, record); break;
    case JointPageKind: sheet = jointSheet(s, record); break;
    default: return sheet;
    }
    sheet.Kind = kind;
    sheet.Mode = PlaneSheetMode(kind);
    sheet.Record = record;
    return sheet;
}

std::vector<std::string> PlaneRowTexts(const PlaneSheet& sheet)
{
    std::vector<std::string> texts;
    texts.reserve(sheet.Rows.size());
    for (const PlaneSheetRow& r : sheet.Rows) texts.push_back(r.Text);
    return texts;
}

PlaneStoreOutcome StorePlaneSheet(PlaneProgramState& s, int kind, int record, const std::vector<std::string>& texts,
                                  const std::vector<std::string>& shown)
{
    PlaneStoreOutcome out;
    const int last = PlaneLastRecord(kind);
    if (last == 0) return out;
    if (record < 1 || record > last) {
        out.Messages.push_back(beyondTableMessage(s, record, last));
        return out;
    }
    const PlaneSheet sheet = MakePlaneSheet(s, kind, record);
    std::vector<std::string> sectionMessages;
    const std::vector<std::string> rows =
        kind == MemberPageKind ? withTypedSectionValues(s, record, texts, shown, sectionMessages) : texts;
    RowReader reader(s, sheet, rows, shown);
    reader.messages = std::move(sectionMessages);
    switch (kind) {
    case ProfilePageKind: storeProfile(s, record, reader, out); break;
    case GroupProfilePageKind: storeGroupProfile(s, record, reader, out); break;
    case MemberPageKind: storeMember(s, record, reader, out); break;
    case LoadTypePageKind: storeLoadType(s, record, reader, out); break;
    case JointPageKind: storeJoint(s, record, reader, out); break;
    default: break;
    }
    out.Messages = std::move(reader.messages);
    return out;
}

int PlaneRecordCount(const PlaneProgramState& s, int kind)
{
    switch (kind) {
    case ProfilePageKind: return s.ProfileCount;
    case GroupProfilePageKind: return s.GroupProfileCount;
    case MemberPageKind: return s.MemberCount;
    case LoadTypePageKind: return s.PlaneLoadTypeCount;
    case JointPageKind: return s.JointCount;
    default: return 0;
    }
}

int PlaneLastRecord(int kind)
{
    switch (kind) {
    case ProfilePageKind: return MaxProfiles;
    case GroupProfilePageKind: return MaxGroupProfiles;
    case MemberPageKind: return MaxMembers;
    case LoadTypePageKind: return MaxLoadTypes;
    case JointPageKind: return MaxJoints;
    default: return 0;
    }
}

int PlanePagedRecord(const PlaneProgramState& s, int kind, int record, int step)
{
    const int last = std::min(PlaneRecordCount(s, kind) + 1, PlaneLastRecord(kind));
    if (step < 0) return std::max(1, record - 1);
    if (step == 0) return record;
    if (kind == MemberPageKind && record >= 1 && record <= MaxMembers) {
        const PlaneMemberRecord& m = s.PlaneMemberTable[record];
        if (m.JointI == 0 || m.JointJ == 0) return record;
    }
    return std::clamp(record + 1, 1, std::max(1, last));
}

std::vector<std::string> PlaneRecordListItems(const PlaneProgramState& s, int kind)
{
    std::vector<std::string> items;
    const int last = PlaneLastRecord(kind);
    const int shown = std::min(PlaneRecordCount(s, kind) + 1, last);
    items.reserve(static_cast<std::size_t>(std::max(0, shown)));
    for (int r = 1; r <= shown; ++r) items.push_back(PlaneRecordListItem(s, kind, r));
    return items;
}

std::string PlaneRecordListItem(const PlaneProgramState& s, int kind, int record)
{
    std::string item = std::to_string(record);
    if (record < 1 || record > PlaneLastRecord(kind)) return item;
    if (kind == ProfilePageKind) item += "-" + TrimRight(s.ProfileTable[record].Name);
    if (kind == GroupProfilePageKind) item += "-" + TrimRight(s.PlaneGroupProfileTable[record].Name);
    if (kind == MemberPageKind) item += "-" + TrimRight(s.PlaneMemberTable[record].Name);
    return item;
}

std::vector<int> NextMemberNumbers(const PlaneProgramState& s)
{
    // Letters in the order they are tested, and where each one's counter goes (B, C, O, U, V, D).
    const std::string tested = "OUVDCB";
    const std::string order = "BCOUVD";
    std::vector<int> highest(order.size(), 0);
    for (int m = 1; m <= s.MemberCount && m <= MaxMembers; ++m) {
        const std::string name = TrimRight(s.PlaneMemberTable[m].Name);
        if (name.empty()) continue;
        // A number beyond what a counter holds (a name read from a file may carry any) counts for nothing.
        const double value = LeadingNumber(name.substr(1));
        if (!(value > -1e9 && value < 1e9)) continue;
        const int number = static_cast<int>(value);
        for (char letter : tested) {
            if (name.find(letter) == std::string::npos) continue;
            int& top = highest[order.find(letter)];
            top = std::max(top, number);
            break;
        }
    }
    for (int& n : highest) ++n;
    return highest;
}

}  // namespace kiv1
