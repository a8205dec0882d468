#include "spaceframe/model/selection_filter.h"

#include "model_test_support.h"

#include <string>
#include <vector>

namespace kiv3d {
namespace {

class SelectionFilterTest : public testing::ModelTest {
protected:
    int joint(float x, float y, float z)
    {
        JointRecord& j = s->JointTable[++s->JointCount];
        j.X = x;
        j.Y = y;
        j.Z = z;
        return s->JointCount;
    }
    // A member between two new joints.
    int member(const std::string& name, std::array<float, 3> p, std::array<float, 3> q, bool selected = true)
    {
        const int i = joint(p[0], p[1], p[2]);
        const int j = joint(q[0], q[1], q[2]);
        MemberRecord& m = s->MemberTable[++s->MemberCount];
        m.Name = name;
        m.JointI = i;
        m.JointJ = j;
        m.Selected = selected ? 1 : 0;
        return s->MemberCount;
    }
    std::vector<int> selected() const
    {
        std::vector<int> members;
        for (int m = 1; m <= s->MemberCount; ++m)
            if (s->MemberTable[m].Selected) members.push_back(m);
        return members;
    }
    static int letterBox(char letter) { return static_cast<int>(kSelectionFilterLetters.find(letter)); }
};

struct DirectionCase {
    const char* what;
    std::array<float, 3> from, to;
    MemberDirection direction;
};

TEST_F(SelectionFilterTest, DirectionIsTheAxisAlongWhichAloneTheEndsDiffer)
{
    const std::vector<DirectionCase> cases{
        {"along +X", {0, 0, 0}, {5, 0, 0}, MemberDirection::X},
        {"along -X", {5, 2, 1}, {1, 2, 1}, MemberDirection::X},
        {"along Y", {1, 0, 3}, {1, -4, 3}, MemberDirection::Y},
        {"along Z", {2, 2, 0}, {2, 2, 3}, MemberDirection::Z},
        {"plan diagonal", {0, 0, 0}, {3, 4, 0}, MemberDirection::None},
        {"truss diagonal", {0, 0, 0}, {2, 0, 1.5f}, MemberDirection::None},
        {"a hair off X", {0, 0, 0}, {5, 0.0001f, 0}, MemberDirection::None},
        {"no length", {1, 1, 1}, {1, 1, 1}, MemberDirection::None},
    };
    for (const DirectionCase& c : cases) {
        const int m = member("B1", c.from, c.to);
        EXPECT_EQ(MemberDirectionOf(*s, s->MemberTable[m]), c.direction) << c.what;
    }
    MemberRecord outside = s->MemberTable[1];
    outside.JointJ = s->JointCount + 1;
    EXPECT_EQ(MemberDirectionOf(*s, outside), MemberDirection::None);
}

TEST_F(SelectionFilterTest, KindLetterIsTheUpperCasedFirstCharacter)
{
    MemberRecord m;
    for (const auto& [name, letter] : std::vector<std::pair<std::string, char>>{
             {"B12", 'B'}, {"b3", 'B'}, {"k7", 'K'}, {"X1", 'X'}, {"", 0}, {" C1", 0}}) {
        m.Name = name;
        EXPECT_EQ(MemberKindLetter(m), letter) << '"' << name << '"';
    }
}

TEST_F(SelectionFilterTest, UntickingColumnsLeavesTheBeamsSelected)
{
    member("B1", {0, 0, 3}, {5, 0, 3});
    member("B2", {0, 0, 3}, {0, 5, 3});
    member("C3", {0, 0, 0}, {0, 0, 3});
    member("D4", {0, 0, 0}, {5, 0, 3}, false);  // not selected: shows in no box

    SelectionFilterBoxes boxes = PresetSelectionFilter(*s);
    SelectionFilterBoxes expected;
    expected.Letters[letterBox('B')] = expected.Letters[letterBox('C')] = true;
    expected.Directions = {true, true, true};
    EXPECT_EQ(boxes, expected);

    boxes.Letters[letterBox('C')] = false;
    ApplySelectionFilter(*s, boxes);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
}

TEST_F(SelectionFilterTest, UntickingADirectionDeselectsTheMembersAlongIt)
{
    member("B1", {0, 0, 3}, {5, 0, 3});  // X
    member("B2", {0, 0, 3}, {0, 5, 3});  // Y
    member("D3", {0, 0, 0}, {5, 0, 3});  // inclined: only its letter counts
    SelectionFilterBoxes boxes = PresetSelectionFilter(*s);
    EXPECT_EQ(boxes.Directions, (std::array<bool, 3>{true, true, false}));
    boxes.Directions[0] = false;
    ApplySelectionFilter(*s, boxes);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3}));

    boxes.Letters[letterBox('D')] = false;
    ApplySelectionFilter(*s, boxes);
    EXPECT_EQ(selected(), (std::vector<int>{2}));
}

TEST_F(SelectionFilterTest, LettersOutsideTheEightAreNeverDeselectedByTheirLetter)
{
    member("b1", {0, 0, 0}, {0, 0, 3});  // lower-case b counts as B
    member("M2", {0, 0, 0}, {4, 0, 3});  // inclined, letter outside the eight
    member("M3", {0, 0, 0}, {0, 0, 3});  // along Z
    member("", {0, 0, 0}, {4, 4, 0});    // no name
    SelectionFilterBoxes boxes = PresetSelectionFilter(*s);
    EXPECT_TRUE(boxes.Letters[letterBox('B')]);
    boxes.Letters.fill(false);
    ApplySelectionFilter(*s, boxes);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
    boxes.Directions.fill(false);
    ApplySelectionFilter(*s, boxes);
    EXPECT_EQ(selected(), (std::vector<int>{2, 4}));
}

TEST_F(SelectionFilterTest, UntickingABoxThatWasNotTickedChangesNothing)
{
    member("B1", {0, 0, 3}, {5, 0, 3});
    member("C2", {0, 0, 0}, {0, 0, 3}, false);
    s->JointTable[1].Selected = 1;
    SelectionFilterBoxes boxes = PresetSelectionFilter(*s);
    boxes.Letters[letterBox('K')] = false;
    boxes.Letters[letterBox('C')] = false;
    boxes.Directions[1] = boxes.Directions[2] = false;
    const ProgramState before = *s;
    ApplySelectionFilter(*s, boxes);
    EXPECT_EQ(s->MemberTable, before.MemberTable);
    EXPECT_EQ(s->JointTable, before.JointTable);
}

}  // namespace
}  // namespace kiv3d
