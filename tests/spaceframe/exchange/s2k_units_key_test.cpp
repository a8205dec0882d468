// The units key of newer files ("UNITS=KN,CM,C") names the force, length and temperature units at once. One that
// leaves out the force or the length unit keeps the unit in use before it, and the notes say which: "UNITS=CM,C"
// of a file in kilonewtons read its loads as tonnes, ten times too large, without a word. Two temperature units
// refuse the file as two units of another kind do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "s2k_portal_file.h"

namespace kiv3d {
namespace {

using test::Lines;

class S2kUnitsKey : public test::S2kPortalTest {};

// Each file is the portal with its values in the file's units; it reads as the portal, with exactly the notes
// given: joint 3 at x = 4 m, the beam's 2 t/m, 1 t sideways at the corner.
TEST_F(S2kUnitsKey, AUnitTheKeyLeavesOutIsTheOneInUseAndIsNamed) {
    const struct {
        const char* name;
        Lines system;           // the SYSTEM table's lines after its keyword (the first is line 3)
        double metres, tonnes;  // the file's units
        Lines notes;
    } cases[] = {
        {"no force unit: tonnes", {"UNITS=CM,C"}, 0.01, 1,
         {"line 3: UNITS=CM,C gives no force unit: forces are read in the unit in use before it, tonnes."}},
        {"no force unit after a force line", {"FORCE=KN", "SYSTEM", "UNITS=CM,C"}, 0.01, 0.1,
         {"line 5: UNITS=CM,C gives no force unit: forces are read in the unit in use before it, FORCE=KN of line 3."}},
        {"no length unit: metres", {"UNITS=KN,C"}, 1, 0.1,
         {"line 3: UNITS=KN,C gives no length unit: lengths are read in the unit in use before it, metres."}},
        {"the length given by a key of its own", {"UNITS=KN,C LENGTH=CM"}, 0.01, 0.1, {}},
        {"no temperature unit", {"UNITS=CM,KN"}, 0.01, 0.1, {}},
        {"one temperature unit twice", {"UNITS=KN,CM,C,C"}, 0.01, 0.1, {}},
        // The older unit line names each unit by a key of its own: one it leaves out is no key left out.
        {"the older unit line without a force", {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM"}, 0.01, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(test::PortalLines(c.system, c.metres, c.tonnes,
                                                                                       test::Plainly)));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, c.notes) << test::NotesText(r.notes);
        ASSERT_EQ(read->JointCount, 4);
        EXPECT_FLOAT_EQ(read->JointTable[3].X, 4.0f);
        ASSERT_EQ(read->MemberLoadCount, 2);
        EXPECT_FLOAT_EQ(read->MemberLoadTable[1].Q1, 2.0f);
        EXPECT_FLOAT_EQ(read->JointLoadTable[1].Px, 1.0f);
        test::ExpectSameAnalysis(*plain, *read, c.name, 1e-5);
    }
}

// Two temperature units on a line are refused naming both, as two length or force units are: one would go unread.
TEST_F(S2kUnitsKey, TwoTemperatureUnitsRefuseTheFile) {
    const struct {
        Lines system;
        const char* message;
    } cases[] = {
        {{"UNITS=KN,CM,C,F"}, "line 3: UNITS=KN,CM,C,F: one temperature unit is written. The line gives two: C and F."},
        {{"UNITS=F,KN,C,CM"}, "line 3: UNITS=F,KN,C,CM: one temperature unit is written. The line gives two: F and C."},
        {{"UNITS=KN,CM,MM"}, "line 3: UNITS=KN,CM,MM: one length unit is written. The line gives two: CM and MM."},
    };
    for (const auto& c : cases) ExpectRefused(test::PortalLines(c.system, 1, 1, test::Plainly), c.message);
}

}  // namespace
}  // namespace kiv3d
