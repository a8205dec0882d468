/*
 * Builds what the key panel needs for a subject code from the program state: the keys with their
 * caption, row value and picture key; the hit boxes, in twips, of subjects whose keys stand in
 * fixed places; choice lists with their heading, items and first selection; type-ahead in a list;
 * and the section values written back into a sheet. Each function returns a fresh value, and a
 * subject it does not handle gives an empty result. Only SectionValueTexts changes state: it
 * resets CurrentProfile before SectionFromName reads the name.
 */
#include "spaceframe/ui/key_panel_keys.h"

#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/typed_number.h"
#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {

std::vector<PanelKey> PanelKeysOf(const ProgramState& s, int subject, int sheetMode, float previewWeight)
{
    std::vector<PanelKey> keys;
    switch (subject) {
    case kMemberNameKeys: {
        const char* const letters[6] = {"B", "C", "O", "U", "V", "D"};
        const std::pair<const char*, const char*> kinds[6] = {
            {"   ^KIRIS", "   ^BEAM "},       {"   ^KOLON", "   ^COLUMN"},      {"   ^UST BASLIK", "   ^TOP CHORD "},
            {"   ^ALT BASLIK", "   ^BOTTOM CHORD"}, {"   ^DIKME", "   ^STRUT"}, {"   ^DIYAGONAL", "   ^DIAGONAL "}};
        for (int k = 0; k < 6; ++k) {
            // Each key offers the next name of its kind, which is the letter plus that kind's
            // counter, or 1 when the counter is 0 or less. For example, a column counter of 12
            // gives "C12". The key's value is that name cut or padded to 5 characters, so "B7"
            // becomes "B7   ".
            const std::string name = letters[k] + NumberText(static_cast<std::int64_t>(s.MemberNameCounters[static_cast<std::size_t>(k)] > 0 ? s.MemberNameCounters[static_cast<std::size_t>(k)] : 1));
            keys.push_back({name + PickLanguageText(s, kinds[k].first, kinds[k].second), (name + "     ").substr(0, 5), ""});
        }
        break;
    }
    case kSupportKeys:
        keys = {{PickLanguageText(s, "0-MESNET YOK", "0-NO SUPPORT"), "0", ""},
                {PickLanguageText(s, "1-ANKASTRE MESNET", "1-FIXED SUPPORT  "), "1", "MES1"},
                {PickLanguageText(s, "2-MAFSALLI MESNET", "2-PINNED SUPPORT "), "2", "MES2"},
                {PickLanguageText(s, "3-KAYAR MESNET", "3-ROLLER SUPPORT"), "3", "MES3"}};
        break;
    case kFirstEndReleaseKeys:
    case kSecondEndReleaseKeys:
        // Pictures only: the hinge case at the first end ("MESL") or the second end ("MESR").
        for (int k = 0; k < 4; ++k)
            keys.push_back({"", NumberText(k), (subject == kFirstEndReleaseKeys ? "MESL" : "MESR") + NumberText(k)});
        break;
    case kProfileTypeKeys:
    case kSectionList:
    case kSectionFilterList: {
        const char* const types[6] = {"I", "U", "L", "O", "2L", "[]"};
        // The profile-type keys and the group-profile sheet offer only the first four types, I, U,
        // L and O; the other lists add 2L and [].
        const int count = subject == kProfileTypeKeys || sheetMode == kGroupProfileSheetMode ? 4 : 6;
        for (int k = 0; k < count; ++k) keys.push_back({types[k], NumberText(k + 1), ""});
        break;
    }
    case kOrientationKeys:
        // Four keys with the values 0, 90, 180 and 270; each caption adds a degree sign after the
        // number.
        for (int k = 0; k < 4; ++k) keys.push_back({NumberText(90 * k) + "\xC2\xB0", NumberText(90 * k), ""});
        break;
    case kProfileWeightKeys:
        // A single key whose caption and value both carry the weight computed by the preview, with
        // one or two decimals.
        keys.push_back({"G=" + FormatNumber(previewWeight, "####0.0#"), FormatNumber(previewWeight, "####0.0#"), ""});
        break;
    default: break;
    }
    return keys;
}

std::vector<KeyBox> KeyBoxesOf(int subject, int keyCount, const PanelRect& panel)
{
    std::vector<KeyBox> boxes;
    for (int n = 0; n < keyCount; ++n) {
        if (subject == kMemberNameKeys) {
            // One column across the panel, so that the longest kind ("BOTTOM CHORD") shows whole.
            const int top = panel.Top + 300 + 420 * n;
            boxes.push_back({panel.Left + 150, top, panel.Right - 150, top + 405});
        } else if (subject == kSupportKeys) {
            // With a height of 390 on a 375 pitch, neighbouring keys overlap by 15 twips; key 1
            // spans Top+825 to Top+1215.
            const int top = panel.Top + 450 + 375 * n;
            boxes.push_back({panel.Left + 75, top, panel.Right - 75, top + 390});
        } else if (subject == kFirstEndReleaseKeys || subject == kSecondEndReleaseKeys) {
            // These boxes count from a fixed 1275, not from panel.Top; key 3 spans 2850 to 3375.
            const int top = 1275 + 525 * n;
            boxes.push_back({panel.Left + 750, top, panel.Left + 1350, top + 525});
        }
    }
    return boxes;
}

