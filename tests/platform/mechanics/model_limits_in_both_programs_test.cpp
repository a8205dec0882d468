// One table of what a model may hold (platform/model_limits.h), in both programs and in the same words: a
// modulus of elasticity up to 1e10 t/m² (steel in t/m² and kN/m², concrete, members meant rigid) and loads up
// to 1e10 t. Kiv1 analysed E = 2.1E+11 (steel typed in N/m², a structure 10,000 times too stiff) where Kiv3D,
// and Kiv3D's import of the same ".KV1" file, refused it; a ".KV1" file holding it is now refused by both, by
// Kiv1 as a value its models may not hold, not as a damaged file. A cantilever at the limit gives the hand
// value in both: a tip load P on L moves the tip P·L³/(3·E·I).

#include "tests/platform/mechanics/through_model_files.h"

#include "planeframe/model/plane_model_validity.h"
#include "platform/model_limits.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/model_validity.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

TEST(ModelLimits, BothProgramsTakeAndRefuseTheSameModulusAndLoadsInTheSameWords)
{
    struct Case {
        const char* what;
        double value;
        bool taken;
    };
    const Case moduli[] = {
        {"steel, t/m²", 2.1e7, true},      {"steel, kN/m²", 2.06e8, true},        {"concrete, t/m²", 3.2e6, true},
        {"at the limit", 1e10, true},       {"steel, N/m²", 2.1e11, false},        {"concrete, N/m²", 3e10, false},
        {"just beyond", 1.0001e10, false},  {"0", 0, false},                        {"negative", -2.1e7, false},
    };
    for (const Case& c : moduli) {
        SCOPED_TRACE(c.what);
        const kiv3d::ValueCheck space = kiv3d::CheckElasticModulus(c.value, true);
        const kiv1::PlaneValueCheck plane = kiv1::CheckElasticModulus(c.value);
        ASSERT_EQ(!space, c.taken);
        ASSERT_EQ(!plane, c.taken);
        if (c.taken) continue;
        EXPECT_EQ(plane->English, space->English);
        EXPECT_EQ(plane->Turkish, space->Turkish);
    }
    EXPECT_EQ(kiv1::CheckElasticModulus(2.1e11)->English, "Modulus of elasticity 210000000000: must not exceed 1E+10");
    const Case loads[] = {{"at the limit", 1e10, true}, {"at the limit, negative", -1e10, true}, {"beyond", 2e10, false},
                          {"beyond, negative", -1.5e10, false}};
    for (const Case& c : loads) {
        SCOPED_TRACE(c.what);
        const kiv3d::ValueCheck space = kiv3d::CheckLoad(c.value);
        const kiv1::PlaneValueCheck plane = kiv1::CheckLoad(c.value);
        ASSERT_EQ(!space, c.taken);
        ASSERT_EQ(!plane, c.taken);
        if (!c.taken) EXPECT_EQ(plane->English, space->English);
    }
}

// A cantilever of 2 m, 1 t across its tip, with the given E: saved by Kiv1 and opened by Kiv1 and by Kiv3D's
// import of plane frames.
struct Opened {
    bool kiv1 = false, kiv3d = false;
    std::string kiv1Message, kiv3dMessage;
    double kiv1Tip = 0, kiv3dTip = 0;
};

Opened OpenedInBoth(double E, const std::filesystem::path& folder)
{
    kiv1::testing_support::PlaneFrameBuilder built;
    const int root = built.joint(0, 0, 1), tip = built.joint(2, 0);
    built.member(root, tip, 0, 0, 100, 10000);
    built.jointLoad(tip, 1, 0, 0, 1);
    built.s.ElasticModulus = E;  // as a file of an earlier version may hold it
    const std::filesystem::path path = folder / "CANTILEVER.KV1";
    EXPECT_TRUE(kiv1::PlaneSaveModelFile(built.s, path).ok);

    Opened opened;
    kiv1::testing_support::PlaneFrameBuilder b;
    const kiv1::PlaneOutcome read = kiv1::PlaneReadModelFile(b.s, path);
    opened.kiv1 = read.ok;
    opened.kiv1Message = read.message;
    if (read.ok) {
        const kiv1::PlaneOutcome ran = b.run();
        EXPECT_TRUE(ran.ok) << ran.message;
        opened.kiv1Tip = std::fabs(b.displacement(tip).y);
    }

    kiv3d::ProgramState s;
    kiv3d::testing::RecordingViewHost host;
    s.AttachHost(&host);
    s.LanguageFlag = 1;
    s.ModelPath = (folder / "CANTILEVER").string();
    opened.kiv3d = kiv3d::ImportPlaneFrameModel(s, path);
    if (!host.messages.empty()) opened.kiv3dMessage = host.messages.front();
    if (opened.kiv3d) {
        // A plane frame has no values across its plane: the cantilever's, as its section would give them.
        s.MemberTable[1].Iy = 10000;
        s.MemberTable[1].Ib = 10000;
        kiv3d::AnalysisRun run(s);
        EXPECT_TRUE(run.Run()) << run.report.lines.front();
        const kiv3d::JointDisplacementRecord d = run.Displacement(tip, 1);
        opened.kiv3dTip = std::hypot(d[1], d[2], d[3]);
    }
    return opened;
}

TEST(ModelLimits, APlaneFrameFileIsOpenedOrRefusedAlikeByBothPrograms)
{
    const std::filesystem::path folder = kiv3d::FreshFolder("model_limits");
    for (const double E : {2.1e7, 1e10}) {
        SCOPED_TRACE(E);
        const Opened opened = OpenedInBoth(E, folder);
        ASSERT_TRUE(opened.kiv1) << opened.kiv1Message;
        ASSERT_TRUE(opened.kiv3d) << opened.kiv3dMessage;
        // By hand: 1 · 2³ / (3 · E · 1e-4).
        const double tip = 8 / (3 * E * 1e-4);
        EXPECT_NEAR(opened.kiv1Tip, tip, 1e-6 * tip);
        EXPECT_NEAR(opened.kiv3dTip, tip, 1e-5 * tip);
    }
    const Opened opened = OpenedInBoth(2.1e11, folder);
    EXPECT_FALSE(opened.kiv1);
    EXPECT_FALSE(opened.kiv3d);
    const std::string why = "Modulus of elasticity 210000000000: must not exceed 1E+10";
    EXPECT_NE(opened.kiv1Message.find(why), std::string::npos) << opened.kiv1Message;
    EXPECT_NE(opened.kiv3dMessage.find(why), std::string::npos) << opened.kiv3dMessage;
    // A value the file holds well is no damage.
    EXPECT_EQ(opened.kiv1Message.find("damaged"), std::string::npos) << opened.kiv1Message;
    EXPECT_NE(opened.kiv1Message.find("The file holds a value the model may not hold: "), std::string::npos) << opened.kiv1Message;
    EXPECT_NE(opened.kiv1Message.find("CANTILEVER.KV1, line 2"), std::string::npos) << opened.kiv1Message;
}

}  // namespace
