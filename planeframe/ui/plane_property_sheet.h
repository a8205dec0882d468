#pragma once
// What Kiv1's data-entry page shows and stores, without windows: the rows of each page kind filled
// from a record (captions, texts, key subjects, field widths, caption), the typed rows read back
// into the record, and paging between records.
//
// A store writes a field only when its row's text differs from the text the page showed, so a page
// opened and closed without an edit changes nothing, and a value shown rounded (an area shown
// without decimals, an angle with two) is never rounded by a store; a record stored unchanged changes no
// count either (the load types are not counted again, the new joint is not added and nothing is purged). A typed number that does not
// fit its field, and a record beyond its table, are refused with a message; the field keeps its value.

#include <string>
#include <vector>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Page kinds: the main-window command that opens the page.
inline constexpr int ProfilePageKind = 10;
inline constexpr int GroupProfilePageKind = 11;
inline constexpr int MemberPageKind = 13;
inline constexpr int LoadTypePageKind = 14;
inline constexpr int JointPageKind = 15;

// Key subjects of the rows: which keys the key panel offers for the focused row.
inline constexpr int NoKeys = 0;
inline constexpr int NumberKeys = 1;
inline constexpr int SizeKeys = 2;
inline constexpr int MemberNameKeys = 3;
inline constexpr int SupportKeys = 4;
inline constexpr int FirstEndKeys = 5;
inline constexpr int SecondEndKeys = 6;
inline constexpr int ProfileTypeKeys = 10;
inline constexpr int SectionPickerKeys = 11;
inline constexpr int SectionListKeys = 12;
inline constexpr int OrientationKeys = 14;
inline constexpr int WeightKey = 15;
inline constexpr int LoadTypeList = 16;

struct PlaneSheetRow {
    std::string Caption;
    std::string Text;
    int Subject = NoKeys;
    int Width = 7;  // field width in units of 16 pixels
};

struct PlaneSheet {
    int Kind = 0;          // page kind
    int Mode = 0;          // layout mode 1 profile, 2 group profile, 3 member, 4 load type, 5 joint
    int Record = 0;
    std::vector<PlaneSheetRow> Rows;
    std::string Caption;   // " 7.  MEMBER PROPERTIES"
    int PageWidth = 0;     // pixels
    int ExtraHeight = 0;   // pixels beyond the rows
    int CaptionWidth = 0;  // caption column, pixels
    int ListWidth = 0;     // record list, pixels
    int MinimumRows = 0;   // the page is at least this many rows high
};

// The layout mode of a page kind, 0 for none.
int PlaneSheetMode(int kind);

// The sheet of record `record` of a page kind (empty Rows for an unknown kind).
PlaneSheet MakePlaneSheet(const PlaneProgramState& s, int kind, int record);
std::vector<std::string> PlaneRowTexts(const PlaneSheet& sheet);

// The case caption of load case k: "1-DEAD      " (the name cut or padded to 10 characters).
std::string CaseCaption(const PlaneProgramState& s, int k);

// What a store did.
struct PlaneStoreOutcome {
    bool Written = false;       // the record's row was written
    bool Redraw = false;        // something the drawing shows changed
    bool JointStored = false;   // a joint was stored: the unused joints are to be purged
    std::vector<std::string> Messages;  // refusals, in the chosen language
};

// Stores the typed rows `texts` (the page showed `shown`) into record `record` of the page kind.
PlaneStoreOutcome StorePlaneSheet(PlaneProgramState& s, int kind, int record, const std::vector<std::string>& texts,
                                  const std::vector<std::string>& shown);

// ---- records and paging ----
int PlaneRecordCount(const PlaneProgramState& s, int kind);
// The highest record the page kind's table holds.
int PlaneLastRecord(int kind);
// The record after a paging key: step −1 previous (not below 1), +1 next: not beyond the new record
// at count + 1 nor beyond the table; on the member page not away from a member without both end joints.
int PlanePagedRecord(const PlaneProgramState& s, int kind, int record, int step);
// The items of the record list: records 1..count and the new record count + 1 while the table has room.
std::vector<std::string> PlaneRecordListItems(const PlaneProgramState& s, int kind);
// One item: the number, and on the profile, group-profile and member pages "-" and the name.
std::string PlaneRecordListItem(const PlaneProgramState& s, int kind, int record);

// The next free number after each member-name letter, in the order B, C, O, U, V, D.
std::vector<int> NextMemberNumbers(const PlaneProgramState& s);

}  // namespace kiv1
