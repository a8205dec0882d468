// What the data-entry page shows and stores, without windows: the rows of each sheet filled from a record
// (captions, texts, key subjects, box widths, title) and the texts read back into the model.
//
// A store writes a field only when its row's text differs from the text the sheet was shown with, so a page
// opened and closed without an edit changes nothing, and values shown shortened are never rounded by a store.
// A typed number that does not fit its field is refused with a message and the field keeps its value.
#pragma once

#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Sheet modes (the layout shown on the page).
inline constexpr int kProfileSheetMode = 1;
inline constexpr int kGroupProfileSheetMode = 2;
inline constexpr int kMemberSheetMode = 3;
inline constexpr int kJointSheetMode = 5;
inline constexpr int kSelectedMembersSheetMode = 6;
inline constexpr int kSelectedJointsSheetMode = 7;

// Record kinds of the page (the toolbar button that opens it).
inline constexpr int kProfileKind = 10;
inline constexpr int kGroupProfileKind = 11;
inline constexpr int kMemberKind = 13;
inline constexpr int kJointKind = 15;

// Key subjects of the rows (which keys and lists the key panel offers).
inline constexpr int kNoKeys = 0;
inline constexpr int kMemberNameKeys = 3;
inline constexpr int kSupportKeys = 4;
inline constexpr int kFirstEndReleaseKeys = 5;
inline constexpr int kSecondEndReleaseKeys = 6;
inline constexpr int kProfileTypeKeys = 10;
inline constexpr int kSectionList = 11;
inline constexpr int kSectionFilterList = 12;
inline constexpr int kOrientationKeys = 14;
inline constexpr int kProfileWeightKeys = 15;
inline constexpr int kMaterialList = 16;
inline constexpr int kLoadCaseList = 17;

struct SheetRow {
    std::string Caption;
    std::string Text;
    int Subject = kNoKeys;
    float Width = 7;  // text box width in units of 240 twips
};

struct PropertySheet {
    int Mode = 0;
    std::vector<SheetRow> Rows;
    std::string Title;
    int WidthUnits = 0;    // page width less 900 twips, in 15-twip units
    int ExtraHeight = 0;   // height beyond the rows, in 15-twip units
    int CaptionWidth = 0;  // caption column, pixels
};

// What a store did, for the page to act on.
struct SheetStoreOutcome {
    bool Written = false;       // the record's row was written
    bool RedrawViews = false;   // something drawn in the views changed (already redrawn)
    std::vector<std::string> Messages;  // refusals, already shown through the view host
};

// The texts of the rows, in row order.
std::vector<std::string> RowTexts(const PropertySheet& sheet);

// ---- Sheets of one record ----
PropertySheet MakeProfileSheet(const ProgramState& s, int record);
PropertySheet MakeGroupProfileSheet(const ProgramState& s, int record);
PropertySheet MakeMemberSheet(const ProgramState& s, int record);
// The joint's loads of load case `loadCase` fill rows 4 to 9.
PropertySheet MakeJointSheet(const ProgramState& s, int record, int loadCase);
// The six texts of a joint's loads in a load case (zeros when it has none), as "######0.####" shows them.
std::vector<std::string> JointLoadTexts(const ProgramState& s, int joint, int loadCase);
PropertySheet MakeSelectedMembersSheet(const ProgramState& s);
PropertySheet MakeSelectedJointsSheet(const ProgramState& s);

// ---- Stores: `texts` are the rows as typed, `shown` as the sheet showed them ----
// A record is written only from row 1 to the count + 1 of its table (a new record is counted only there).
SheetStoreOutcome StoreProfileSheet(ProgramState& s, int record, const std::vector<std::string>& texts,
                                    const std::vector<std::string>& shown);
SheetStoreOutcome StoreGroupProfileSheet(ProgramState& s, int record, const std::vector<std::string>& texts,
                                         const std::vector<std::string>& shown);
// `loadsEdited`: the member's additional loads were edited while the sheet was open (redraws the views).
SheetStoreOutcome StoreMemberSheet(ProgramState& s, int record, const std::vector<std::string>& texts,
                                   const std::vector<std::string>& shown, bool loadsEdited);
// Stores the joint and its loads of `loadCase`, then purges the joints no member uses.
SheetStoreOutcome StoreJointSheet(ProgramState& s, int record, int loadCase, const std::vector<std::string>& texts,
                                  const std::vector<std::string>& shown);
// The selection sheets apply only when `applied` (closed with the apply key).
SheetStoreOutcome StoreSelectedMembersSheet(ProgramState& s, const std::vector<std::string>& texts, bool applied);
SheetStoreOutcome StoreSelectedJointsSheet(ProgramState& s, int loadCase, const std::vector<std::string>& texts,
                                           bool applied);

// The joint page's load-case switch: stores the six typed components (rows 4 to 9) for `fromCase` and
// returns the six texts of `toCase`. Refused with a message (false, nothing changed) when the joint-load list
// has no room for the row it would need.
bool SwitchJointLoadCase(ProgramState& s, int joint, int fromCase, int toCase, std::vector<std::string>& texts,
                         std::vector<std::string>& shown);

// The material (1..10) a typed text names: a material's name (letter case ignored) or "E" and its number
// (E3 is material 3); 0 when it names none.
int MaterialNamed(const ProgramState& s, const std::string& typed);

// ---- Paging ----
// The record count of a page kind's table.
int RecordCountOfKind(const ProgramState& s, int kind);
// The record after a paging key: `step` −1 previous (not below 1), +1 next (not beyond the blank new record
// at count + 1; on the member page not away from a member without both end joints).
int PagedRecord(const ProgramState& s, int kind, int record, int step);

}  // namespace kiv3d
