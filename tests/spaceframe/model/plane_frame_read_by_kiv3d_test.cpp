// A plane frame written by the plane-frame program and imported by the space-frame program.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_save_model_file.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/model/section_from_name.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/scratch_files.h"

namespace {

// Records the messages (and the other window calls) of the model core.
using MessageHost = kiv3d::testing::RecordingViewHost;

// A portal frame with a beam split by a joint, hinges, a foundation beam, loads and combinations, and
// coordinates that need nine significant digits.
void BuildPortal(kiv1::PlaneProgramState& s)
{
    kiv1::PlaneNewModel(s);
    s.ProjectTitle = "Portal çerçeve";
    s.ElasticModulus = 3.0e6;
    s.CombinationFactors[1] = {0, 1.4, 1.6, 0, 0};
    s.CombinationFactors[2] = {0, 1, 1, 1.2, 0};
    s.LoadCaseNames[2] = "HAREKETLI";
    const float xy[5][2] = {{0, 0}, {0, 4}, {std::nextafter(3.0f, 4.0f), 4}, {6.000001f, 4}, {6.000001f, 0}};
    s.JointCount = 5;
    for (int i = 1; i <= 5; ++i) {
        s.PlaneJointTable[i].X = xy[i - 1][0];
        s.PlaneJointTable[i].Y = xy[i - 1][1];
    }
    s.PlaneJointTable[1].Support = 1;
    s.PlaneJointTable[5].Support = 2;
    s.PlaneJointTable[5].SupportChanged = 1;
    s.PlaneJointTable[3].HostJointI = 2;
    s.PlaneJointTable[3].HostJointJ = 4;
    s.PlaneLoadTypeCount = 2;
    s.PlaneLoadTypeTable[1].Q = 1.75f;
    s.PlaneLoadTypeTable[2].P[1] = 5;
    s.PlaneLoadTypeTable[2].A[1] = 1.5f;
    s.PlaneLoadTypeTable[2].P[2] = 2.5f;
    s.PlaneLoadTypeTable[2].A[2] = 4.5f;
    const int ends[3][2] = {{1, 2}, {2, 4}, {4, 5}};
    const char* sections[3] = {"HEB300", "IPE400", "30x50"};
    s.MemberCount = 3;
    for (int i = 1; i <= 3; ++i) {
        kiv1::PlaneMemberRecord& m = s.PlaneMemberTable[i];
        m.Name = kiv1::FitName((i == 2 ? "K" : "S") + std::to_string(i));
        m.Section = kiv1::FitName(sections[i - 1]);
        m.JointI = static_cast<std::int16_t>(ends[i - 1][0]);
        m.JointJ = static_cast<std::int16_t>(ends[i - 1][1]);
        m.Area = 100.0f / 3;
        m.Ix = 23130.5f;
        m.UnitWeight = 66;
        m.NodeSpacing = 4;
    }
    s.PlaneMemberTable[2].HingeI = 1;
    s.PlaneMemberTable[2].HingeJ = 2;
    s.PlaneMemberTable[3].Angle = 90;
    s.PlaneMemberTable[3].WinklerWidth = 0.5f;
    s.PlaneMemberTable[2].LoadType = {0, 1, 2, 0, 0};
    s.PlaneJointLoadTable[2].Px[3] = 1.5f;
}

TEST(PlaneFrameReadByKiv3D, ImportGivesTheSameFrameInTheVerticalPlane)
{
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("kv1_exchange_scratch");
    auto plane = std::make_unique<kiv1::PlaneProgramState>();
    BuildPortal(*plane);
    ASSERT_TRUE(kiv1::PlaneSaveModelFile(*plane, folder / "PORTAL.KV1"));

    auto space = std::make_unique<kiv3d::ProgramState>();
    MessageHost host;
    space->AttachHost(&host);
    ASSERT_TRUE(kiv3d::ImportPlaneFrameModel(*space, folder / "PORTAL.KV1"));
    // The one message names the foundation beam S3, whose foundation Kiv3D does not model.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("S3"), std::string::npos) << host.messages[0];

    EXPECT_EQ(space->ProjectTitle, plane->ProjectTitle);
    EXPECT_EQ(space->PlaneElasticModulus, plane->ElasticModulus);
    ASSERT_EQ(space->JointCount, plane->JointCount);
    for (int i = 1; i <= plane->JointCount; ++i) {
        const kiv1::PlaneJointRecord& p = plane->PlaneJointTable[i];
        const kiv3d::JointRecord& j = space->JointTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(j.X, p.X) << i;  // bit for bit, nine digits included
        EXPECT_EQ(j.Z, p.Y) << i;
        EXPECT_EQ(j.Y, 0) << i;
        EXPECT_EQ(j.HostJointI, p.HostJointI) << i;
        EXPECT_EQ(j.HostJointJ, p.HostJointJ) << i;
        EXPECT_EQ(j.Support, p.Support) << i;
        EXPECT_EQ(j.SupportChanged, p.SupportChanged) << i;
    }
    ASSERT_EQ(space->MemberCount, plane->MemberCount);
    for (int i = 1; i <= plane->MemberCount; ++i) {
        const kiv1::PlaneMemberRecord& p = plane->PlaneMemberTable[i];
        const kiv3d::MemberRecord& m = space->MemberTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.Name.padded(), p.Name) << i;
        EXPECT_EQ(m.Section.padded(), p.Section) << i;
        EXPECT_EQ(m.JointI, p.JointI) << i;
        EXPECT_EQ(m.JointJ, p.JointJ) << i;
        EXPECT_EQ(m.HingeI, p.HingeI) << i;
        EXPECT_EQ(m.HingeJ, p.HingeJ) << i;
        EXPECT_EQ(m.UnitWeight, p.UnitWeight) << i;
        EXPECT_EQ(m.Angle, p.Angle) << i;
        EXPECT_EQ(m.NodeSpacing, p.NodeSpacing) << i;
        EXPECT_EQ(m.Area, p.Area) << i;
        EXPECT_EQ(m.Ix, p.Ix) << i;
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(space->LoadCaseNames[static_cast<std::size_t>(k)], plane->LoadCaseNames[k]) << k;
    for (int c = 1; c <= 10; ++c)
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(space->CombinationFactors[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)],
                static_cast<float>(plane->CombinationFactors[c][k]))
                << c << "," << k;

