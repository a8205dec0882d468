// A distributed load's start is a place typed along its member as a point load's is: within the reach of the
// typed millimetre before the member's start it acts from the start; further before it the run is refused
// naming the load, its start and its length as typed. Its end past the member's end is cut there, as a loaded
// length reaching past the end always was (the editor's L asks for it); further past than the reach the cut is
// named in a note with the length left out. Loads wholly on the member run as they are.
//
// By hand, for a beam of length L held at both ends under q from a to b (0 ≤ a < b ≤ L) across it: integrating
// the end J reaction P·x²·(3L − 2x)/L³ of a point load at x gives R_J = F(b) − F(a), F(x) = q·(L·x³ − x⁴/2)/L³,
// and R_I = q·(b − a) − R_J. A load across a straight member held at both ends puts no force along it, so each
// support's reaction is that share, across the member. q = 3 t/m from −1 m over 2 m on 4 m: 2.836 t and 0.164 t.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr float q = 3;

struct Member {
    const char* name;
    float x, y, z;  // joint J; joint I at the origin
    float angle;    // turned about its own axis (degrees)
};
const Member kMembers[] = {
    {"Level", 4, 0, 0, 0},
    {"Sloping", 4, 0, 3, 0},           // 5 m, rising 3 in 4
    {"TurnedInPlan", 2.4f, 3.2f, 0, 0},  // 4 m at a bearing
    {"TurnedAboutItsAxis", 4, 0, 0, 30},
};

enum class Outcome { Runs, RunsWithNote, Refused };

struct Place {
    const char* name;
    double A1;       // m from the member's start, or from its end (its whole metres) with fromTheEnd
    bool fromTheEnd;
    float A2;
    Outcome outcome;
    const char* words;  // the line's words after the member's name (%L: the member's length as the note gives it)
};
const Place kPlaces[] = {
    {"FromTheStart", 0, false, 2, Outcome::Runs, ""},
    {"StartTypedAMillimetreBefore", -0.001, false, 2, Outcome::Runs, ""},
    {"StartNineTenthsOfAMillimetreBefore", -0.0009, false, 2, Outcome::Runs, ""},
    {"StartTypedToTheMillimetre", 0.001, false, 2, Outcome::Runs, ""},
    {"StartAMillimetreAndATenthBefore", -0.0011, false, 2, Outcome::Refused,
     "distributed load from -0.0011 m over 2.000 m starts before the member's start"},
    {"StartAMetreBefore", -1, false, 2, Outcome::Refused, "distributed load from -1.000 m over 2.000 m starts before the member's start"},
    {"EndingAtTheEnd", -2, true, 2, Outcome::Runs, ""},
    {"EndingAMillimetrePast", -2, true, 2.001f, Outcome::Runs, ""},
    {"EndingAMillimetreAndATenthPast", -2, true, 2.0011f, Outcome::RunsWithNote,
     "distributed load from %A m over 2.0011 m reaches past the member's end (member %L m): its 0.0011 m past the end left out"},
    {"EndingAMetrePast", -1, true, 2, Outcome::RunsWithNote,
     "distributed load from %A m over 2.000 m reaches past the member's end (member %L m): its 1.000 m past the end left out"},
    {"ToTheMembersEnd", 1, false, 1000, Outcome::Runs, ""},
};

void PrintTo(const Member& member, std::ostream* os) { *os << member.name; }
void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }

