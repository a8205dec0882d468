// The row texts of each sheet read back into the model, and the page's paging.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/text/ascii_letters.h"
#include "platform/text/fixed_text.h"
#include "spaceframe/model/end_results.h"
#include "spaceframe/model/joint_hosts_and_supports.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/ui/key_panel_keys.h"
#include "spaceframe/ui/property_sheet.h"
#include "spaceframe/ui/sheet_field_reader.h"

namespace kiv3d {
namespace {

std::vector<std::string> captionsOf(const PropertySheet& sheet)
{
    std::vector<std::string> captions;
    for (const SheetRow& r : sheet.Rows) captions.push_back(r.Caption);
    return captions;
}

bool anyChanged(const SheetFieldReader& r, int first, int last)
{
    for (int row = first; row <= last; ++row)
        if (r.changed(row)) return true;
    return false;
}

// The material a typed text names: a material's name (letter case ignored; of rows of one name, the first a
// member may take), or "E" and its number (E3 is material 3). 0 when it names none.
int materialNamed(const ProgramState& s, const std::string& typed, bool namePrefixIsEnough)
{
    const std::string text = platform::text::AsciiUpperCase(platform::text::TrimRight(platform::text::TrimLeft(typed)));
    if (text.empty()) return 0;
    // Of the rows the name fits, the first a member may take; a row that breaks the rule (one kept from an
    // earlier file in N/m²) only when no row of that name keeps it, so that its refusal quotes it.
    int firstNamed = 0;
    for (int k = 1; k <= ProgramState::MaterialBound; ++k) {
        const std::string name = platform::text::AsciiUpperCase(s.MaterialTable[k].Name.trimmed());
        if (name.empty()) continue;
        if (text != name && !(namePrefixIsEnough && text.compare(0, name.size(), name) == 0)) continue;
        if (!CheckMaterial(s.MaterialTable[k], true)) return k;
        if (firstNamed == 0) firstNamed = k;
    }
    if (firstNamed != 0) return firstNamed;
    // "E" and the whole of the rest as one whole number: "E2x" names no material.
    if (text[0] == 'E') {
        if (const TypedValue k = ReadTypedWhole(text.substr(1), 1, ProgramState::MaterialBound, Fraction::Refused))
            return static_cast<int>(k.Value);
    }
    return 0;
}

void refuseMaterial(const ProgramState& s, SheetFieldReader& r, int row)
{
    const std::string typed = platform::text::TrimRight(r.text(row));
    r.refuse("Malzeme \"" + typed + "\" yok (malzeme adi ya da E1 .. E" + NumberText(ProgramState::MaterialBound) +
                 "). Eski malzeme korundu.",
             "There is no material \"" + typed + "\" (a material's name or E1 to E" +
                 NumberText(ProgramState::MaterialBound) + "). The old material is kept.");
    (void)s;
}

// A material a member may take: one whose values keep the model's rule for a material in use (a modulus
// above 0 and at most the limit, a Poisson ratio within its range), so that the model saves as a file that
// reads back. A row that breaks it (a blank row, a modulus kept from an earlier file in N/m²) is refused with
// the rule's words; the caller keeps the member's material.
bool materialMayBeUsed(const ProgramState& s, SheetFieldReader& r, int k)
{
    const MaterialRecord& material = s.MaterialTable[static_cast<std::size_t>(k)];
    const auto why = CheckMaterial(material, true);
    if (!why) return true;
    const std::string name = platform::text::TrimLeft(material.Name.trimmed());
    const std::string which = "E" + NumberText(k) + (name.empty() ? "" : " (" + name + ")");
    r.refuse("Malzeme " + which + ": " + why->Turkish + ". Eski malzeme korundu.",
             "Material " + which + ": " + why->English + ". The old material is kept.");
    return false;
}

// End joints must name a row of the joint table (0 for none yet).
bool readEndJoint(SheetFieldReader& r, int row, std::int32_t& field)
{
    if (!r.changed(row)) return false;
    double joint = 0;
    if (!r.readWhole(row, 0, ProgramState::JointBound, Fraction::Refused, joint)) return false;
    field = static_cast<std::int32_t>(joint);
    return true;
}


// The model's rules for the values a sheet reads.
std::function<ValueCheck(double)> sectionRule(SectionValue which)
{
    return [which](double value) { return CheckSectionValue(which, value); };
}
const std::function<ValueCheck(double)> kLoadRule = [](double value) { return CheckLoad(value); };

// Reads the support code row: a whole number, and one the analysis gives a meaning to.
bool readSupportCode(SheetFieldReader& r, int row, double& code)
{
    if (!r.readWhole(row, 0, 255, Fraction::Refused, code)) return false;
    if (const auto why = CheckSupportCode(static_cast<int>(code))) {
        r.refuseByRule(row, *why);
        return false;
    }
    return true;
}

// The selection sheets: a row counts as typed when it holds anything but blanks; the reader sees blank rows
// as unchanged and typed rows as changed.
struct TypedRows {
    std::vector<std::string> texts;
    std::vector<std::string> shown;
};
TypedRows typedRows(const std::vector<std::string>& texts)
{
    TypedRows rows;
    for (const std::string& t : texts) {
        const std::string trimmed = platform::text::TrimRight(t);
        rows.texts.push_back(trimmed);
        rows.shown.push_back("");
    }
    return rows;
}

// A section typed by name (not picked from the list) brings its values along as a pick does: each of the
// unit weight, area, Ix, Iy and Ib rows that was not typed in the same store takes the text the pick would
// have put there (a typed row keeps what was typed), unless the name is the one the member already has.
// Which section the name means is LookUpSectionName's rule, the one the analysis and the views follow. The name loses the blanks around it (the boxes start
// blank-padded) before it is looked up. A name no section answers to is told, and the section row is then
// not read: the member keeps the section it had, so it is never analysed with values of another section or
// with none. `texts` are the rows as typed, `shown` as shown; returns the rows to read. `newMember`: the row
// is the blank record after the last member, which counts only once it has a section.
std::vector<std::string> withTypedSectionValues(ProgramState& s, const std::vector<std::string>& texts,
                                                const std::vector<std::string>& shown, const std::string& oldName,
                                                int sheetMode, bool newMember, std::vector<std::string>& messages)
{
    constexpr int kSectionRow = 1;
    const int firstValueRow = sheetMode == kMemberSheetMode ? 8 : 6;
    const auto changed = [&](int row) {
        const auto k = static_cast<std::size_t>(row);
        return k < texts.size() && (k >= shown.size() || texts[k] != shown[k]);
    };
    std::vector<std::string> rows = texts;
    if (!changed(kSectionRow)) return rows;
    const std::string name = platform::text::TrimRight(platform::text::TrimLeft(texts[kSectionRow]));
    // The member holds the name's first 12 characters, and takes the values of the name it holds, so that a
    // longer rectangle name ("125.25x140.75") is analysed at the size it is drawn with ("125.25x140.7").
    const std::string held = Name12(name).trimmed();
    // A name holding a double quote is refused by the name's own reading, and no section is looked up for it.
    if (held.empty() || held == oldName || name.find('"') != std::string::npos) return rows;
    const auto values = SectionValueTexts(s, held, sheetMode);
    if (SectionFromName(s, held).Kind == SectionKindNone) {
        const std::string message =
            newMember ? PickLanguageText(s, "Kesit \"" + name + "\" bulunamadi: eleman kesiti olmadan sayilmaz.",
                                         "Section \"" + name + "\" is not known: the member is not counted without a section.")
                      : PickLanguageText(s, "Kesit \"" + name + "\" bulunamadi: elemanin kesiti degismedi.",
                                         "Section \"" + name + "\" is not known: the member keeps its section.");
        messages.push_back(message);
        s.Host().ShowMessage(message);
        rows[kSectionRow] = kSectionRow < static_cast<int>(shown.size()) ? shown[kSectionRow] : std::string();
        return rows;
    }
    rows.resize(std::max<std::size_t>(rows.size(), static_cast<std::size_t>(firstValueRow + 5)));
    for (const auto& [row, text] : values)
        if (!changed(row)) rows[static_cast<std::size_t>(row)] = text;
    return rows;
}

}  // namespace

SheetStoreOutcome StoreProfileSheet(ProgramState& s, int record, const std::vector<std::string>& texts,
                                    const std::vector<std::string>& shown)
{
    SheetStoreOutcome out;
    if (record < 1 || record > std::min(s.ProfileCount + 1, ProgramState::ProfileBound)) return out;
    const std::vector<std::string> captions = captionsOf(MakeProfileSheet(s, record));
    SheetFieldReader r(s, texts, shown, captions);
    if (!anyChanged(r, 0, 11)) return out;
    ProfileRecord p = s.ProfileTable[record];
    r.readName(0, p.Name);
    // The type is a code; the sizes are whole millimetres, a fraction typed rounded to the nearest.
    r.readInt16(1, p.Type, Fraction::Refused);
    r.readInt16(2, p.H, Fraction::Rounded);
    r.readInt16(3, p.B, Fraction::Rounded);
    r.readSingle(4, p.Tw);
    r.readSingle(5, p.Tf);
    r.readInt16(6, p.R1, Fraction::Rounded);
    r.readInt16(7, p.R2, Fraction::Rounded);
    r.readSingle(8, p.Slope);
    r.readInt16(9, p.Diameter, Fraction::Rounded);
    r.readInt16(10, p.W1, Fraction::Rounded);
    r.readSingle(11, p.Weight);
    s.CurrentProfile = p;
    const bool changed = !(s.ProfileTable[record] == p);
    s.ProfileTable[record] = p;
    out.Written = true;
    // Members drawn with this profile take its new outline in every view.
    if (changed && s.MemberCount > 0) {
        s.Host().RedrawAllViews();
        out.RedrawViews = true;
    }
    const bool complete = ((p.Type >= 1 && p.Type <= 3) && p.H > 0 && p.B > 0) || (p.Type == 4 && p.H > 0);
    if (complete && p.Name.firstCode() > 40 && record > s.ProfileCount) s.ProfileCount = record;
    out.Messages = r.messages();
    return out;
}

SheetStoreOutcome StoreGroupProfileSheet(ProgramState& s, int record, const std::vector<std::string>& texts,
                                         const std::vector<std::string>& shown)
{
    SheetStoreOutcome out;
    if (record < 1 || record > std::min(s.GroupProfileCount + 1, ProgramState::GroupProfileBound)) return out;
    const std::vector<std::string> captions = captionsOf(MakeGroupProfileSheet(s, record));
    SheetFieldReader r(s, texts, shown, captions);
    if (!anyChanged(r, 0, 19)) return out;
    GroupProfileRecord g = s.GroupProfileTable[record];
    r.readName(0, g.Name);
    std::uint8_t type = 0;
    if (r.readByte(1, type, Fraction::Refused)) g.Type = type;
    // The parts' offsets (mm), angles (degrees) and the tie spacing (mm) are whole numbers: a fraction typed
    // is rounded to the nearest.
    for (int k = 1; k <= 4; ++k) {
        r.readName(4 * k - 2, g.PartName[static_cast<std::size_t>(k)]);
        r.readInt16(4 * k - 1, g.PartX[static_cast<std::size_t>(k)], Fraction::Rounded);
        r.readInt16(4 * k, g.PartY[static_cast<std::size_t>(k)], Fraction::Rounded);
        r.readInt16(4 * k + 1, g.PartAngle[static_cast<std::size_t>(k)], Fraction::Rounded);
    }
    r.readSingle(18, g.Weight);
    r.readInt16(19, g.TieSpacing, Fraction::Rounded);
    s.CurrentGroupProfile = g;
    const bool changed = !(s.GroupProfileTable[record] == g);
    s.GroupProfileTable[record] = g;
    out.Written = true;
    if (changed && s.MemberCount > 0) {
        s.Host().RedrawAllViews();
        out.RedrawViews = true;
    }
    if (g.Name.firstCode() > 40 && g.PartName[1].firstCode() > 40 && record > s.GroupProfileCount)
        s.GroupProfileCount = record;
    out.Messages = r.messages();
    return out;
}

SheetStoreOutcome StoreMemberSheet(ProgramState& s, int record, const std::vector<std::string>& texts,
                                   const std::vector<std::string>& shown, bool loadsEdited)
{
    SheetStoreOutcome out;
    if (record < 1 || record > std::min(s.MemberCount + 1, ProgramState::MemberBound)) return out;
    const std::vector<std::string> captions = captionsOf(MakeMemberSheet(s, record));
    if (!anyChanged(SheetFieldReader(s, texts, shown, captions), 0, 13) && !loadsEdited) return out;
    std::vector<std::string> sectionMessages;
    const std::vector<std::string> rows =
        withTypedSectionValues(s, texts, shown, platform::text::TrimLeft(s.MemberTable[record].Section.trimmed()),
                               kMemberSheetMode, record > s.MemberCount, sectionMessages);
    SheetFieldReader r(s, rows, shown, captions);
    r.messages() = sectionMessages;
    const MemberRecord old = s.MemberTable[record];
    MemberRecord m = old;
    r.readName(0, m.Name);
    r.readName(1, m.Section);
    // Hinge codes, end joints and the node spacing count take whole numbers only; the unit weight is whole
    // kilograms, a fraction typed rounded to the nearest.
    r.readInt16(2, m.HingeI, Fraction::Refused);
    r.readInt16(3, m.HingeJ, Fraction::Refused);
    const auto typedDiffers = [&r](int row, std::int32_t joint) {
        const TypedValue typed = r.number(row);
        return r.changed(row) && typed && typed.Value != joint;
    };
    const bool endJointsTypedDiffer = typedDiffers(4, old.JointI) || typedDiffers(5, old.JointJ);
    readEndJoint(r, 4, m.JointI);
    readEndJoint(r, 5, m.JointJ);
    r.readInt16(6, m.NodeSpacing, Fraction::Refused);
    r.readSingle(7, m.Angle);
    r.readInt16(8, m.UnitWeight, Fraction::Rounded);
    r.readSingle(9, m.Area, sectionRule(SectionValue::Area));
    r.readSingle(10, m.Ix, sectionRule(SectionValue::Ix));
    r.readSingle(11, m.Iy, sectionRule(SectionValue::Iy));
    r.readSingle(12, m.Ib, sectionRule(SectionValue::Ib));
    if (r.changed(13)) {
        if (const int k = materialNamed(s, r.text(13), false); k == 0) refuseMaterial(s, r, 13);
        else if (materialMayBeUsed(s, r, k)) m.Material = static_cast<std::int16_t>(k - 1);
    }
    s.MemberTable[record] = m;
    out.Written = true;
    if (record > s.MemberCount && m.Section.firstCode() > 34) s.MemberCount = record;
    const bool visible = m.Name != old.Name || m.Section != old.Section || m.JointI != old.JointI ||
                         m.JointJ != old.JointJ || m.NodeSpacing != old.NodeSpacing || m.Angle != old.Angle ||
                         endJointsTypedDiffer || loadsEdited;
    if (visible) {
        s.Host().RedrawAllViews();
        out.RedrawViews = true;
    }
    EndResults(s);
    out.Messages = r.messages();
    return out;
}

SheetStoreOutcome StoreJointSheet(ProgramState& s, int record, int loadCase, const std::vector<std::string>& texts,
                                  const std::vector<std::string>& shown)
{
    SheetStoreOutcome out;
    if (record < 1 || record > std::min(s.JointCount + 1, ProgramState::JointBound)) return out;
    const std::vector<std::string> captions = captionsOf(MakeJointSheet(s, record, loadCase));
    SheetFieldReader r(s, texts, shown, captions);
    if (!anyChanged(r, 0, 9)) return out;
    const JointRecord old = s.JointTable[record];
    JointRecord j = old;
    r.readSingle(0, j.X);
    r.readSingle(1, j.Y);
    r.readSingle(2, j.Z);
    if (r.changed(3)) {
        double code = 0;
        if (readSupportCode(r, 3, code)) {
            if (code != old.Support) j.SupportChanged = 1;
            j.Support = static_cast<std::uint8_t>(code);
        }
    }
    bool loadsChanged = false;
    if (anyChanged(r, 4, 9)) {
        const int row = FindJointLoadRow(s, record, loadCase);
        std::array<float, 6> loads{};
        if (row > 0) {
            const JointLoadRecord& l = s.JointLoadTable[row];
            loads = {l.Px, l.Py, l.Pz, l.Mx, l.My, l.Mz};
        }
        const std::array<float, 6> before = loads;
        for (int c = 0; c < 6; ++c) r.readSingle(4 + c, loads[static_cast<std::size_t>(c)], kLoadRule);
        loadsChanged = loads != before && SetJointLoads(s, record, loadCase, loads);
    }
    // Only what was stored changes the model: rows the page refused leave the joint as it was.
    const std::int32_t jointsBefore = s.JointCount;
    bool stored = record > jointsBefore || loadsChanged || !(j == old);
    s.JointTable[record] = j;
    if (record > s.JointCount) s.JointCount = record;
    out.Written = true;
    PurgeJointsAfterStore(s);
    stored = stored || s.JointCount != std::max(jointsBefore, record);
    // Every stored change shows in some view: the place in all three, the height in the section and the 3D
    // view, the support and the loads in their symbols.
    if (stored) {
        s.Host().RedrawAllViews();
        out.RedrawViews = true;
        EndResults(s);
    }
    out.Messages = r.messages();
    return out;
}

bool SwitchJointLoadCase(ProgramState& s, int joint, int fromCase, int toCase, std::vector<std::string>& texts,
                         std::vector<std::string>& shown)
{
    if (joint < 1 || joint > ProgramState::JointBound) return false;
    const std::vector<std::string> captions = captionsOf(MakeJointSheet(s, joint, fromCase));
    SheetFieldReader r(s, texts, shown, captions);
    if (anyChanged(r, 4, 9)) {
        const int row = FindJointLoadRow(s, joint, fromCase);
        std::array<float, 6> loads{};
        if (row > 0) {
            const JointLoadRecord& l = s.JointLoadTable[row];
            loads = {l.Px, l.Py, l.Pz, l.Mx, l.My, l.Mz};
        }
        for (int c = 0; c < 6; ++c) r.readSingle(4 + c, loads[static_cast<std::size_t>(c)], kLoadRule);
        if (!SetJointLoads(s, joint, fromCase, loads)) return false;
        EndResults(s);
    }
    const std::vector<std::string> loadTexts = JointLoadTexts(s, joint, toCase);
    texts.resize(std::max<std::size_t>(texts.size(), 10));
    shown.resize(std::max<std::size_t>(shown.size(), 10));
    for (std::size_t c = 0; c < 6; ++c) texts[4 + c] = shown[4 + c] = loadTexts[c];
    return true;
}

SheetStoreOutcome StoreSelectedMembersSheet(ProgramState& s, const std::vector<std::string>& texts, bool applied)
{
    SheetStoreOutcome out;
    if (!applied) return out;
    const TypedRows typed0 = typedRows(texts);
    const std::vector<std::string> captions = captionsOf(MakeSelectedMembersSheet(s));
    std::vector<std::string> sectionMessages;
    TypedRows rows = typed0;
    rows.texts =
        withTypedSectionValues(s, typed0.texts, typed0.shown, "", kSelectedMembersSheetMode, false, sectionMessages);
    rows.shown.resize(rows.texts.size());
    SheetFieldReader r(s, rows.texts, rows.shown, captions);
    r.messages() = sectionMessages;
    // The typed values, each checked once; a refused row is applied to no member.
    MemberRecord typed;
    std::array<bool, 12> use{};
    use[0] = r.readName(0, typed.Name);
    use[1] = r.readName(1, typed.Section);
    use[2] = r.readInt16(2, typed.HingeI, Fraction::Refused);
    use[3] = r.readInt16(3, typed.HingeJ, Fraction::Refused);
    use[4] = r.readInt16(4, typed.NodeSpacing, Fraction::Refused);
    use[5] = r.readSingle(5, typed.Angle);
    use[6] = r.readInt16(6, typed.UnitWeight, Fraction::Rounded);
    use[7] = r.readSingle(7, typed.Area, sectionRule(SectionValue::Area));
    use[8] = r.readSingle(8, typed.Ix, sectionRule(SectionValue::Ix));
    use[9] = r.readSingle(9, typed.Iy, sectionRule(SectionValue::Iy));
    use[10] = r.readSingle(10, typed.Ib, sectionRule(SectionValue::Ib));
    if (r.changed(11)) {
        if (const int k = materialNamed(s, r.text(11), true); k == 0) {
            refuseMaterial(s, r, 11);
        } else if (materialMayBeUsed(s, r, k)) {
            typed.Material = static_cast<std::int16_t>(k - 1);
            use[11] = true;
        }
    }
    bool redraw = false;
    for (int n = 1; n <= s.MemberCount; ++n) {
        MemberRecord& m = s.MemberTable[n];
        if (m.Selected == 0) continue;
        if (use[0]) m.Name = typed.Name;
        if (use[1]) m.Section = typed.Section;
        if (use[2]) m.HingeI = typed.HingeI;
        if (use[3]) m.HingeJ = typed.HingeJ;
        if (use[4]) m.NodeSpacing = typed.NodeSpacing;
        if (use[5]) m.Angle = typed.Angle;
        if (use[6]) m.UnitWeight = typed.UnitWeight;
        if (use[7]) m.Area = typed.Area;
        if (use[8]) m.Ix = typed.Ix;
        if (use[9]) m.Iy = typed.Iy;
        if (use[10]) m.Ib = typed.Ib;
        if (use[11]) m.Material = typed.Material;
        out.Written = true;
        redraw = redraw || use[1] || use[5];
    }
    if (redraw) {
        s.Host().RedrawAllViews();
        out.RedrawViews = true;
    }
    EndResults(s);
    out.Messages = r.messages();
    return out;
}

SheetStoreOutcome StoreSelectedJointsSheet(ProgramState& s, int loadCase, const std::vector<std::string>& texts,
                                           bool applied)
{
    SheetStoreOutcome out;
    if (!applied) return out;
    const TypedRows rows = typedRows(texts);
    const std::vector<std::string> captions = captionsOf(MakeSelectedJointsSheet(s));
    SheetFieldReader r(s, rows.texts, rows.shown, captions);
    JointRecord typed;
    std::array<bool, 4> use{};
    use[0] = r.readSingle(0, typed.X);
    use[1] = r.readSingle(1, typed.Y);
    use[2] = r.readSingle(2, typed.Z);
    if (r.changed(3)) {
        double code = 0;
        use[3] = readSupportCode(r, 3, code);
        if (use[3])  // a refused code may lie beyond what the field holds
            typed.Support = static_cast<std::uint8_t>(code);
    }
    std::array<float, 6> loads{};
    std::array<bool, 6> loadTyped{};
    bool anyLoad = false;
    for (std::size_t c = 0; c < 6; ++c) {
        loadTyped[c] = r.readSingle(4 + static_cast<int>(c), loads[c], kLoadRule);
        anyLoad = anyLoad || loadTyped[c];
    }
    bool applyLoads = anyLoad;
    bool recordChanged = false;
    for (int n = 1; n <= s.JointCount; ++n) {
        JointRecord& j = s.JointTable[n];
        if (j.Selected == 0) continue;
        if (use[0]) j.X = typed.X;
        if (use[1]) j.Y = typed.Y;
        if (use[2]) j.Z = typed.Z;
        if (use[3]) {
            j.Support = typed.Support;
            j.SupportChanged = 1;
        }
        recordChanged = recordChanged || use[0] || use[1] || use[2] || use[3];
        if (!applyLoads) continue;
        int row = FindJointLoadRow(s, n, loadCase);
        if (row == 0) {
            JointLoadRecord fresh;
            fresh.Joint = n;
            fresh.LoadCase = static_cast<std::uint8_t>(loadCase);
            row = AppendJointLoad(s, fresh);
            if (row == 0) {  // the list is full: the table's message is shown, no further rows are added
                applyLoads = false;
                continue;
            }
        }
        JointLoadRecord& load = s.JointLoadTable[row];
        float* components[6] = {&load.Px, &load.Py, &load.Pz, &load.Mx, &load.My, &load.Mz};
        for (std::size_t c = 0; c < 6; ++c)
            if (loadTyped[c]) *components[c] = loads[c];
    }
    out.Written = recordChanged || anyLoad;
    PurgeJointsAfterStore(s);
    if (anyLoad || recordChanged) {
        s.Host().RedrawAllViews();
        out.RedrawViews = true;
    }
    // The old results no longer match the changed joints.
    if (out.Written) EndResults(s);
    out.Messages = r.messages();
    return out;
}

int RecordCountOfKind(const ProgramState& s, int kind)
{
    switch (kind) {
    case kProfileKind: return s.ProfileCount;
    case kGroupProfileKind: return s.GroupProfileCount;
    case kMemberKind: return s.MemberCount;
    case kJointKind: return s.JointCount;
    default: return 0;
    }
}

namespace {
int boundOfKind(int kind)
{
    switch (kind) {
    case kProfileKind: return ProgramState::ProfileBound;
    case kGroupProfileKind: return ProgramState::GroupProfileBound;
    case kMemberKind: return ProgramState::MemberBound;
    case kJointKind: return ProgramState::JointBound;
    default: return 1;
    }
}
}  // namespace

int PagedRecord(const ProgramState& s, int kind, int record, int step)
{
    const int last = std::min(RecordCountOfKind(s, kind) + 1, boundOfKind(kind));
    if (step < 0) return std::clamp(record - 1, 1, last);
    if (kind == kMemberKind && record >= 1 && record <= ProgramState::MemberBound) {
        const MemberRecord& m = s.MemberTable[record];
        if (m.JointI == 0 || m.JointJ == 0) return std::clamp(record, 1, last);
    }
    return std::clamp(record + 1, 1, last);
}

int MaterialNamed(const ProgramState& s, const std::string& typed) { return materialNamed(s, typed, false); }

}  // namespace kiv3d
