// What a FRAME line does not give: a member takes the section and the angle of the member before it, as files
// written for this reader rely on ("2 J=21,4 : same section and angle"), and its end releases are its own line's,
// since a file writes them only where an end is released. An angle taken so is named once for the line that gave
// it: "1 J=1,2 SEC=COL ANG=90 IREL=R2,R3" turned the members of the lines after it 90° without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "s2k_import_fixture.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;

class S2kFrameLineValues : public test::S2kImportFixture {
protected:
    S2kFrameLineValues() : S2kImportFixture("FRAME LINES") {}

    // Four joints of a portal, its two sections, and the FRAME lines given (the first of them is line 13).
    S2kImportResult ReadFrame(const Lines& frame) {
        Lines lines = {"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=0 Y=0 Z=0", "2 X=0 Y=0 Z=3",
                       "3 X=4 Y=0 Z=3", "4 X=4 Y=0 Z=0", "FRAME SECTION", "NAME=COL A=0.00538 I=3.692e-5,1.336e-5 J=2e-7",
                       "NAME=BEAM A=0.00538 I=8.356e-5,6.038e-6 J=2e-7", "FRAME"};
        lines.insert(lines.end(), frame.begin(), frame.end());
        return Import(lines);
    }
};

TEST_F(S2kFrameLineValues, ALineTakesTheSectionAndAngleBeforeItButNotTheReleases) {
    const struct {
        const char* name;
        Lines frame;
        const char* sections[3];
        float angles[3];  // as the model holds them: the file's ANG= negated
        std::int16_t hingesI[3];
        Lines notes;
    } cases[] = {
        {"the angle and section taken by two lines",
         {"1 J=1,2 SEC=COL ANG=90 IREL=R2,R3", "2 J=2,3 SEC=BEAM", "3 J=4,3"},
         {"COL", "BEAM", "BEAM"},
         {-90, -90, -90},
         {1, 0, 0},
         {"line 14: member 2 gives no ANG=: it takes the angle of the line before it, ANG=90 (member 1, line 13), as do "
          "the members of the lines after it without ANG=. End releases are each line's own."}},
        {"an angle given again, then taken", {"1 J=1,2 SEC=COL ANG=30", "2 J=2,3 SEC=BEAM ANG=-45", "3 J=4,3 SEC=COL"},
         {"COL", "BEAM", "COL"},
         {-30, 45, 45},
         {0, 0, 0},
         {"line 15: member 3 gives no ANG=: it takes the angle of the line before it, ANG=-45 (member 2, line 14), as "
          "do the members of the lines after it without ANG=. End releases are each line's own."}},
        {"an angle of 0 taken: nothing to name", {"1 J=1,2 SEC=COL ANG=90", "2 J=2,3 SEC=BEAM ANG=0", "3 J=4,3 SEC=COL"},
         {"COL", "BEAM", "COL"},
         {-90, 0, 0},
         {0, 0, 0},
         {}},
        {"every line its own angle", {"1 J=1,2 SEC=COL ANG=90", "2 J=2,3 SEC=BEAM ANG=90", "3 J=4,3 SEC=COL ANG=90"},
         {"COL", "BEAM", "COL"},
         {-90, -90, -90},
         {0, 0, 0},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S2kImportResult r = ReadFrame(c.frame);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, c.notes);
        ASSERT_EQ(s.MemberCount, 3);
        for (int e = 1; e <= 3; ++e) {
            SCOPED_TRACE("member " + std::to_string(e));
            EXPECT_EQ(s.MemberTable[e].Section.trimmed(), c.sections[e - 1]);
            EXPECT_EQ(s.MemberTable[e].Angle, c.angles[e - 1]);
            EXPECT_EQ(s.MemberTable[e].HingeI, c.hingesI[e - 1]);
            EXPECT_EQ(s.MemberTable[e].HingeJ, 0);
        }
    }
}

}  // namespace
}  // namespace kiv3d
