#include "spaceframe/model/next_member_numbers.h"

#include "model_test_support.h"

#include <array>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

class NextMemberNumbersTest : public testing::ModelTest {
protected:
    void name(const std::string& text) { s->MemberTable[++s->MemberCount].Name = text; }
};

TEST_F(NextMemberNumbersTest, EachLetterGetsOneAboveItsHighestNumber)
{
    for (const char* text : {"B1", "B12", "B3", "C3", "O9", "U4", "V2", "D7", "D70", "A5", "K8"}) name(text);
    NextMemberNumbers(*s);
    // Order B, C, O, U, V, D.
    EXPECT_EQ(s->MemberNameCounters, (std::array<float, 6>{13, 4, 10, 5, 3, 71}));
}

TEST_F(NextMemberNumbersTest, WithoutNamesEveryLetterStartsAtOne)
{
    s->MemberNameCounters.fill(40);
    NextMemberNumbers(*s);
    EXPECT_EQ(s->MemberNameCounters, (std::array<float, 6>{1, 1, 1, 1, 1, 1}));
}

TEST_F(NextMemberNumbersTest, TheLetterIsTheFirstOfOUVDCBFoundInTheName)
{
    EXPECT_EQ(MemberNameCounterSlot("B5"), CounterB);
    EXPECT_EQ(MemberNameCounterSlot("BD5"), CounterD);  // D is looked for before B
    EXPECT_EQ(MemberNameCounterSlot("CO5"), CounterO);
    EXPECT_EQ(MemberNameCounterSlot("b5"), -1);
    EXPECT_EQ(MemberNameCounterSlot("A5"), -1);
    EXPECT_EQ(MemberNameNumber("B12"), 12);
    EXPECT_EQ(MemberNameNumber("B2.5"), 2.5);
    EXPECT_EQ(MemberNameNumber("B"), 0);
    EXPECT_EQ(MemberNameNumber(""), 0);

    name("D5B");  // counts for D (looked for before B), number 5
    name("C2x");  // number 2
    NextMemberNumbers(*s);
    EXPECT_EQ(s->MemberNameCounters, (std::array<float, 6>{1, 3, 1, 1, 1, 6}));
}

}  // namespace
}  // namespace kiv3d
