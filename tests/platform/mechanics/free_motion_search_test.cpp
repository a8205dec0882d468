// The free-motion search on frames described directly, in a plane and in space: the free motions of
// structures whose motions are known by hand, the mechanism of a sway, and the one rule of the typing that
// decides the same way in both.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/mechanics/free_motion_search.h"

namespace platform::mechanics {
namespace {

constexpr Directions Pin = (1 << MoveX) | (1 << MoveY) | (1 << MoveZ), Roller = 1 << MoveY;

// A frame in the X–Y plane, built as a plane frame or as the same frame in space.
class Frame {
public:
    explicit Frame(bool inSpace) : inSpace_(inSpace) { frame_.space = inSpace ? AllDirections : PlaneFrameDirections; }

    int joint(double x, double y, Directions held = 0)
    {
        FrameJoint j;
        j.place = j.typed = {x, y, 0};
        j.unknowns = frame_.space;
        j.held = static_cast<Directions>(held & frame_.space);
        frame_.joints.push_back(j);
        return static_cast<int>(frame_.joints.size()) - 1;
    }

    // A member holding its stretch and, where its end is not hinged, its ends' turns in both planes.
    void member(int i, int j, bool hingeI = false, bool hingeJ = false)
    {
        FrameElement e;
        e.jointI = i;
        e.jointJ = j;
        e.axial = true;
        e.torsion = inSpace_;
        e.planes = inSpace_ ? 2 : 1;
        const Vector3 a = AxisOf(frame_, e).along;
        const Vector3 n = {-a[1], a[0], 0};  // across in the plane
        e.bending[0] = {n, !hingeI, !hingeJ};
        e.bending[1] = {{0, 0, 1}, !hingeI, !hingeJ};
        e.rigid = !hingeI && !hingeJ;
        frame_.elements.push_back(e);
    }

    const Vector3& place(int j) const { return frame_.joints[static_cast<std::size_t>(j)].place; }