    // Member 2 takes load type 1 (uniform) in case 1 and load type 2 (two point loads) in case 2.
    ASSERT_EQ(space->MemberLoadCount, 3);
    const auto& loads = space->MemberLoadTable;
    EXPECT_EQ(loads[1].Member, 2);
    EXPECT_EQ(loads[1].LoadCase, 1);
    EXPECT_EQ(loads[1].Q1, 1.75f);
    EXPECT_EQ(loads[2].LoadCase, 2);
    EXPECT_EQ(loads[2].Q1, 5);
    EXPECT_EQ(loads[2].A1, 1.5f);
    EXPECT_EQ(loads[3].Q1, 2.5f);
    EXPECT_EQ(loads[3].A1, 4.5f);

    // The joint load: 1.5 t along x at joint 2 in case 3.
    EXPECT_EQ(space->JointLoadTable[1], (kiv3d::JointLoadRecord{2, 3, 1.5f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(space->JointLoadTable[2].Joint, 0);
}

// Decimal rectangles come across as Kiv1 stores them: a member typed "25,5x40" holds A = 25.5·40 = 1020 cm²
// and Ix = 25.5·40³/12 = 136000 cm⁴; one saved by an earlier Kiv1 as "25.5x40" holds the 26 x 40 values,
// A = 1040 cm², Ix = 26·40³/12 = 138666.67 cm⁴, and keeps them. What Kiv1 does not store (Iy, left 0 and
// filled by the analysis) comes from the name as typed, with either decimal sign: Iy = 40·25.5³/12 = 55271.25 cm⁴.
TEST(PlaneFrameReadByKiv3D, DecimalRectanglesKeepTheirStoredValuesAndTheirNamesGiveTheSizeTyped)
{
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("kv1_exchange_scratch");
    auto plane = std::make_unique<kiv1::PlaneProgramState>();
    kiv1::PlaneNewModel(*plane);
    plane->JointCount = 3;
    const float xy[3][2] = {{0, 0}, {0, 3}, {4, 3}};
    for (int i = 1; i <= 3; ++i) {
        plane->PlaneJointTable[i].X = xy[i - 1][0];
        plane->PlaneJointTable[i].Y = xy[i - 1][1];
    }
    plane->PlaneJointTable[1].Support = 1;
    struct Stored {
        const char* section;
        float area, ix;
    };
    const Stored stored[2] = {{"25,5x40", 1020, 136000}, {"25.5x40", 1040, 26.0f * 40 * 40 * 40 / 12}};
    plane->MemberCount = 2;
    for (int i = 1; i <= 2; ++i) {
        kiv1::PlaneMemberRecord& m = plane->PlaneMemberTable[i];
        m.Name = kiv1::FitName("K" + std::to_string(i));
        m.Section = kiv1::FitName(stored[i - 1].section);
        m.JointI = static_cast<std::int16_t>(i);
        m.JointJ = static_cast<std::int16_t>(i + 1);
        m.Area = stored[i - 1].area;
        m.Ix = stored[i - 1].ix;
        m.NodeSpacing = 4;
    }
    ASSERT_TRUE(kiv1::PlaneSaveModelFile(*plane, folder / "DECIMAL.KV1"));

    auto space = std::make_unique<kiv3d::ProgramState>();
    MessageHost host;
    space->AttachHost(&host);
    ASSERT_TRUE(kiv3d::ImportPlaneFrameModel(*space, folder / "DECIMAL.KV1"));
    ASSERT_EQ(space->MemberCount, 2);
    for (int i = 1; i <= 2; ++i) {
        const kiv3d::MemberRecord& m = space->MemberTable[static_cast<std::size_t>(i)];
        SCOPED_TRACE(stored[i - 1].section);
        EXPECT_EQ(m.Section.trimmed(), stored[i - 1].section);
        EXPECT_EQ(m.Area, stored[i - 1].area);
        EXPECT_EQ(m.Ix, stored[i - 1].ix);
        EXPECT_EQ(m.Iy, 0);
        const kiv3d::SectionProperties named = kiv3d::SectionFromName(*space, m.Section.trimmed());
        EXPECT_EQ(named.Kind, kiv3d::SectionKindProfile);
        EXPECT_DOUBLE_EQ(named.SectionArea, 1020);
        EXPECT_DOUBLE_EQ(named.SectionIx, 136000);
        EXPECT_DOUBLE_EQ(named.SectionIy, 55271.25);
    }
}

}  // namespace
