/*
 * Builds the key panel for a data-entry row's key subject as a list of rectangles in twips, then
 * serves clicks on it. PlaneKeyAt turns a point into a 1-based key number, PlaneKeyText turns that
 * number into the row's text, and EnterNumberKey writes a number key's text over the character at
 * the caret. The order of keys in the list is the numbering both later steps rely on, so
 * PlanePanelKeys and PlaneKeyText must change together. The rest checks and formats the section
 * values for the member page, names the end and support pictures, and lists the load types.
 */
#include "planeframe/ui/plane_key_panel_keys.h"

#include <algorithm>

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/section_from_name.h"
#include "planeframe/model/section_name_lookup.h"
#include "planeframe/model/section_outline.h"
#include "planeframe/ui/plane_property_sheet.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/number_format.h"

namespace kiv1 {
namespace {

using platform::text::FormatNumber;
using platform::text::LeadingNumber;
using platform::text::ParseNumber;

// Keys are numbered by their position in the vector, so the push order here is the key number
// PlaneKeyAt later returns.
void add(std::vector<PlanePanelKey>& keys, int left, int top, int right, int bottom, std::string caption = {},
         std::string icon = {})
{
    keys.push_back(PlanePanelKey{left, top, right, bottom, std::move(caption), std::move(icon)});
}

// Lays `count` keys of 420 twips side by side, 495 apart, and gives them the first `count` icons;
// key 2, for instance, spans b.Left+795 to b.Left+1215. Profile types use four keys, the section
// picker all six.
void familyKeys(std::vector<PlanePanelKey>& keys, const PlaneKeyPanelBox& b, int count)
{
    const char* icons[6] = {"INP", "CPRO", "LPRO", "PIPE", "L2PRO", "BKESIT"};
    for (int i = 1; i <= count; ++i) {
        const int left = b.Left + 300 + 495 * (i - 1);
        add(keys, left, b.Top + 450, left + 420, b.Top + 870, "", icons[i - 1]);
    }
}

}  // namespace

std::vector<PlanePanelKey> PlanePanelKeys(const PlaneProgramState& s, int subject, const PlaneKeyPanelBox& b, int kind,
                                          double previewWeight)
{
    std::vector<PlanePanelKey> keys;
    const int L = b.Left, R = b.Right, T = b.Top;
    switch (subject) {
    case NumberKeys:
        // Twelve keys in two columns, numbered row by row. Key k shows digit k-1 for k up to 10,
        // so key 1 is "0" on the left and key 2 is "1" on the right; key 11 is "+" and key 12 is
        // "-". The tops are absolute page twips, not offset by the box.
        for (int i = 1; i <= 6; ++i) {
            const int top = 1650 + 300 * (i - 1);
            for (int side = 0; side < 2; ++side) {
                const int k = 2 * i - 1 + side;
                std::string caption = k <= 10 ? "  " + std::to_string(k - 1) : (k == 11 ? "+" : "-");
                add(keys, L + (side == 0 ? 450 : 1125), top, L + (side == 0 ? 1050 : 1725), top + 300, caption);
            }
        }
        break;
    case SizeKeys: {
        const int lefts[4] = {150, 675, 1200, 1725};
        const int rights[4] = {645, 1170, 1695, 2220};
        // Forty keys filled column by column, so key k = 10*(c-1)+i. Its caption 5*i+15+50*(c-1)
        // equals 5*k+15, the text PlaneKeyText gives; key 11 (column 2, row 1) shows 70. The
        // columns run 20-65, 70-115, 120-165 and 170-215.
        for (int c = 1; c <= 4; ++c)
            for (int i = 1; i <= 10; ++i) {
                const int top = 1200 + 300 * (i - 1);
                add(keys, L + lefts[c - 1], top, L + rights[c - 1], top + 300, std::to_string(5 * i + 15 + 50 * (c - 1)));
            }
        break;
    }
    case MemberNameKeys: {
        // Each caption is the family letter, that family's next number from NextMemberNumbers
        // (read at indices 0..5), then "^" and the name in the chosen language. PlaneKeyText
        // enters only the part before "^".
        const std::vector<int> next = NextMemberNumbers(s);
        const char letters[6] = {'B', 'C', 'O', 'U', 'V', 'D'};
        const char* turkish[6] = {"   ^KIRIS", "   ^KOLON", "   ^UST BASLIK", "   ^ALT BASLIK", "   ^DIKME", "   ^DIYAGONAL"};
        const char* english[6] = {"   ^BEAM ", "   ^COLUMN", "   ^TOP CHORD ", "   ^BOTTOM CHORD", "   ^STRUT", "   ^DIAGONAL "};
        for (int i = 1; i <= 6; ++i) {
            const int top = 1545 + 450 * (i - 1);
            add(keys, L + 750, top, R - 750, top + 420,
                std::string(1, letters[i - 1]) + std::to_string(next[static_cast<std::size_t>(i - 1)]) +
                    PickLanguageText(s, turkish[i - 1], english[i - 1]));
        }
        break;
    }
    case SupportKeys: {
        const char* turkish[4] = {"0-MESNET YOK", "1-ANKASTRE MESNET", "2-MAFSALLI MESNET", "3-KAYAR MESNET"};
        const char* english[4] = {"0-NO SUPPORT", "1-FIXED SUPPORT  ", "2-PINNED SUPPORT ", "3-ROLLER SUPPORT"};
        const char* icons[4] = {"", "MES1", "MES2", "MES3"};
        // Key 1 (no support) has no icon, matching SupportIcon, which gives none for code 0.
        for (int i = 1; i <= 4; ++i) {
            const int top = T + 450 + 375 * (i - 1);
            add(keys, L + 75, top, R - 75, top + 390, PickLanguageText(s, turkish[i - 1], english[i - 1]), icons[i - 1]);
        }
        break;
    }
    case FirstEndKeys:
    case SecondEndKeys:
        // The icon names follow EndConditionIcon: on the first end, key k shows MESL(k-1).
        for (int i = 1; i <= 4; ++i) {
            const int top = 1275 + 525 * (i - 1);
            add(keys, L + 750, top, L + 1350, top + 525, "",
                (subject == FirstEndKeys ? "MESL" : "MESR") + std::to_string(i - 1));
        }
        break;
    case ProfileTypeKeys: familyKeys(keys, b, 4); break;
    case SectionPickerKeys: familyKeys(keys, b, 6); break;
    case OrientationKeys: {
        const char* icons[4] = {"PROSAG", "PROUST", "PROSOL", "PROALT"};
        // These keys sit at absolute tops 1650 to 2250, 750 twips apart; PlaneKeyText gives key k
        // the value 90*(k-1).
        for (int i = 1; i <= 4; ++i) {
            const int left = L + 300 + 750 * (i - 1);
            add(keys, left, 1650, left + 600, 2250, "", icons[i - 1]);
        }
        break;
    }
    case WeightKey: add(keys, L + 750, T + 450, R - 750, T + 855, "G=" + FormatNumber(previewWeight, "####0.0#")); break;
    default: break;
    }
    (void)kind;
    return keys;
}

// Scans in key order and returns the first hit. A point on an edge belongs to no key, so a click
// on the border between two keys gives 0.
int PlaneKeyAt(const std::vector<PlanePanelKey>& keys, int x, int y)
{
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const PlanePanelKey& key = keys[k];
        if (key.Left < x && x < key.Right && key.Top < y && y < key.Bottom) return static_cast<int>(k) + 1;
    }
    return 0;
}

