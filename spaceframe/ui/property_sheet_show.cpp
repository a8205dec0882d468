// The rows of each sheet, filled from a record.
#include <string>

#include "platform/textfile/number_format.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {
namespace {

// The record number with one leading blank for its sign, then the kind's title.
std::string numberedTitle(int record, const std::string& title) { return " " + NumberText(record) + title; }

SheetRow row(const ProgramState& s, const std::string& turkish, const std::string& english, std::string text,
             int subject = kNoKeys, float width = 7)
{
    return {PickLanguageText(s, turkish, english), std::move(text), subject, width};
}

// A load row's caption: the component at the left, its unit in parentheses ending at the 23rd character.
std::string loadCaption(const std::string& component, const std::string& unit)
{
    const std::string tail = "(" + unit + ")";
    return component + std::string(23 - component.size() - tail.size(), ' ') + tail;
}

const char* const kLoadComponents[6] = {"Px", "Py", "Pz", "Mx", "My", "Mz"};

// The six joint-sheet rows of the loads, with the given texts.
void addLoadRows(PropertySheet& sheet, const std::array<std::string, 6>& texts)
{
    for (int c = 0; c < 6; ++c)
        sheet.Rows.push_back({loadCaption(kLoadComponents[c], c < 3 ? "t" : "tm"), texts[static_cast<std::size_t>(c)],
                              kLoadCaseList, 7});
}

void addJointRows(const ProgramState& s, PropertySheet& sheet, const std::array<std::string, 4>& texts)
{
    sheet.Rows.push_back(row(s, "X koordinati        (m)", "X coordinates       (m)", texts[0]));
    sheet.Rows.push_back(row(s, "Y koordinati        (m)", "Y coordinates       (m)", texts[1]));
    sheet.Rows.push_back(row(s, "Z koordinati        (m)", "Z coordinates     (m)  ", texts[2]));
    sheet.Rows.push_back(row(s, "MESNET TIPI", "SUPPORT TYPE", texts[3], kSupportKeys, 4));
}

}  // namespace

std::vector<std::string> JointLoadTexts(const ProgramState& s, int joint, int loadCase)
{
    std::vector<std::string> texts(6);
    const int found = FindJointLoadRow(s, joint, loadCase);
    const JointLoadRecord& load = found > 0 ? s.JointLoadTable[found] : s.JointLoadTable[0];
    const float values[6] = {load.Px, load.Py, load.Pz, load.Mx, load.My, load.Mz};
    for (int c = 0; c < 6; ++c) texts[static_cast<std::size_t>(c)] = FormatNumber(values[c], "######0.####");
    return texts;
}

std::vector<std::string> RowTexts(const PropertySheet& sheet)
{
    std::vector<std::string> texts;
    for (const SheetRow& r : sheet.Rows) texts.push_back(r.Text);
    return texts;
}

PropertySheet MakeProfileSheet(const ProgramState& s, int record)
{
    const ProfileRecord& p = record >= 0 && record <= ProgramState::ProfileBound ? s.ProfileTable[record] : s.ProfileTable[0];
    PropertySheet sheet{kProfileSheetMode, {}, "", 570, 100, 130};
    sheet.Rows = {
        row(s, "PROFIL ISMI", "PROFILE NAME", p.Name.padded()),
        row(s, "PROFIL TIPI", "PROFILE TYPE", NumberText(p.Type), kProfileTypeKeys),
        row(s, "H                  (mm)", "H                  (mm)", NumberText(p.H)),
        row(s, "B                  (mm)", "B                  (mm)", NumberText(p.B)),
        row(s, "Tw                 (mm)", "Tw                 (mm)", NumberText(p.Tw)),
        row(s, "Tf                 (mm)", "Tf                 (mm)", NumberText(p.Tf)),
        row(s, "r1                 (mm)", "r1                 (mm)", NumberText(p.R1)),
        row(s, "r2                 (mm)", "r2                 (mm)", NumberText(p.R2)),
        row(s, "EGIM              ( % )", "SLOPE             ( % )", FormatNumber(p.Slope, "###0.##")),
        row(s, "\xC3\x98                  (mm)", "\xC3\x98                  (mm)", NumberText(p.Diameter)),
        row(s, "W1                 (mm)", "W1                 (mm)", NumberText(p.W1)),
        row(s, "G                (kg/m)", "G                (kg/m)", FormatNumber(p.Weight, "###0.##"), kProfileWeightKeys),
    };
    sheet.Title = numberedTitle(record, PickLanguageText(s, ".  PROFIL  BILGISI", ".  PROFILE  PROPERTIES"));
    return sheet;
}

