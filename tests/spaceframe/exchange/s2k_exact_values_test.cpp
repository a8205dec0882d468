// Every value the export writes comes back from the file as the very float the model holds, so that the model read
// back analyses as the model does: coordinates, section values, angles, the modulus, and the span loads the export
// works out for the file (a load per metre of plan on a sloping element, given per metre of the element; a place
// as a fraction of the element's length). Those were written with the mask's places: 0.25 t per metre of plan on
// a rafter sloping 1 in 4 as "UZ=0.243" (0.24254), which came back as 0.2505 t, a reaction 0.18 % off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "s2k_portal_file.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {
namespace {

using test::Lines;

class S2kExactValues : public ::testing::Test {
protected:
    void SetUp() override {
        model = std::make_unique<ProgramState>();
        read = std::make_unique<ProgramState>();
        test::PrepareState(*model);
        test::PrepareState(*read, &host);
    }

    int Member(int i, int j, float area, float ix, float iy, float ib, float angle) {
        MemberRecord m;
        m.JointI = i;
        m.JointJ = j;
        m.Section = "ODD";
        m.Area = area;
        m.Ix = ix;
        m.Iy = iy;
        m.Ib = ib;
        m.Angle = angle;
        model->MemberTable[++model->MemberCount] = m;
        return model->MemberCount;
    }

    // A portal with rafters sloping 1 in 4 and skew in plan (3 m of plan each, 2.4 m in x and 1.8 m in y, rising
    // 0.75 m), on columns 3.05 m high, each member one element; values that no short decimal gives.
    void OddPortal() {
        ProgramState& s = *model;
        const int j1 = test::AddJoint(s, 0, 0, 0, 1), j2 = test::AddJoint(s, 0, 0, 3.05f);
        const int j3 = test::AddJoint(s, 2.4f, 1.8f, 3.8f), j4 = test::AddJoint(s, 4.8f, 3.6f, 3.05f);
        const int j5 = test::AddJoint(s, 4.8f, 3.6f, 0, 1);
        s.MaterialTable[1].E = 20594000.3f;
        s.MaterialTable[1].Poisson = 0.2999f;
        const int column = Member(j1, j2, 53.83333f, 3692.1234f, 1336.4321f, 20.987654f, 90);
        const int rafter = Member(j2, j3, 53.8f, 8482.1045f, 603.77777f, 20.123457f, 17.3f);
        const int second = Member(j3, j4, 53.8f, 8482.1045f, 603.77777f, 20.123457f, -33.3333f);
        Member(j4, j5, 53.83333f, 3692.1234f, 1336.4321f, 20.987654f, 0);
        // Case 1: per metre of plan, over the rafter and at a place on the second one (1 m of plan from its end I).
        test::AddSpanLoad(s, rafter, 1, 0, 1000, 0.25f, 0.25f, 0, 2);
        test::AddSpanLoad(s, second, 1, 1.0f, 0, 1.7f, 0, 0, 2);
        // Case 2: along the members, over a stretch of the rafter with odd intensities, across the column, at a
        // place on the column.
        test::AddSpanLoad(s, rafter, 2, 0.7f, 1.3f, 1.0f / 3, 2.0f / 3, 1, 2);
        test::AddSpanLoad(s, column, 2, 0, 1000, 0.123457f, 0.123457f, 1, 1);
        test::AddSpanLoad(s, column, 2, 1.1f, 0, 0.77f, 0, 1, 2);
        s.LoadCaseCount = 2;
    }