std::string replaced(std::string text, const std::string& mark, const std::string& by)
{
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

class DistributedLoadAtAMemberEnd : public ::testing::TestWithParam<std::tuple<Member, Place>> {};

TEST_P(DistributedLoadAtAMemberEnd, ActsFromTheStartIsRefusedOrIsCutWithANote)
{
    const auto& [geometry, place] = GetParam();
    testing::EnglishModel model(FreshFolder("udl_at_member_end") + "/M");
    auto& [s, m] = model;
    const auto I = m.Joint(0, 0, 0, 1), J = m.Joint(geometry.x, geometry.y, geometry.z, 1);
    m.Member(I, J, Section{100, 20000, 20000, 3000}, geometry.angle);
    // The member's length from its stored ends, in the along-the-member measure of a local load.
    const double L = std::sqrt(double(geometry.x) * geometry.x + double(geometry.y) * geometry.y + double(geometry.z) * geometry.z);
    const float A1 = place.fromTheEnd ? float(std::round(L) + place.A1) : float(place.A1);
    m.MemberLoad(1, 1, 2, 1, q, q, A1, place.A2);
    AnalysisRun run(s);
    const bool ran = run.Run();
    ASSERT_EQ(ran, place.outcome != Outcome::Refused) << run.report.lines.front();

    const int decimals = std::string(place.words).find("0.0011 m past") != std::string::npos ? 4 : 3;
    char length[32], start[32];
    std::snprintf(length, sizeof length, "%.*f", decimals, L);
    std::snprintf(start, sizeof start, "%.3f", double(A1));
    const std::string words = replaced(replaced(place.words, "%L", length), "%A", start);
    if (place.outcome == Outcome::Runs) {
        EXPECT_FALSE(run.HasLine("distributed load")) << run.report.lines.front();
    } else {
        EXPECT_TRUE(run.HasLine("B1" + std::string(10, ' ') + " " + words + ", load case 1")) << words << "\n" << run.report.lines.front();
    }
    if (!ran) return;

    // The stretch that acts: the typed one, cut to the member.
    const double a = std::max(double(A1), 0.0), b = std::min(double(A1) + double(place.A2), L);
    auto F = [&](double x) { return q * (L * x * x * x - x * x * x * x / 2) / (L * L * L); };
    const double RJ = F(b) - F(a), RI = q * (b - a) - RJ;
    auto reaction = [&](std::int32_t joint) {
        const JointDisplacementRecord d = run.Displacement(joint, 1);
        return std::hypot(d[1], d[2], d[3]) * HeldReactionScale;
    };
    EXPECT_NEAR(reaction(I), RI, 1e-5 * q * L) << "a " << a << " b " << b;
    EXPECT_NEAR(reaction(J), RJ, 1e-5 * q * L) << "a " << a << " b " << b;
}

INSTANTIATE_TEST_SUITE_P(Places, DistributedLoadAtAMemberEnd, ::testing::Combine(::testing::ValuesIn(kMembers), ::testing::ValuesIn(kPlaces)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST(DistributedLoadAtAMemberEnd, TheLoadOfTheFaultRunsOnceTypedOnItsMember)
{
    // q = 3 t/m typed from 1 m before the start of a 4 m beam held at both ends over 2 m was run with only its
    // 1 m on the beam (2.836 t + 0.164 t). It is refused; typed from the start over the 1 m it covered, the
    // beam carries those 3 t by hand, and typed over 2 m from the start, 6 t: R_I = 6 − F(2) = 4.875,
    // R_J = 3·(4·8 − 8)/64 = 1.125.
    testing::EnglishModel model(FreshFolder("udl_before_start") + "/M");
    auto& [s, m] = model;
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0, 1);
    m.Member(1, 2, Section{100, 20000, 20000, 3000});
    m.MemberLoad(1, 1, 2, 1, q, q, -1, 2);
    m.MemberLoad(1, 2, 2, 1, q, q, 0, 1);
    m.MemberLoad(1, 3, 2, 1, q, q, 0, 2);
    {
        AnalysisRun run(s);
        ASSERT_FALSE(run.Run());
        EXPECT_TRUE(run.HasLine("distributed load from -1.000 m over 2.000 m starts before the member's start, load case 1"));
        EXPECT_FALSE(run.HasLine("load case 2"));
        EXPECT_FALSE(run.HasLine("load case 3"));
    }
    s.MemberLoadTable[1].A1 = 0;
    s.MemberLoadTable[1].A2 = 1;
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const struct {
        int loading;
        double RI, RJ;
    } expected[] = {{1, 3 - 0.1640625, 0.1640625}, {2, 3 - 0.1640625, 0.1640625}, {3, 4.875, 1.125}};
    for (const auto& e : expected) {
        EXPECT_NEAR(run.Displacement(1, e.loading)[3] * HeldReactionScale, -e.RI, 1e-5) << e.loading;
        EXPECT_NEAR(run.Displacement(2, e.loading)[3] * HeldReactionScale, -e.RJ, 1e-5) << e.loading;
    }
}

}  // namespace
}  // namespace kiv3d
