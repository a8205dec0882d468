// The ids of windows another program destroyed: errors about one are expected until a window with the id is
// made again, and the set keeps the latest ids only. An id once destroyed stayed in the set for the session,
// so that an error about a window that later took the id was passed over unheard.
#include "platform/qt/lost_window_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(LostWindowIdsTest, AnIdIsExpectedInErrorsUntilAWindowHasItAgain)
{
    platform::LostWindowIds ids;
    EXPECT_FALSE(ids.Holds(0x600003));
    ids.Destroyed(0x600003);
    ids.Destroyed(0x600007);
    EXPECT_TRUE(ids.Holds(0x600003));
    EXPECT_TRUE(ids.Holds(0x600007));
    ids.InUseAgain(0x600003);
    EXPECT_FALSE(ids.Holds(0x600003)) << "a window made again with the id still has its errors passed over";
    EXPECT_TRUE(ids.Holds(0x600007)) << "another id was forgotten with it";
    // Destroyed again (the new window with the id destroyed too): expected again, once.
    ids.Destroyed(0x600003);
    ids.Destroyed(0x600003);
    EXPECT_TRUE(ids.Holds(0x600003));
    EXPECT_EQ(ids.Size(), 2u);
    // An id never destroyed made again changes nothing.
    ids.InUseAgain(0x600009);
    EXPECT_EQ(ids.Size(), 2u);
}

TEST(LostWindowIdsTest, TheSetKeepsTheLatestIdsOnly)
{
    platform::LostWindowIds ids(3);
    for (std::uint32_t id = 1; id <= 5; ++id) ids.Destroyed(id);
    EXPECT_EQ(ids.Size(), 3u);
    EXPECT_FALSE(ids.Holds(1));
    EXPECT_FALSE(ids.Holds(2));
    for (std::uint32_t id = 3; id <= 5; ++id) EXPECT_TRUE(ids.Holds(id)) << id;
    // A set of no room still holds the latest.
    platform::LostWindowIds none(0);
    none.Destroyed(7);
    none.Destroyed(8);
    EXPECT_TRUE(none.Holds(8));
    EXPECT_FALSE(none.Holds(7));
}

}  // namespace