    // The search, laying as the programs do until it lays nothing.
    FreeMotionFindings search()
    {
        FreeMotionFindings found;
        for (int pass = 0; pass < 4; ++pass) {
            FreeMotionSearch options;
            options.lay = pass < 3;
            found = FindFreeMotions(frame_, options);
            for (FrameJoint& j : frame_.joints)
                j.laid = j.place != j.typed;
            if (found.partsLaid == 0)
                break;
        }
        return found;
    }

private:
    bool inSpace_;
    FrameStructure frame_;
};

TEST(FreeMotionSearch, FindsTheMotionsSupportsLeaveFreeAndNoMore)
{
    for (const bool inSpace : {false, true}) {
        SCOPED_TRACE(inSpace ? "in space" : "in a plane");
        // A beam on two rollers slides along itself: one rigid motion of the part (in space it also moves
        // and turns out of its plane, which nothing holds, as one body: three more).
        Frame rollers(inSpace);
        rollers.member(rollers.joint(0, 0, Roller), rollers.joint(6, 0, Roller));
        const FreeMotionFindings slide = rollers.search();
        EXPECT_TRUE(slide.mechanisms.empty());
        ASSERT_EQ(slide.motions.size(), 1 + (inSpace ? 3u : 0u));
        for (const FreeMotion& m : slide.motions)
            EXPECT_TRUE(m.rigidOfPart);
        // On a pin and a roller nothing is free in the plane.
        Frame pinned(inSpace);
        pinned.member(pinned.joint(0, 0, Pin), pinned.joint(6, 0, Roller));
        EXPECT_EQ(pinned.search().motions.size(), inSpace ? 2u : 0u);
    }
}

// A free motion carries its part's size, the diagonal of the box of its joints, by which the judgement of
// loads weighs its moves against its turns: a 0.4 m bracket is 0.4 m, not a metre, and a 6 m beam 6 m.
TEST(FreeMotionSearch, AFreeMotionCarriesTheSizeOfItsPart)
{
    for (const double length : {0.4, 6.0}) {
        SCOPED_TRACE(::testing::Message() << length << " m");
        Frame rollers(false);
        const int crown = rollers.joint(length / 2, 0.3 * length);
        rollers.member(rollers.joint(0, 0, Roller), crown);
        rollers.member(crown, rollers.joint(length, 0, Roller));
        const FreeMotionFindings slide = rollers.search();
        ASSERT_EQ(slide.motions.size(), 1u);
        EXPECT_NEAR(slide.motions.front().partLength, std::hypot(length, 0.3 * length), 1e-9 * length);
    }
}

TEST(FreeMotionSearch, ASwayOfABeamOnHingedColumnsIsAMechanism)
{
    for (const bool inSpace : {false, true}) {
        SCOPED_TRACE(inSpace ? "in space" : "in a plane");
        Frame portal(inSpace);
        const int a = portal.joint(0, 0, Pin), b = portal.joint(6, 0, Pin), c = portal.joint(0, 4), d = portal.joint(6, 4);
        portal.member(a, c, true, true);
        portal.member(b, d, true, true);
        portal.member(c, d);
        const FreeMotionFindings found = portal.search();
        ASSERT_EQ(found.mechanisms.size(), 1u);
        EXPECT_TRUE(found.mechanisms.front().joint == c || found.mechanisms.front().joint == d);
        EXPECT_EQ(found.mechanisms.front().direction, MoveX);
        EXPECT_FALSE(found.mechanisms.front().withinTyping);
    }
}

TEST(FreeMotionSearch, ATwoBarJointWithinTwiceTheToleranceOfItsBarsLineIsWithinTheTypingOfAFreeJoint)
{
    // Pins 10 m apart and the joint of two bars f above their line: moving each joint by t puts it on the
    // line when f ≤ 2t, where it moves across the line freely; beyond, the bars hold it. In a plane and in
    // space the search decides alike.
    const double t = TypingTolerance(5, 10);
    for (const bool inSpace : {false, true})
        for (const double rises : {0.5, 1.0, 1.5, 1.9, 2.2, 3.0}) {
            SCOPED_TRACE(::testing::Message() << (inSpace ? "in space" : "in a plane") << ", rise " << rises << " t");
            Frame truss(inSpace);
            const int a = truss.joint(0, 0, Pin), m = truss.joint(5, rises * t), b = truss.joint(10, 0, Pin);
            truss.member(a, m, true, true);
            truss.member(m, b, true, true);
            const FreeMotionFindings found = truss.search();
            bool acrossTheLine = false;
            for (const FreeMotion& motion : found.motions)
                for (const MotionTerm& term : motion.terms)
                    acrossTheLine = acrossTheLine || (term.joint == m && term.direction == MoveY && motion.withinTyping);
            EXPECT_EQ(acrossTheLine, rises < 2) << found.motions.size() << " motions";
        }
}

TEST(FreeMotionSearch, AThreeHingedArchWithinTwiceTheToleranceOfALineIsWithinTheTypingOfAMechanism)
{
    const double t = TypingTolerance(5, 10);
    for (const bool inSpace : {false, true})
        for (const double rises : {0.5, 1.9, 2.2, 3.0}) {
            SCOPED_TRACE(::testing::Message() << (inSpace ? "in space" : "in a plane") << ", rise " << rises << " t");
            Frame arch(inSpace);
            const int a = arch.joint(0, 0, Pin), c = arch.joint(5, rises * t), b = arch.joint(10, 0, Pin);
            arch.member(a, c, false, true);
            arch.member(c, b, true, false);
            const FreeMotionFindings found = arch.search();
            bool within = !found.mechanisms.empty() && found.mechanisms.front().withinTyping;
            for (const FreeMotion& motion : found.motions)
                within = within || motion.withinTyping;
            EXPECT_EQ(within, rises < 2);
        }
}

TEST(FreeMotionSearch, TheCrownOfAFlatArchMovesAloneHoweverItsHingesAreTyped)
{
    // Pins 10 m apart and the crown on their line: the crown moves across the line, each member swinging
    // about its pin, whether the members are bars, released at the crown both or one of them. That is one
    // joint moving alone, as the joint of two bars in line moves: a free motion a load across the line
    // drives, not a mechanism whatever the loads. In space it also moves in plan.
    struct Typing {
        const char* name;
        bool barI, barJ, crownI, crownJ;  // hinged: the first member at the pin and crown, the second at crown and pin
    };
    for (const bool inSpace : {false, true})
        for (const Typing typing : {Typing{"bars", true, true, true, true}, Typing{"both released at the crown", false, false, true, true},
                                    Typing{"one released at the crown", false, false, false, true}}) {
            SCOPED_TRACE(::testing::Message() << (inSpace ? "in space, " : "in a plane, ") << typing.name);
            Frame arch(inSpace);
            const int a = arch.joint(0, 0, Pin), c = arch.joint(5, 0), b = arch.joint(10, 0, Pin);
            arch.member(a, c, typing.barI, typing.crownI);
            arch.member(c, b, typing.crownJ, typing.barJ);
            const FreeMotionFindings found = arch.search();
            EXPECT_TRUE(found.mechanisms.empty());
            bool crownAcross = false;
            for (const FreeMotion& motion : found.motions)
                for (const MotionTerm& term : motion.terms)
                    crownAcross = crownAcross || (term.joint == c && term.direction == MoveY && term.value != 0);
            EXPECT_TRUE(crownAcross) << found.motions.size() << " motions";
        }
}

TEST(FreeMotionSearch, ABodyOnBarsInLineMovingAcrossTheLineInAPlaneFramesOwnPlaneIsAMechanism)
{
    // A rigid beam of two members (joints b, c, e) hung between two pins by a bar at each end, all on one
    // line: the beam moves across the line and turns, the bars swinging about their pins, and no turn of it
    // leaves all but one of its joints still. In a plane frame that is in the frame's own plane, across
    // which nothing moves: a mechanism, which no motion across a part's plane explains (a part on a line
    // lies in the vertical plane through it only in space, where it moves in plan).
    Frame frame(false);
    const int a = frame.joint(0, 0, Pin), b = frame.joint(3, 0), c = frame.joint(5, 0), e = frame.joint(7, 0);
    const int d = frame.joint(10, 0, Pin);
    frame.member(a, b, true, true);
    frame.member(b, c);
    frame.member(c, e);
    frame.member(e, d, true, true);
    const FreeMotionFindings found = frame.search();
    ASSERT_EQ(found.mechanisms.size(), 1u);
    EXPECT_TRUE(found.mechanisms.front().joint == b || found.mechanisms.front().joint == c || found.mechanisms.front().joint == e);
    EXPECT_EQ(found.mechanisms.front().direction, MoveY);
}

TEST(FreeMotionSearch, AKinkedBeamOnAPinAndARollerIsLaidStraightWithinTwiceTheTolerance)
{
    // Two 5 m members, the middle joint m beside the line of the pin and the roller, in plan. In space the
    // beam turns about the line through its pin and roller. While m lies within 2t of that line, the beam is
    // laid on the line within t of all three joints, half the kink beside the ends, whatever axis the ends
    // share (a line that its ends share along an axis is no nearer than one on any bearing); beyond, it is
    // analysed as typed. However little m stands off the line it is laid (4e-10 m, as single precision leaves
    // a joint of a beam a twentieth of a degree off an axis), but for what double precision leaves of its
    // place (LaidAlready: 1e4 units of 2^-52 of the reach, 10 m, 2.2e-11 m): 1e-11 m off it stands on the
    // line already.
    const double t = TypingTolerance(5, 10);
    struct Case {
        double kinks;  // m's place beside the line in tolerances
        double laid;   // the place of the line it is laid on, in tolerances (-1: as typed)
    };
    ASSERT_NEAR(LaidAlready(5, 10), 2.22e-11, 1e-13);
    for (const Case c : {Case{0.8, 0.4}, Case{1.5, 0.75}, Case{1.9, 0.95}, Case{2.2, -1}, Case{4e-10 / t, 2e-10 / t}, Case{1e-11 / t, -1}}) {
        SCOPED_TRACE(::testing::Message() << "kink " << c.kinks << " t");
        Frame beam(true);
        const int a = beam.joint(0, 0, Pin), m = beam.joint(5, c.kinks * t), b = beam.joint(10, 0, Roller);
        beam.member(a, m);
        beam.member(m, b);
        const FreeMotionFindings found = beam.search();
        EXPECT_TRUE(found.mechanisms.empty());
        const double line = c.laid < 0 ? 0 : c.laid * t;
        EXPECT_NEAR(beam.place(m)[1], c.laid < 0 ? c.kinks * t : line, 1e-12);
        EXPECT_NEAR(beam.place(a)[1], line, 1e-12);
        EXPECT_NEAR(beam.place(b)[1], line, 1e-12);
    }
}

}  // namespace
}  // namespace platform::mechanics