std::optional<std::string> PlaneKeyText(int subject, int k, const std::vector<PlanePanelKey>& keys, bool caretAtStart)
{
    // Keys are 1-based, so 0 (no key hit) and anything below it give no text.
    if (k < 1) return std::nullopt;
    switch (subject) {
    case NoKeys: return std::string(" ");
    case NumberKeys:
        if (k <= 10) return std::to_string(k - 1);
        // A sign key enters its caption only at the start of the field, and only when that key is
        // in the list.
        if (caretAtStart && k <= static_cast<int>(keys.size())) return keys[static_cast<std::size_t>(k - 1)].Caption;
        return std::nullopt;
    case SizeKeys: return std::to_string(5 * k + 15);
    case MemberNameKeys:
        if (k > static_cast<int>(keys.size())) return std::nullopt;
        // Takes the caption up to "^" ("B12   ^KIRIS" gives "B12   "), fits it to five characters
        // and cuts it to five.
        return FitText(keys[static_cast<std::size_t>(k - 1)].Caption.substr(0, keys[static_cast<std::size_t>(k - 1)].Caption.find('^')), 5)
            .substr(0, 5);
    case SupportKeys:
    case FirstEndKeys:
    // Key 1 means code 0, so these codes run from 0 to 3, like the pictures.
    case SecondEndKeys: return std::to_string(k - 1);
    case ProfileTypeKeys:
    case SectionPickerKeys: return std::to_string(k);
    // Key 3, for example, gives "180".
    case OrientationKeys: return std::to_string(90 * (k - 1));
    default: return std::nullopt;
    }
}

