// A frame whose joints and members are made by generation lines reads the same whatever the order of its tables.
// Read before the JOINT table, a member generation ("GEN=") found no joints on its lines and made none of its
// members without a word; the loads on them were then dropped as loads of members the file has not.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "s2k_portal_file.h"

namespace kiv3d {
namespace {

using test::Lines;

// Two bays 4 m wide and 3 m high: the bottom joints 1 to 3 and the top joints 4 to 6, each row made by a linear
// generation from its end joints; three fixed columns made by one generation line from column 1 (joints 1-4), two
// beams by one from beam 4 (joints 4-5). 2 t/m on beam 5, 1 t sideways at joint 5 (DEAD); 0.5 t across joint 6
// (LIVE). Each table with its keyword line, SYSTEM first.
std::vector<Lines> GeneratedFrameTables() {
    return {
        {"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON"},
        {"JOINT", "1 3 1 X=0,8 Y=0 Z=0", "4 6 1 X=0,8 Y=0 Z=3"},
        {"RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=2 DOF=U1,U2,U3,R1,R2,R3", "ADD=3 DOF=U1,U2,U3,R1,R2,R3"},
        {"MATERIAL", "NAME=STEEL IDES=S", "T=0 E=21000000 U=0.3 A=0.000012"},
        {"FRAME SECTION", "NAME=COL MAT=STEEL A=0.00538 J=2.098e-7 I=3.692e-5,1.336e-5",
         "NAME=BEAM MAT=STEEL A=0.00538 J=2.012e-7 I=8.356e-5,6.038e-6"},
        {"FRAME", "1 J=1,4 SEC=COL ANG=0", "GEN=1,3,1 IINC=2 JINC=2", "4 J=4,5 SEC=BEAM ANG=0",
         "GEN=4,5,1 IINC=1 JINC=1"},
        {"LOAD", "NAME=DEAD SW=0 CSYS=0", "TYPE=DISTRIBUTED SPAN", "ADD=5 RD=0,1 U2=2,2", "TYPE=FORCE", "ADD=5 UX=1",
         "NAME=LIVE SW=0 CSYS=0", "TYPE=FORCE", "ADD=6 UY=0.5"},
    };
}

Lines InOrder(const std::vector<Lines>& tables, const std::vector<int>& order) {
    Lines lines;
    for (const int k : order) {
        const Lines& table = tables[static_cast<std::size_t>(k)];
        lines.insert(lines.end(), table.begin(), table.end());
    }
    return lines;
}

class S2kGenerationOrder : public ::testing::Test {
protected:
    void SetUp() override {
        first = std::make_unique<ProgramState>();
        read = std::make_unique<ProgramState>();
        test::PrepareState(*first);
        test::PrepareState(*read, &host);
    }

    std::unique_ptr<ProgramState> first, read;
    test::RecordingHost host;
};

// The tables in the order written: the joints and members the generation lines give, by hand.
TEST_F(S2kGenerationOrder, TheGenerationLinesGiveTheFrame) {
    const S2kImportResult r = ImportS2kLines(*first, test::AsFile(InOrder(GeneratedFrameTables(), {0, 1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
    ASSERT_EQ(first->JointCount, 6);
    // Joint n (1..3 at the bottom, 4..6 at the top) stands at x = 4·((n − 1) mod 3).
    for (int n = 1; n <= 6; ++n) {
        const int row = test::JointRowOf(*first, n);
        ASSERT_GT(row, 0) << n;
        EXPECT_EQ(first->JointTable[row].X, 4.0f * ((n - 1) % 3)) << n;
        EXPECT_EQ(first->JointTable[row].Z, n <= 3 ? 0.0f : 3.0f) << n;
    }
    // Columns 1 to 3 on joints n and n + 3, beams 4 and 5 on joints n and n + 1.
    ASSERT_EQ(first->MemberCount, 5);
    const int ends[][3] = {{1, 1, 4}, {2, 2, 5}, {3, 3, 6}, {4, 4, 5}, {5, 5, 6}};
    for (const auto& [number, i, j] : ends) {
        const int row = test::MemberRowOf(*first, number);
        ASSERT_GT(row, 0) << number;
        const MemberRecord& member = first->MemberTable[row];
        EXPECT_EQ(first->JointTable[member.JointI].ExternalNumber, i) << number;
        EXPECT_EQ(first->JointTable[member.JointJ].ExternalNumber, j) << number;
        EXPECT_EQ(member.Section.trimmed(), number <= 3 ? "COL" : "BEAM") << number;
    }
    ASSERT_EQ(first->MemberLoadCount, 1);
    EXPECT_EQ(first->MemberTable[first->MemberLoadTable[1].Member].PreviousNumber, 5);
}

// Every order of the six tables after the SYSTEM table reads as the order written, with no note, and analyses the
// same in both load cases.
TEST_F(S2kGenerationOrder, EveryOrderOfTheTablesReadsTheSame) {
    const std::vector<Lines> tables = GeneratedFrameTables();
    ASSERT_TRUE(ImportS2kLines(*first, test::AsFile(InOrder(tables, {0, 1, 2, 3, 4, 5, 6}))).ok);
    first->ModelPath = kiv3d::testing::FreshFolder("s2k_generation_order_first") + "/P";
    read->ModelPath = kiv3d::testing::FreshFolder("s2k_generation_order_read") + "/P";
    const test::Results expected = test::Analyse(*first, {1, 2});
    ASSERT_TRUE(expected.ok) << expected.report;
    std::vector<int> order{1, 2, 3, 4, 5, 6};
    do {
        std::string name;
        for (const int k : order) name += (name.empty() ? "" : ", ") + tables[static_cast<std::size_t>(k)][0];
        SCOPED_TRACE(name);
        std::vector<int> all{0};
        all.insert(all.end(), order.begin(), order.end());
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(InOrder(tables, all)));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        test::ExpectSameModel(*first, *read);
        const test::Results results = test::Analyse(*read, {1, 2});
        ASSERT_TRUE(results.ok) << results.report;
        test::ExpectSameResults(expected, results, {1, 2}, name, 1e-6);
        if (HasFailure()) break;  // one order's failures say it all
    } while (std::next_permutation(order.begin(), order.end()));
}

// A generation whose members another line numbers again is refused alike in either order (the FRAME table before or
// after the JOINT table), naming the generation line and the line that numbers member 2 again: the generated member
// 2 stands on joints 2-5, the line's on joints 1-5. Read before the joints, the generation made no member 2 and the
// file came in.
TEST_F(S2kGenerationOrder, AMemberNumberedAgainIsRefusedInEitherOrder) {
    std::vector<Lines> tables = GeneratedFrameTables();
    tables[5].push_back("2 J=1,5 SEC=COL ANG=0");
    const std::string cause = "member 2 is given again (first on line %G: member 2 (joints 2-5, COL); here member 2 "
                              "(joints 1-5, COL)): a number stands for one member.";
    const struct {
        const char* name;
        std::vector<int> order;
        int generationLine, againLine;  // the title is line 1
    } cases[] = {
        {"the JOINT table first", {0, 1, 2, 3, 4, 5, 6}, 19, 22},
        {"the FRAME table first", {0, 5, 2, 3, 4, 1, 6}, 6, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = "line " + std::to_string(c.againLine) + ": " + cause;
        message.replace(message.find("%G"), 2, std::to_string(c.generationLine));
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(InOrder(tables, c.order)));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace kiv3d
