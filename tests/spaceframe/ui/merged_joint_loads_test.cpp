// Joint loads of joints the clean-up merges, as the joint page shows them and the analysis takes them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/ui/property_sheet.h"
#include "tests/support/recording_view_host.h"

namespace kiv3d {
namespace {

// A 4 m cantilever along X fixed at joint 1 (E = 2.1e7 t/m², Ix = 10000 cm⁴: EI = 2100 tm²), its tip joint 2
// drawn again 4 mm away (joint 3). The tip carries Pz rows in the load cases typed below, its twin others;
// a row of load case 0 is taken by the analysis as case 1. The clean-up merges the twin into the tip, and the
// joint page then shows in each case the load the analysis takes: the tip moves by P·4³ / (3 · 2100).
TEST(MergedJointLoads, TheJointPageShowsWhatTheAnalysisTakesInEachCase)
{
    struct Row {
        int joint, loadCase;
        float pz;
    };
    const struct {
        const char* name;
        std::vector<Row> rows;
        float case1, case2;  // the whole Pz of the tip in cases 1 and 2, by hand
    } cases[] = {
        {"the twin's row of case 0 beside the tip's row of case 1", {{2, 1, 2}, {3, 0, 4}}, 6, 0},
        {"the tip's row of case 0 beside the twin's row of case 1", {{2, 0, 2.5f}, {3, 1, 0.75f}}, 3.25f, 0},
        {"rows of case 0 on both", {{2, 0, 1}, {3, 0, 1.5f}}, 2.5f, 0},
        {"a lone row of case 0 and a row of case 2", {{3, 0, 1.25f}, {2, 2, 0.5f}}, 1.25f, 0.5f},
        {"rows of case 0 and case 1 on both", {{2, 0, 1}, {3, 1, 2}, {2, 1, 3}, {3, 0, 4.5f}, {3, 2, 0.25f}}, 10.5f, 0.25f},
        {"case 1 before case 0 on the twin, case 0 on the tip", {{3, 1, 0.5f}, {3, 0, 0.5f}, {2, 0, 1}}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<ProgramState>();
        testing::RecordingViewHost host;
        s->AttachHost(&host);
        s->LanguageFlag = 1;
        testing::ModelBuilder b(*s, testing::FreshFolder("merged_joint_loads") + "/TIP");
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Joint(4.004f, 0, 0);
        b.Member(1, 2, {100, 10000, 10000, 10000});
        for (const Row& r : c.rows) b.JointLoad(r.joint, r.loadCase, 0, 0, r.pz);

        DataCleanupTicks ticks{};
        ticks[static_cast<std::size_t>(DataCleanupOption::MergeJoints) - 1] = true;
        RunDataCleanup(*s, ticks);
        ASSERT_EQ(s->JointCount, 2);

        const float whole[] = {c.case1, c.case2};
        for (int loadCase = 1; loadCase <= 2; ++loadCase) {
            const std::string shown = RowTexts(MakeJointSheet(*s, 2, loadCase))[6];
            EXPECT_FLOAT_EQ(static_cast<float>(ParseNumber(shown)), whole[loadCase - 1]) << "case " << loadCase << ": " << shown;
        }

        testing::AnalysisRun run(*s);
        ASSERT_TRUE(run.Run());
        for (int loadCase = 1; loadCase <= 2; ++loadCase) {
            const double expected = -whole[loadCase - 1] * 64.0 / (3 * 2100);
            EXPECT_NEAR(run.Displacement(2, loadCase)[3], expected, 1e-5 * std::fabs(expected) + 1e-12)
                << "case " << loadCase;
        }
    }
}

}  // namespace
}  // namespace kiv3d