PropertySheet MakeGroupProfileSheet(const ProgramState& s, int record)
{
    const GroupProfileRecord& g =
        record >= 0 && record <= ProgramState::GroupProfileBound ? s.GroupProfileTable[record] : s.GroupProfileTable[0];
    PropertySheet sheet{kGroupProfileSheetMode, {}, "", 570, 80, 130};
    sheet.Rows.push_back(row(s, "GRUP PROFIL ISMI", "GRUP PROFILE NAME", g.Name.padded()));
    sheet.Rows.push_back(row(s, "GRUP PROFIL TIPI", "GRUP PROFILE TYPE", NumberText(g.Type)));
    for (int k = 1; k <= 4; ++k) {
        const std::string d = std::to_string(k);
        sheet.Rows.push_back(row(s, d + ". Profil", d + ". Profile", g.PartName[k].padded(), kSectionList));
        sheet.Rows.push_back(row(s, d + ". Profil X        (mm)", d + ". Profile X       (mm)", NumberText(g.PartX[k])));
        sheet.Rows.push_back(row(s, d + ". Profil Y        (mm)", d + ". Profile Y       (mm)", NumberText(g.PartY[k])));
        sheet.Rows.push_back(row(s, d + ". Profil ACISI     (\xC2\xB0)", d + ". Profile ANGLE    (\xC2\xB0)",
                                 NumberText(g.PartAngle[k]), kOrientationKeys));
    }
    sheet.Rows.push_back(row(s, "Profil agirligi  (kg/m)", "Profile weight   (kg/m)", NumberText(g.Weight)));
    sheet.Rows.push_back(row(s, "Profil bag araligi (mm)", "Profil tie spaceing(mm)", NumberText(g.TieSpacing)));
    sheet.Title = numberedTitle(record, PickLanguageText(s, ".  GRUP PROFIL  BILGISI", ".  GROUP PROFILE PROPERTIES"));
    return sheet;
}

PropertySheet MakeMemberSheet(const ProgramState& s, int record)
{
    const MemberRecord& m = record >= 0 && record <= ProgramState::MemberBound ? s.MemberTable[record] : s.MemberTable[0];
    std::string material;
    if (m.Material >= 0 && m.Material < ProgramState::MaterialBound) material = s.MaterialTable[m.Material + 1].Name.trimmed();
    PropertySheet sheet{kMemberSheetMode, {}, "", 470, 50, 140};
    // The section values are shown with every digit they hold, so that what is shown reads back as stored
    // (133513.88, not 133513.9), as the model file writes them.
    const auto storedText = [](float value) { return platform::textfile::formatSingleExact(value); };
    sheet.Rows = {
        row(s, "ELEMAN ISMI", "MEMBER NAME", m.Name.padded(), kMemberNameKeys),
        row(s, "KESIT", "SECTION", m.Section.padded(), kSectionList),
        row(s, "1. uc mafsal sarti", "1. joint hinge case", FormatNumber(m.HingeI, "##0"), kFirstEndReleaseKeys, 3),
        row(s, "2. uc mafsal sarti", "2. joint hinge case", FormatNumber(m.HingeJ, "##0"), kSecondEndReleaseKeys, 3),
        row(s, "1. nokta no", "1. joint no", FormatNumber(m.JointI, "###0"), kNoKeys, 3),
        row(s, "2. nokta no", "2. joint no", FormatNumber(m.JointJ, "###0"), kNoKeys, 3),
        row(s, "NODE aralik sayisi", "NODE spacing number", FormatNumber(m.NodeSpacing, "###0"), kNoKeys, 3),
        row(s, "Profil acisi       (\xC2\xB0)", "Profile angle      (\xC2\xB0)", NumberText(m.Angle), kOrientationKeys, 3),
        row(s, "G                  kg/m", "G                  kg/m", NumberText(static_cast<int>(m.UnitWeight))),
        row(s, "A alan              cm\xC2\xB2", "A area              cm\xC2\xB2", storedText(m.Area)),
        row(s, "Ix atalet momenti  cm4", "Ix moment of inertia cm4", storedText(m.Ix)),
        row(s, "Iy atalet momenti  cm4", "Iy moment inertia  cm4", storedText(m.Iy)),
        row(s, "Ib atalet momenti  cm4", "Ib moment inertia  cm4", storedText(m.Ib)),
        row(s, "Malzeme", "Material", material, kMaterialList),
    };
    sheet.Title = numberedTitle(record, PickLanguageText(s, ".  ELEMAN  BILGISI", ".  MEMBER PROPERTIES"));
    return sheet;
}

