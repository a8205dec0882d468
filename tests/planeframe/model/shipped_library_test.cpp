// The section library shipped in the repository's program folder, read by the plane-frame program.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_profile_library.h"
#include "planeframe/model/section_from_name.h"

namespace kiv1 {
namespace {

struct ShippedLibraryTest : ::testing::Test {
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();

    void SetUp() override
    {
        s->ProgramFolder = KIV_DATA_DIR;
        const PlaneOutcome outcome = PlaneLoadProfileLibrary(*s);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        ASSERT_TRUE(outcome.message.empty()) << outcome.message;
    }
};

TEST_F(ShippedLibraryTest, ReadsEveryProfileAndGroup)
{
    EXPECT_GT(s->ProfileCount, 100);
    EXPECT_GT(s->GroupProfileCount, 0);
    for (int i = 1; i <= s->ProfileCount; ++i) {
        const ProfileRecord& p = s->ProfileTable[i];
        EXPECT_GE(p.Type, 1) << p.Name;
        EXPECT_LE(p.Type, 5) << p.Name;
        EXPECT_GT(p.H, 0) << p.Name;
        EXPECT_GT(p.Weight, 0) << p.Name;
        // Every shipped profile stands under the profile rule, so a member takes its values.
        const PlaneValueCheck fault = CheckProfile(p);
        EXPECT_FALSE(fault) << fault->English;
    }
    for (int g = 1; g <= s->GroupProfileCount; ++g)
        EXPECT_FALSE(CheckProfileWeight(s->PlaneGroupProfileTable[g].Weight)) << s->PlaneGroupProfileTable[g].Name;
    // Every part of every group names a library profile.
    for (int g = 1; g <= s->GroupProfileCount; ++g)
        for (int k = 1; k <= 4; ++k) {
            const std::string& part = s->PlaneGroupProfileTable[g].PartName[k];
            if (FirstCharacterCode(part) < 48) break;
            bool found = false;
            for (int i = 1; i <= s->ProfileCount && !found; ++i) found = s->ProfileTable[i].Name == part;
            EXPECT_TRUE(found) << s->PlaneGroupProfileTable[g].Name << " part " << part;
        }
}

struct PublishedSection {
    const char* name;
    double area;  // cm², published
    double ix;    // cm⁴ about the horizontal axis, published
};

class PublishedValues : public ShippedLibraryTest, public ::testing::WithParamInterface<PublishedSection> {};

// The outlines round the root and toe corners with three points each and slope the flanges from the
// thickness at half the width; the values stay within 3 % of the published tables (pipes within 4 %,
// their library diameter being a whole number of mm).
TEST_P(PublishedValues, SectionValuesAgreeWithTheTables)
{
    const PublishedSection& p = GetParam();
    const SectionValues v = SectionFromName(*s, p.name);
    const double tolerance = std::string(p.name).starts_with("CHS") ? 0.04 : 0.03;
    EXPECT_NEAR(v.Area, p.area, p.area * tolerance) << p.name;
    EXPECT_NEAR(v.Ix, p.ix, p.ix * tolerance) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Tables, PublishedValues,
    ::testing::Values(PublishedSection{"IPE200", 28.5, 1943}, PublishedSection{"IPE400", 84.5, 23130},
        PublishedSection{"HEA200", 53.8, 3692}, PublishedSection{"HEB300", 149.1, 25170},
        PublishedSection{"UPN100", 13.5, 206}, PublishedSection{"UPN200", 32.2, 1910},
        PublishedSection{"L100x100x10", 19.2, 177}, PublishedSection{"CHS114.3x3.6", 12.5, 192}));

TEST_F(ShippedLibraryTest, DoubleChannelIsTwiceTheChannelAboutTheCommonAxis)
{
    const SectionValues single = SectionFromName(*s, "UPN100");
    const SectionValues pair = SectionFromName(*s, "DUPN100");
    EXPECT_NEAR(pair.Area, 2 * single.Area, 1e-3);
    EXPECT_NEAR(pair.Ix, 2 * single.Ix, 2 * single.Ix * 1e-3);
}

}  // namespace
}  // namespace kiv1
