// What a data-entry page writes into the shared steering state as it becomes active and as it closes.
#include "spaceframe/ui/data_entry_page_state.h"

#include <gtest/gtest.h>

#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {
namespace {

TEST(DataEntryPageState, ActivePageMarksItselfAndClosingClearsTheMark)
{
    ProgramState s;
    s.WindowLayout = {0, 2, 1};
    NoteDataPageActive(s);
    EXPECT_EQ(s.WindowLayout[2], 4);
    EXPECT_EQ(s.WindowLayout[1], 2);  // the 3D camera flag is the 3D view's
    NoteDataPageClosed(s, kJointSheetMode, false);
    EXPECT_EQ(s.WindowLayout[2], 0);
}

// The select command is armed again only when its button is still pressed and the page was opened by a pick
// under it (PendingCommand −1); other pending commands stay.
TEST(DataEntryPageState, ClosingArmsTheSelectCommandAgainOnlyAfterAPickUnderIt)
{
    const struct {
        int pending;
        bool buttonPressed;
        int after;
    } cases[] = {{-1, true, 1}, {-1, false, -1}, {0, true, 0}, {1, true, 1}, {-2, true, -2}, {3, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pending << " " << c.buttonPressed);
        ProgramState s;
        s.PendingCommand = c.pending;
        NoteDataPageClosed(s, kMemberSheetMode, c.buttonPressed);
        EXPECT_EQ(s.PendingCommand, c.after);
    }
}

TEST(DataEntryPageState, ClosingHandsTheRecordToThePickState)
{
    const struct {
        int mode;
        bool memberHovered;
    } cases[] = {{kMemberSheetMode, true},  {kJointSheetMode, false},          {kProfileSheetMode, false},
                 {kGroupProfileSheetMode, false}, {kSelectedMembersSheetMode, false}, {kSelectedJointsSheetMode, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ProgramState s;
        s.CurrentRecord = 7;
        s.PickStep = 2;
        const DataPageHandOver handOver = NoteDataPageClosed(s, c.mode, false);
        EXPECT_EQ(handOver.MemberHovered, c.memberHovered);
        EXPECT_EQ(handOver.ActiveJoint, 7);
        EXPECT_EQ(s.PickStep, 0);
    }
}

}  // namespace
}  // namespace kiv3d