ChoiceList ChoiceListOf(const ProgramState& s, int subject, const std::string& rowText, int joint, int loadCase)
{
    ChoiceList list;
    if (subject == kSectionList) {
        list.Heading = PickLanguageText(s, "PROFIL", "PROFILE");
        // Profiles come first and group profiles after them, so group profile g sits at index
        // ProfileCount+g−1.
        for (int p = 1; p <= s.ProfileCount; ++p) list.Items.push_back(s.ProfileTable[p].Name.trimmed());
        for (int g = 1; g <= s.GroupProfileCount; ++g) list.Items.push_back(s.GroupProfileTable[g].Name.trimmed());
        const std::string t = platform::text::TrimRight(platform::text::TrimLeft(rowText));
        // The first item is chosen by default. With row text, the loop does not stop, so the last
        // item containing the text wins: "20" among "IPE200" and "HE200" chooses "HE200".
        if (!list.Items.empty()) list.Selected = 0;
        if (!t.empty())
            for (int i = 0; i < static_cast<int>(list.Items.size()); ++i)
                if (list.Items[static_cast<std::size_t>(i)].find(t) != std::string::npos) list.Selected = i;
    } else if (subject == kMaterialList) {
        list.Heading = PickLanguageText(s, "Malzeme", "Material");
        // The material the row names is chosen: by its name, "E" and its number, or its number alone. Only
        // materials a member may take are listed, so the item is found by its material, not by counting items.
        int named = MaterialNamed(s, rowText);
        // When no name matches, the row may give the number itself, a whole number from 1 to
        // MaterialBound.
        if (named == 0) {
            if (const TypedValue n = ReadTypedWhole(rowText, 1, ProgramState::MaterialBound, Fraction::Refused))
                named = static_cast<int>(n.Value);
        }
        for (int k = 1; k <= ProgramState::MaterialBound; ++k) {
            const MaterialRecord& m = s.MaterialTable[k];
            // Only rows a member may take: the page refuses the others (a blank row, a modulus in N/m²).
            if (CheckMaterial(m, true)) continue;
            // Selected is set before the push, so it takes the index the item is about to get: if
            // only materials 1 and 3 are listed and the row names 3, Selected is 1.
            if (k == named) list.Selected = static_cast<int>(list.Items.size());
            list.Items.push_back(m.Name.trimmed() + "  -  E=" + FormatNumber(m.E, "#############0"));
        }
    } else if (subject == kLoadCaseList) {
        list.Heading = PickLanguageText(s, "Kombinasyon", "Combination");
        // Indexed by case number, with slot 0 unused. A case is marked when this joint carries a
        // load in it.
        std::vector<bool> loaded(ProgramState::LoadCaseBound + 1, false);
        if (joint > 0) {
            const int length = JointLoadListLength(s);
            for (int row = 1; row <= length; ++row) {
                const JointLoadRecord& l = s.JointLoadTable[row];
                // Rows whose case lies outside 1..LoadCaseBound are skipped, so loaded is never
                // indexed out of range.
                if (l.Joint == joint && l.LoadCase >= 1 && l.LoadCase <= ProgramState::LoadCaseBound) loaded[l.LoadCase] = true;
            }
        }
        // The list stops at the smaller of LoadCaseCount and the bound, and an item ends in "
        // [+]" when the joint is loaded in that case.
        for (int c = 1; c <= s.LoadCaseCount && c <= ProgramState::LoadCaseBound; ++c)
            list.Items.push_back(s.LoadCaseNames[static_cast<std::size_t>(c)] + (loaded[static_cast<std::size_t>(c)] ? "  [+]" : ""));
        // Case c is item c−1; an edited case outside the list leaves Selected at −1.
        if (loadCase >= 1 && loadCase <= static_cast<int>(list.Items.size())) list.Selected = loadCase - 1;
    }
    return list;
}

int TypeAheadItem(const std::vector<std::string>& items, const std::string& typed)
{
    const std::string t = platform::text::TrimRight(platform::text::TrimLeft(typed));
    if (t.empty() || static_cast<unsigned char>(t[0]) <= 64) return -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (platform::text::TrimRight(items[i]).compare(0, t.size(), t) == 0) return static_cast<int>(i);
    return -1;
}

std::vector<std::pair<int, std::string>> SectionValueTexts(ProgramState& s, const std::string& name, int sheetMode)
{
    int first = 0;  // the unit weight's row; area, Ix, Iy and Ib follow
    // On the member sheet the written rows are 8 to 12, and on the selected-members sheet they are
    // 6 to 10.
    if (sheetMode == kMemberSheetMode) first = 8;
    else if (sheetMode == kSelectedMembersSheetMode) first = 6;
    else return {};
    // This reset keeps a Type left over from an earlier section from being read below.
    s.CurrentProfile = ProfileRecord{};
    const SectionProperties p = SectionFromName(s, name);
    // The weight is the area times 0.785, or times 0.25 for type 5: an area of 10 gives 7.85, or
    // 2.5 for type 5.
    const double weight = p.SectionArea * (s.CurrentProfile.Type == 5 ? 0.25 : 0.785);
    return {{first, FormatNumber(weight, "######0.##")},
            {first + 1, FormatNumber(p.SectionArea, "######0.##")},
            {first + 2, FormatNumber(p.SectionIx, "##########0.##")},
            {first + 3, FormatNumber(p.SectionIy, "##########0.##")},
            {first + 4, FormatNumber(p.SectionIt, "##########0.##")}};
}

}  // namespace kiv3d