PropertySheet MakeJointSheet(const ProgramState& s, int record, int loadCase)
{
    const JointRecord& j = record >= 0 && record <= ProgramState::JointBound ? s.JointTable[record] : s.JointTable[0];
    PropertySheet sheet{kJointSheetMode, {}, "", 500, 80, 150};
    addJointRows(s, sheet, {NumberText(j.X), NumberText(j.Y), NumberText(j.Z), NumberText(static_cast<int>(j.Support))});
    const std::vector<std::string> loads = JointLoadTexts(s, record, loadCase);
    addLoadRows(sheet, {loads[0], loads[1], loads[2], loads[3], loads[4], loads[5]});
    sheet.Title = numberedTitle(record, PickLanguageText(s, ". NOKTA KOORDINAT VE YUK  BILGISI", ". JOINT COORDINATES AND LOAD DATA"));
    return sheet;
}

PropertySheet MakeSelectedMembersSheet(const ProgramState& s)
{
    PropertySheet sheet{kSelectedMembersSheetMode, {}, "", 401, 50, 140};
    sheet.Rows = {
        row(s, "ELEMAN ISMI", "MEMBER NAME", "", kMemberNameKeys),
        row(s, "KESIT", "SECTION", "", kSectionList),
        row(s, "1. uc mesnet sarti", "1. joint support case", "", kFirstEndReleaseKeys, 3),
        row(s, "2. uc mesnet sarti", "2. joint support case", "", kSecondEndReleaseKeys, 3),
        row(s, "NODE aralik sayisi", "NODE spacing number", "", kNoKeys, 3),
        row(s, "Profil acisi       (\xC2\xB0)", "Profile angle      (\xC2\xB0)", "", kOrientationKeys, 3),
        row(s, "G                  kg/m", "G                  kg/m", "", kNoKeys, 3),
        row(s, "A alan              cm\xC2\xB2", "A area              cm\xC2\xB2", "", kNoKeys, 3),
        row(s, "Ix atalet momenti  cm4", "Ix moment of inertia cm4", ""),
        row(s, "Iy atalet momenti  cm4", "Iy moment inertia  cm4", ""),
        row(s, "Ib atalet momenti  cm4", "Ib moment inertia  cm4", ""),
        row(s, "Malzeme", "Material", "", kMaterialList),
    };
    sheet.Title = PickLanguageText(s, "SECILEN  ELEMAN  BILGISI", "SELECTED MEMBER DATA    ");
    return sheet;
}

PropertySheet MakeSelectedJointsSheet(const ProgramState& s)
{
    PropertySheet sheet{kSelectedJointsSheetMode, {}, "", 500, 80, 150};
    addJointRows(s, sheet, {"", "", "", ""});
    addLoadRows(sheet, {"", "", "", "", "", ""});
    sheet.Title = PickLanguageText(s, "SECILEN NOKTA KOORDINAT VE YUK  BILGISI", "SELECTED JOINT COORDINATES AND LOAD DATA");
    return sheet;
}

}  // namespace kiv3d