std::string EnterNumberKey(const std::string& text, int& caret, const std::string& keyText)
{
    const int n = static_cast<int>(text.size());
    // The caret is clamped into the text, so a caret past either end enters at that end.
    const int c = std::clamp(caret, 0, n);
    std::string head = text.substr(0, static_cast<std::size_t>(c));
    // The character at the caret is skipped, so the key overwrites it rather than inserting. Text
    // "12" with caret 1 and key "5" gives head "1", tail "" and result "15", with the caret at 2.
    // At caret 2 nothing is overwritten and the result is "125".
    const std::string tail = n > c ? text.substr(static_cast<std::size_t>(c) + 1) : std::string();
    // A head whose first byte is above '0' (a letter, say) and which ParseNumber reads as zero is
    // dropped. Heads that start with '-', '.', a space or '0' are kept.
    if (!head.empty() && c > 0 && ParseNumber(head) == 0 && static_cast<unsigned char>(head[0]) > 48) head.clear();
    caret = c + 1;
    return head + keyText + tail;
}

SectionRowTexts SectionRowTextsOf(PlaneProgramState& s, const std::string& name)
{
    const SectionValues v = SectionFromName(s, name);
    // The weight is the area times 0.25 for a rectangle section, otherwise times 0.785; an area of
    // 100 gives 25 or 78.5.
    const double factor = s.CurrentProfile.Type == SectionTypeRectangle ? 0.25 : 0.785;
    const double weight = factor * v.Area;
    SectionRowTexts texts;
    texts.Weight = FormatNumber(weight, "######0.##");
    texts.Area = FormatNumber(v.Area, "######0.##");
    texts.Ix = FormatNumber(v.Ix, "##########0.##");
    // Refuses a value that fitsSingle rejects, giving a "too large" reason in both languages.
    const auto inSingleRange = [](double value, const char* turkish, const char* english) -> PlaneValueCheck {
        if (platform::textfile::fitsSingle(value)) return std::nullopt;
        return PlaneValueRefusal{std::string(turkish) + " cok buyuk", std::string(english) + " too large", ""};
    };
    // The library profiles the values come from, held to the profile rule: a web of -1 mm or a slope of
    // 150 % from an older library can still give a finite area, which would be no section's.
    PlaneValueCheck profileFault;
    const SectionNameMatch match = LookUpSectionName(s, name);
    // Only library and group names are checked as profiles; any other kind of name leaves
    // profileFault empty.
    if (match.Kind == SectionNameKind::Library) {
        profileFault = CheckProfile(s.ProfileTable[match.Row]);
    } else if (match.Kind == SectionNameKind::Group) {
        const PlaneGroupProfileRecord& group = s.PlaneGroupProfileTable[match.Row];
        const std::string groupName = TrimLeft(TrimRight(group.Name));
        profileFault = Within(CheckProfileWeight(group.Weight), groupName, groupName);
        // A group is checked on its weight first, with the group name in the reason. Then each
        // part row 1..4 in s.GroupPartRows that is above zero is checked, stopping at the first
        // fault.
        for (int k = 1; k <= 4 && !profileFault; ++k)
            if (const int row = s.GroupPartRows[static_cast<std::size_t>(k)]; row > 0) profileFault = CheckProfile(s.ProfileTable[row]);
    }
    // The checks run in this order and the first refusal wins. The three texts are formatted
    // either way, so a caller must test Usable before filling any row.
    for (const PlaneValueCheck& why : {profileFault, CheckArea(v.Area), inSingleRange(v.Area, "Alan", "Area"),
                                       CheckMomentOfInertia(v.Ix), inSingleRange(v.Ix, "Ix", "Ix")})
        if (why) {
            texts.Usable = false;
            texts.Problem = *why;
            break;
        }
    return texts;
}