    std::unique_ptr<ProgramState> model, read;
    test::RecordingHost host;
};

// The model read back holds every value bit for bit, and analyses as the model does.
TEST_F(S2kExactValues, TheModelReadBackHoldsEveryValueAsTheModelDoes) {
    OddPortal();
    const Lines file = test::ExportedLines(*model);
    const S2kImportResult r = ImportS2kLines(*read, file);
    ASSERT_TRUE(r.ok) << r.message;

    ASSERT_EQ(read->JointCount, model->JointCount);
    for (int j = 1; j <= model->JointCount; ++j) {
        SCOPED_TRACE("joint " + std::to_string(j));
        EXPECT_EQ(read->JointTable[j].X, model->JointTable[j].X);
        EXPECT_EQ(read->JointTable[j].Y, model->JointTable[j].Y);
        EXPECT_EQ(read->JointTable[j].Z, model->JointTable[j].Z);
    }
    ASSERT_EQ(read->MemberCount, model->MemberCount);
    for (int e = 1; e <= model->MemberCount; ++e) {
        SCOPED_TRACE("member " + std::to_string(e));
        const MemberRecord& back = read->MemberTable[e];
        const MemberRecord& own = model->MemberTable[e];
        EXPECT_EQ(back.Area, own.Area);
        EXPECT_EQ(back.Ix, own.Ix);
        EXPECT_EQ(back.Iy, own.Iy);
        EXPECT_EQ(back.Ib, own.Ib);
        EXPECT_EQ(back.Angle, own.Angle);
        EXPECT_EQ(read->MaterialTable[static_cast<std::size_t>(back.Material + 1)].E, 20594000.3f);
        EXPECT_EQ(read->MaterialTable[static_cast<std::size_t>(back.Material + 1)].Poisson, 0.2999f);
    }
    // The loads in the order written: by case, each case's loads in their rows' order.
    ASSERT_EQ(read->MemberLoadCount, model->MemberLoadCount);
    for (int l = 1; l <= model->MemberLoadCount; ++l) {
        SCOPED_TRACE("member load " + std::to_string(l));
        const MemberLoadRecord& back = read->MemberLoadTable[l];
        const MemberLoadRecord& own = model->MemberLoadTable[l];
        EXPECT_EQ(back.Member, own.Member);
        EXPECT_EQ(back.LoadCase, own.LoadCase);
        EXPECT_EQ(back.Direction, own.Direction);
        EXPECT_EQ(back.LoadType, own.LoadType);
        EXPECT_EQ(back.Q1, own.Q1);
        EXPECT_EQ(back.Q2, own.Q2);
        EXPECT_EQ(back.A1, own.A1);
        EXPECT_EQ(back.A2, own.A2);
    }

    model->ModelPath = kiv3d::testing::FreshFolder("s2k_exact_values_model") + "/P";
    read->ModelPath = kiv3d::testing::FreshFolder("s2k_exact_values_read") + "/P";
    const test::Results before = test::Analyse(*model, {1, 2});
    const test::Results after = test::Analyse(*read, {1, 2});
    ASSERT_TRUE(before.ok) << before.report;
    ASSERT_TRUE(after.ok) << after.report;
    test::ExpectSameResults(before, after, {1, 2}, "odd portal", 1e-6);
}

// The rafter's load per metre of plan is written per metre of the rafter: 0.25 t/m times its 3 m of plan over its
// length of √(3² + 0.75²) = 3·√17/4 m, 1/√17 t/m = 0.2425356 t/m, to the digits that give 0.25 back (downward
// positive, as "UZ=" reads). The place of the point load, 1 m of plan along the second rafter's 3 m, is a third.
TEST_F(S2kExactValues, ALoadPerMetreOfPlanIsWrittenPerMetreOfTheRafter) {
    OddPortal();
    const Lines file = test::ExportedLines(*model);
    const auto field = [](const std::string& line, const std::string& key, int k) {
        S2kFields f;
        SplitS2kLine(line, f);
        for (int i = 1; i < f.count; ++i)
            if (f[i] == key) return S2kPlainValue(f[i + k]);
        ADD_FAILURE() << key << " in " << line;
        return 0.0;
    };
    const auto line = [&](const std::string& begins) {
        for (const std::string& l : file)
            if (l.rfind(begins, 0) == 0) return l;
        ADD_FAILURE() << begins;
        return std::string();
    };
    const std::string rafter = line("     ADD=2  RD=0.,1.  UZ=");
    EXPECT_NEAR(field(rafter, "UZ=", 1), -1 / std::sqrt(17.0), 2e-8) << rafter;
    EXPECT_NEAR(field(rafter, "UZ=", 2), -1 / std::sqrt(17.0), 2e-8) << rafter;
    const std::string point = line("     ADD=3  RD=");
    EXPECT_NEAR(field(point, "RD=", 1), 1.0 / 3, 1e-7) << point;
    // Seven significant digits: "0.243" of the mask read back 0.2 % above the load it stands for.
    EXPECT_NE(rafter.find("UZ=-0.2425356"), std::string::npos) << rafter;
}

// A model read back exports again as the same file: the values worked out for the file from the model read back
// are those worked out from the model.
TEST_F(S2kExactValues, TheModelReadBackExportsTheSameFile) {
    OddPortal();
    const Lines file = test::ExportedLines(*model);
    ASSERT_TRUE(ImportS2kLines(*read, file).ok);
    EXPECT_EQ(test::ExportedLines(*read), file);
}

}  // namespace
}  // namespace kiv3d
