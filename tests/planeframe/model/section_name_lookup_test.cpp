#include <gtest/gtest.h>

#include <memory>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/section_name_lookup.h"

namespace kiv1 {
namespace {

// A library whose angle L30x30x3 contains the rectangle name "30x30", whose first row XIPE200 contains the
// name of the later IPE200, and group profiles DL30x30x3 (containing the angle's name) and DUPN100.
class SectionNameLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"XIPE200", "L30x30x3", "IPE200", "UPN100"}) s->ProfileTable[++s->ProfileCount].Name = FitName(name);
        for (const char* name : {"DL30x30x3", "DUPN100"}) s->PlaneGroupProfileTable[++s->GroupProfileCount].Name = FitName(name);
    }
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();
};

TEST_F(SectionNameLookupTest, TheNameItselfFirstThenTheFirstNameHoldingIt)
{
    using K = SectionNameKind;
    const struct {
        const char* name;
        SectionNameKind kind;
        int row;
    } cases[] = {
        {"30x30", K::Rectangle, 0},         // a rectangle before the angle whose name holds it
        {"30x30       ", K::Rectangle, 0},  // as a member stores it, padded to 12
        {"9x9", K::Rectangle, 0},
        {"IPE200", K::Library, 3},          // the name itself before XIPE200, which holds it
        {"IPE200      ", K::Library, 3},
        {"L30x30x3", K::Library, 2},        // the angle, not the group holding its name
        {"IPE2", K::Library, 1},            // no profile of that name: the first holding it
        {"30x30x3", K::Rectangle, 0},       // a digit first and an "x": a rectangle, as its values say
        {"DUPN100", K::Group, 2},
        {"DL30", K::Group, 1},
        {"UPN1000", K::None, 0},
        {"0x30", K::Library, 2},            // no digit 1 to 9 first: no rectangle, but L30x30x3 holds it
        {"0x99", K::None, 0},
        {"30X30", K::None, 0},              // an upper-case X is no rectangle
        {" 30x30", K::None, 0},             // a blank first: no section
        {"", K::None, 0},
        {"*IPE", K::None, 0},
    };
    for (const auto& c : cases) {
        const SectionNameMatch m = LookUpSectionName(*s, c.name);
        EXPECT_EQ(static_cast<int>(m.Kind), static_cast<int>(c.kind)) << '"' << c.name << '"';
        EXPECT_EQ(m.Row, c.row) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace kiv1
