// The keys of a ".S2K" JOINT line: only "X=", "Y=" and "Z=" give a joint's place and "FGEN=" a grid. Other
// programs write further keys on a joint line (its coordinate system "CSYS=", flags, global copies of the
// coordinates); whatever letters such a key holds, it moves no joint, and the note names it with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "s2k_test_model.h"
#include "spaceframe/exchange/import_s2k_file.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;

struct Place {
    float x, y, z;
};

struct JointLineCase {
    const char* name;
    std::vector<std::string> lines;  // the JOINT table's data lines
    std::vector<Place> joints;       // the places of joints 1.. in order
    const char* noted;               // a text the notes hold, or "" for no note
};

// Three joints of a triangle 4 m by 3 m; the third joint's line is what each case writes differently.
const std::vector<JointLineCase> kCases = {
    // Sound lines: the keys in any order, in lower case, with blanks round "=", numbers written differently.
    {"plain", {"1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "3 X=4 Y=3 Z=0"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, ""},
    {"keys in another order", {"1 X=0 Y=0 Z=0", "2 Z=0 Y=0 X=4", "3 Y=3 Z=0 X=4"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
     ""},
    {"lower case and blanks round =", {"1 x=0 y=0 z=0", "2 x = 4 y = 0 z = 0", "3 x=4.000 y=3E0 z=0."},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, ""},
    {"a coordinate left out keeps the last", {"1 X=0 Y=0 Z=0", "2 X=4", "3 Y=3"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
     ""},
    {"lines indented by tabs, one continued", {"\t1 X=0 Y=0 Z=0", "\t2 X=4 Y=0 Z=0\t", "\t3 X=4 \\", "\tY=3"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, ""},
    {"the global system named", {"1 X=0 Y=0 Z=0 CSYS=0", "2 X=4 Y=0 Z=0 CSYS=0", "3 X=4 Y=3 Z=0 CSYS=0"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, ""},
    // Keys that hold the letters X, Y or Z but give no coordinate.
    {"another system after the coordinates", {"1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "3 X=4 Y=3 Z=0 CSYS=7"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "CSYS=7"},
    {"another system before the coordinates", {"1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "3 CSYS=7 X=4 Y=3 Z=0"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "CSYS=7"},
    {"another system on a line of its own", {"1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "3 X=4 Y=3 Z=0", "CSYS=9"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "CSYS=9"},
    {"global copies of the coordinates", {"1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "3 X=4 Y=3 Z=0 GLOBALX=9 GLOBALZ=8"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "GLOBALX=9"},
    {"a flag holding a Y", {"1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "3 X=4 Y=3 Z=0 SYMMETRY=5"},
     {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "SYMMETRY=5"},
};

TEST(S2kJointKeys, OnlyTheCoordinateKeysPlaceAJoint) {
    for (const JointLineCase& c : kCases) {
        ProgramState s;
        test::PrepareState(s);
        Lines file{"TRIANGLE", "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT"};
        file.insert(file.end(), c.lines.begin(), c.lines.end());
        file.push_back("END");
        const S2kImportResult r = ImportS2kLines(s, file);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.message;
        ASSERT_EQ(s.JointCount, static_cast<int>(c.joints.size())) << c.name;
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            const JointRecord& joint = s.JointTable[j + 1];
            EXPECT_EQ(joint.ExternalNumber, static_cast<int>(j + 1)) << c.name;
            EXPECT_FLOAT_EQ(joint.X, c.joints[j].x) << c.name << ", joint " << j + 1;
            EXPECT_FLOAT_EQ(joint.Y, c.joints[j].y) << c.name << ", joint " << j + 1;
            EXPECT_FLOAT_EQ(joint.Z, c.joints[j].z) << c.name << ", joint " << j + 1;
        }
        const std::string noted = c.noted;
        if (noted.empty()) {
            EXPECT_TRUE(r.notes.empty()) << c.name << ": " << r.notes.front();
            continue;
        }
        // Named with the line it stands on (the JOINT table starts at line 5).
        const std::string line = "line " + std::to_string(4 + c.lines.size()) + ":";
        const bool named = std::any_of(r.notes.begin(), r.notes.end(), [&](const std::string& n) {
            return n.find(noted) != std::string::npos && n.find(line) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.name << ": no note names " << noted << " at " << line;
    }
}

// A tab separates no fields: a line whose fields are separated by tabs would read "3<tab>X=" as joint 3 at the
// place of the joint before and its coordinates as unknown keys. Such a line refuses the file, naming the line
// and the field, and the model on screen stays.
TEST(S2kJointKeys, FieldsSeparatedByTabsRefuseTheFile) {
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"3\tX=4\tY=3\tZ=0", "\"3<tab>X=\""},
        {"3 X=4\tY=3 Z=0", "\"4<tab>Y=\""},
        // A tab between blanks is passed over; two between characters are not.
        {"3 X=4 Y=3 Z=0 \t CSYS=0\t\tSPECIALJT=NO", "\"0<tab><tab>SPECIALJT=\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramState s;
        test::PrepareState(s);
        test::AddJoint(s, 7, 7, 7);
        const S2kImportResult r = ImportS2kLines(s, {"TRIANGLE", "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON",
                                                     "JOINT", "1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", c.line, "END"});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(std::string("line 7: the field ") + c.field + " holds a tab"), std::string::npos)
            << r.message;
        EXPECT_NE(r.message.find("holds a tab: fields are separated by blanks or commas"), std::string::npos)
            << r.message;
        EXPECT_EQ(s.JointCount, 1);
        EXPECT_FLOAT_EQ(s.JointTable[1].X, 7);
    }
}

}  // namespace
}  // namespace kiv3d
