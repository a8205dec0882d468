// Each structure's loads as typed against what holds it, judged by hand on small cases: a cantilever whose
// fixed end carries its tip load, the same with a reaction short of it, the same 19 km out, two structures
// side by side of which one parts, shares taken out within and beyond what the typing can turn the loads by,
// and a sum that is no number.

#include "platform/mechanics/separate_structures.h"
#include "platform/mechanics/structure_statics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace platform::mechanics {
namespace {

// Cantilevers of 4 m along X from `origins`, each a structure of two joints: joint 2k + 1 fixed at the
// origin, joint 2k + 2 its tip.
SeparateStructures Cantilevers(const std::vector<Vector3>& origins)
{
    std::vector<Vector3> places{{}};
    std::vector<std::array<int, 2>> links;
    for (const Vector3& o : origins) {
        places.push_back(o);
        places.push_back(Plus(o, {4, 0, 0}));
        const int n = static_cast<int>(places.size()) - 1;
        links.push_back({n - 1, n});
    }
    return SeparateStructuresOf(places, links);
}

// 2 t down at the tip of the cantilever from `o`; its fixed end holding it with `up` t and the moment of
// statics, 8 tm about +Y (r × F of the load about the fixed end is (4, 0, 0) × (0, 0, −2) = (0, 8, 0)).
void TipLoadAndFixedEnd(StructureStatics& statics, int structure, const Vector3& o, double up)
{
    statics.AddLoad(structure, 1, Plus(o, {4, 0, 0}), {0, 0, -2});
    statics.AddHolding(structure, 1, o, {0, 0, up}, {0, -8, 0});
}

TEST(StructureStatics, ACantileverWhoseFixedEndCarriesItsLoadBalances)
{
    for (const Vector3 origin : {Vector3{0, 0, 0}, Vector3{19000, 0, 0}, Vector3{13435, 13435, 120}}) {
        SCOPED_TRACE(origin[0]);
        const SeparateStructures structures = Cantilevers({origin});
        ASSERT_EQ(structures.Count(), 1);
        EXPECT_DOUBLE_EQ(structures.Size(1), 4);
        StructureStatics statics(structures, 1);
        TipLoadAndFixedEnd(statics, 1, origin, 2);
        EXPECT_TRUE(statics.Partings().empty());
    }
}

TEST(StructureStatics, AReactionShortOfTheLoadPartsInThatDirection)
{
    // The fixed end carries 1.99 t of the 2 t: 0.01 t along Z is 0.25 % of the forces (loads and holding, 2 +
    // 1.99 t, with their moments 8 + 8 tm through the 4 m lever: 7.99 t), far beyond StaticsRatio. A moment
    // 0.1 tm short parts about Y likewise.
    const SeparateStructures structures = Cantilevers({{19000, 0, 0}});
    {
        StructureStatics statics(structures, 1);
        TipLoadAndFixedEnd(statics, 1, {19000, 0, 0}, 1.99);
        const auto partings = statics.Partings();
        ASSERT_EQ(partings.size(), 1u);
        EXPECT_EQ(partings[0].Structure, 1);
        EXPECT_EQ(partings[0].Loading, 1);
        EXPECT_EQ(partings[0].Direction, 3);
        EXPECT_DOUBLE_EQ(partings[0].Loads, -2);
        EXPECT_DOUBLE_EQ(partings[0].Holding, 1.99);
        EXPECT_FALSE(partings[0].Shares);
    }
    {
        StructureStatics statics(structures, 1);
        statics.AddLoad(1, 1, {19004, 0, 0}, {0, 0, -2});
        statics.AddHolding(1, 1, {19000, 0, 0}, {0, 0, 2}, {0, -7.9, 0});
        const auto partings = statics.Partings();
        ASSERT_EQ(partings.size(), 1u);
        EXPECT_EQ(partings[0].Direction, 5);
    }
    {
        // Within StaticsRatio: 1e-6 t short of 2 t stands for rounding.
        StructureStatics statics(structures, 1);
        TipLoadAndFixedEnd(statics, 1, {19000, 0, 0}, 2 - 1e-6);
        EXPECT_TRUE(statics.Partings().empty());
    }
}

TEST(StructureStatics, EachStructureIsJudgedOnItsOwnAndNamed)
{
    // Two cantilevers a kilometre apart in one model, two loadings: the second one's fixed end misses 0.5 t
    // in loading 2 only; the first balances in both.
    const SeparateStructures structures = Cantilevers({{0, 0, 0}, {1000, 0, 0}});
    ASSERT_EQ(structures.Count(), 2);
    EXPECT_EQ(structures.firstJoint[2], 3);
    EXPECT_EQ(structures.jointCount[2], 2);
    EXPECT_EQ(structures.Of(4), 2);
    StructureStatics statics(structures, 2);
    for (int loading : {1, 2}) {
        statics.AddLoad(1, loading, {4, 0, 0}, {0, 0, -2});
        statics.AddHolding(1, loading, {0, 0, 0}, {0, 0, 2}, {0, -8, 0});
        statics.AddLoad(2, loading, {1004, 0, 0}, {0, 0, -2});
        statics.AddHolding(2, loading, {1000, 0, 0}, {0, 0, loading == 2 ? 1.5 : 2}, {0, loading == 2 ? -6.0 : -8.0, 0});
    }
    const auto partings = statics.Partings();
    ASSERT_EQ(partings.size(), 1u);
    EXPECT_EQ(partings[0].Structure, 2);
    EXPECT_EQ(partings[0].Loading, 2);
}

TEST(StructureStatics, SharesTakenOutCountAsFarAsTheTypingTurnsTheLoads)
{
    // 20 t along a 10 m beam from the origin, held at its pin with 20 t, 0.001 t of the load across the beam
    // taken out (the typing at 33.7° leaves that across the line the beam is laid on): the pin carried the
    // loads less the share. A turn of 2e-4 (2 mm over 10 m) reaches 20 t · 2e-4 = 0.004 t and some 1e-6 of
    // the loads' moments: the share counts. Without a turn allowed, or a share of 0.1 t, it parts as shares.
    std::vector<Vector3> places{{}, {0, 0, 0}, {10, 0, 0}};
    const std::vector<std::array<int, 2>> links{{1, 2}};
    const SeparateStructures structures = SeparateStructuresOf(places, links);
    struct Case {
        double turn, share;
        bool parts;
    };
    for (const Case c : {Case{2e-4, 0.001, false}, Case{0, 0.001, true}, Case{2e-4, 0.1, true}}) {
        SCOPED_TRACE(::testing::Message() << "turn " << c.turn << ", share " << c.share);
        StructureStatics statics(structures, 1);
        statics.AllowShares(1, c.turn);
        statics.AddLoad(1, 1, {10, 0, 0}, {-20, c.share, 0});
        statics.AddShareTakenOut(1, 1, {10, 0, 0}, {0, c.share, 0});
        statics.AddHolding(1, 1, {0, 0, 0}, {20, 0, 0});
        const auto partings = statics.Partings();
        ASSERT_EQ(partings.size(), c.parts ? 1u : 0u);
        if (c.parts) {
            EXPECT_TRUE(partings[0].Shares);
            EXPECT_TRUE(partings[0].Direction == 2 || partings[0].Direction == 6) << partings[0].Direction;
        }
    }
}

TEST(StructureStatics, RoundingAllowedWidensOnlyItsOwnLoading)
{
    // 0.001 t short, with 0.002 t allowed for rounding in loading 1 only.
    const SeparateStructures structures = Cantilevers({{0, 0, 0}});
    StructureStatics statics(structures, 2);
    for (int loading : {1, 2}) {
        statics.AddLoad(1, loading, {4, 0, 0}, {0, 0, -2});
        statics.AddHolding(1, loading, {0, 0, 0}, {0, 0, 1.999}, {0, -7.996, 0});
    }
    statics.AllowRounding(1, 1, 0.002, 0.008);
    const auto partings = statics.Partings();
    ASSERT_EQ(partings.size(), 1u);
    EXPECT_EQ(partings[0].Loading, 2);
}

TEST(StructureStatics, ASumThatIsNoNumberParts)
{
    const SeparateStructures structures = Cantilevers({{0, 0, 0}});
    StructureStatics statics(structures, 1);
    TipLoadAndFixedEnd(statics, 1, {0, 0, 0}, std::numeric_limits<double>::quiet_NaN());
    ASSERT_EQ(statics.Partings().size(), 1u);
}

}  // namespace
}  // namespace platform::mechanics