std::string UnusableSectionMessage(const PlaneProgramState& s, const std::string& name, const PlaneValueRefusal& problem,
                                   bool counted)
{
    const std::string tr = "Kesit \"" + name + "\": degerleri kullanilamaz (" + problem.Turkish + ")";
    const std::string en = "Section \"" + name + "\": its values cannot be used (" + problem.English + ")";
    // `counted` picks the ending: either the member keeps its old section, or it is not counted.
    return counted ? PickLanguageText(s, tr + "; cubugun kesiti degismedi.", en + "; the member keeps its section.")
                   : PickLanguageText(s, tr + "; cubuk kesiti olmadan sayilmaz.", en + "; the member is not counted without a section.");
}

std::string EndConditionIcon(int code, bool secondEnd)
{
    // Codes outside 0..3 have no picture.
    if (code < 0 || code > 3) return "";
    return (secondEnd ? "MESR" : "MESL") + std::to_string(code);
}

std::string SupportIcon(int code)
{
    if (code < 1 || code > 3) return "";
    return "MES" + std::to_string(code);
}

int PictureCode(double value)
{
    // Truncates toward zero strictly inside -10..10: 2.7 gives 2 and -0.5 gives 0. Values 12 and
    // -10 give -1, and so does NaN, because every comparison with it is false.
    return value > -10 && value < 10 ? static_cast<int>(value) : -1;
}

std::vector<std::string> LoadTypeListHeadings(const PlaneProgramState& s)
{
    return {"No", PickLanguageText(s, "Tip", "Type"), "Q", "P1", "A1", "P2", "A2"};
}

std::vector<std::vector<std::string>> LoadTypeListRows(const PlaneProgramState& s)
{
    std::vector<std::vector<std::string>> rows;
    // The table is 1-based, and the loop stops at MaxLoadTypes even when the stored count is
    // larger.
    for (int n = 1; n <= s.PlaneLoadTypeCount && n <= MaxLoadTypes; ++n) {
        const PlaneLoadTypeRecord& t = s.PlaneLoadTypeTable[n];
        // The columns follow LoadTypeListHeadings: number, type, Q, then P and A for points 1 and
        // 2 (1-based).
        rows.push_back({std::to_string(n), FormatNumber(t.LoadType, "##0"), FormatNumber(t.Q, "####0.0##"),
                        FormatNumber(t.P[1], "####0.0##"), FormatNumber(t.A[1], "####0.0##"), FormatNumber(t.P[2], "####0.0##"),
                        FormatNumber(t.A[2], "####0.0##")});
    }
    return rows;
}

}  // namespace kiv1
