// The same plane frames analysed by Kiv1 and by Kiv3D: each frame is built in Kiv1's state, written with
// Kiv1's ".KV1" writer, imported by Kiv3D, and both analyses run; joint displacements and member end
// forces must agree in every loading.
//
// Conventions encoded in the comparison, as each program documents them:
//  - Kiv3D places the frame in its X-Z plane (Kiv1's y becomes Z). Kiv1 gives dy positive downward and
//    rotations counterclockwise (seen with X to the right and y up), Kiv3D dZ positive upward and the
//    rotation about +Y, which is clockwise in that view: dx = dX, dy = -dZ, rotation = -rY.
//  - Kiv1's end forces: moments counterclockwise on the element, normal forces positive in tension,
//    shears along the element's counterclockwise normal at end I and against it at end J. Kiv3D's: Ni and
//    Nj positive in tension, Txi and Txj along the member's upward normal y0, Mxi and Mxj about its
//    horizontal axis x0 = axis × y0 (a vertical or nearly plumb member takes y0 = +X).
//  - The import makes a projected load type a load per metre of plan, acting downward, with positions
//    measured in plan (Kiv3D's load type 0), and a load type along the member a local load in direction Y,
//    per metre of member, signed so that it acts across the member on the side Kiv1 puts it (the tests
//    LoadsAlongTheMember and AWindLoadOnACantileverColumn).
//  - The import carries the joint loads: Px as Px, Kiv1's Py (downward) as Pz (Kiv3D's positive Pz pushes
//    down), Kiv1's M (counterclockwise) as My = -M. The frames' joint loads reach Kiv3D only through the file.
//  - A point load standing on a joint: Kiv1 keeps it on the element whose stretch ends there (or on the
//    member's first element at its start) and gives that element's end force with the load's reaction,
//    Kiv3D puts it on the joint; Kiv1's end force is Kiv3D's less the load.
//  - Kiv1 keeps the profile angle for drawing only, while Kiv3D turns the profile by it (and the load
//    plane with it); the frames use angle 0 except on square sections, whose stiffness the angle leaves
//    alone.
// Tolerance as in the comparison with the reference solver: 1e-4 of the largest value of the loading.
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_save_model_file.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"

#include "plane_frame_cases.h"
#include "reference_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace verification {
namespace {

using kiv3d::testing::AnalysisRun;
using kiv3d::testing::FreshFolder;

constexpr double Tolerance = 1e-4;

struct Worst {
    double value = 0;
    std::string where;
    void Note(double deviation, const std::string& place)
    {
        if (!(deviation <= value)) {
            value = deviation;
            where = place;
        }
    }
};

// An emptied folder of the running test's own: ctest runs the tests of this file side by side.
std::string TestFolder()
{
    return FreshFolder(std::string("verification_plane_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Kiv3D's frame imported from the file Kiv1 wrote, joint loads and all.
std::unique_ptr<kiv3d::ProgramState> ImportIntoKiv3D(const kiv1::PlaneProgramState& plane, const std::string& folder)
{
    const std::string file = folder + "/FRAME.KV1";
    const kiv1::PlaneOutcome saved = kiv1::PlaneSaveModelFile(plane, file);
    EXPECT_TRUE(saved.ok) << saved.message;
    auto space = std::make_unique<kiv3d::ProgramState>();
    space->LanguageFlag = 1;
    space->ModelPath = folder + "/FRAME";
    EXPECT_TRUE(kiv3d::ImportPlaneFrameModel(*space, file));
    return space;
}

struct CrossCheck {
    Worst displacement, force, outOfPlane;
};

// `beforeKiv1` changes Kiv1's model after the file is written, before Kiv1 analyses it.
CrossCheck AnalyseBothAndCompare(PlaneFrame& frame, const std::string& name,
                                 const std::function<void(kiv1::PlaneProgramState&)>& beforeKiv1 = {})
{
    CrossCheck out;
    const std::string folder = TestFolder();
    std::unique_ptr<kiv3d::ProgramState> space = ImportIntoKiv3D(frame.s, folder);
    kiv1::PlaneProgramState& plane = frame.s;
    if (beforeKiv1)
        beforeKiv1(plane);
    const kiv1::PlaneOutcome planeRun = kiv1::PlaneRunAnalysis(plane);
    if (!planeRun.ok) {
        ADD_FAILURE() << name << ": Kiv1 refused the frame: " << planeRun.message;
        return out;
    }
    AnalysisRun run(*space);
    if (!run.Run()) {
        std::string lines;
        for (const std::string& line : run.report.lines)
            lines += line + "\n";
        ADD_FAILURE() << name << ": Kiv3D refused the imported frame:\n" << lines;
        return out;
    }

    // The free end of a single member held there along its axis only (end code 3, no support, no other
    // member): Kiv1 leaves the joint out of its analysis and gives it no displacement, Kiv3D keeps only its
    // translation along the member. Neither follows the member's tip; such joints are not compared.
    std::vector<int> ends(static_cast<std::size_t>(plane.JointCount) + 1, 0);
    std::vector<bool> leftOut(static_cast<std::size_t>(plane.JointCount) + 1, false);
    for (int m = 1; m <= plane.MemberCount; ++m) {
        ++ends[plane.PlaneMemberTable[m].JointI];
        ++ends[plane.PlaneMemberTable[m].JointJ];
    }
    for (int m = 1; m <= plane.MemberCount; ++m) {
        const kiv1::PlaneMemberRecord& member = plane.PlaneMemberTable[m];
        for (const auto& [joint, code] : {std::pair<int, int>{member.JointI, member.HingeI}, {member.JointJ, member.HingeJ}})
            if (code == 3 && ends[joint] == 1 && plane.PlaneJointTable[joint].Support == 0)
                leftOut[joint] = true;
    }

    for (int k = 1; k <= kiv1::LoadCases; ++k) {
        // Joint displacements, translations and rotations each against the largest of the loading.
        double scale[2] = {0, 0};
        for (int j = 1; j <= plane.JointCount; ++j) {
            const kiv1::JointDisplacement d = kiv1::PlaneJointDisplacement(plane, j, k);
            scale[0] = std::max({scale[0], std::fabs(d.x), std::fabs(d.y)});
            scale[1] = std::max(scale[1], std::fabs(d.rotation));
        }
        for (int j = 1; j <= plane.JointCount; ++j) {
            if (leftOut[j])
                continue;
            const kiv1::JointDisplacement d = kiv1::PlaneJointDisplacement(plane, j, k);
            const kiv3d::JointDisplacementRecord r = run.Displacement(j, k);
            const double expected[6] = {d.x, 0, -d.y, 0, -d.rotation, 0};
            for (int c = 0; c < 6; ++c) {
                const double s = scale[c >= 3];
                if (s == 0)
                    continue;
                std::ostringstream place;
                place << "loading " << k << " joint " << j << " direction " << c + 1 << ": Kiv3D " << r[c + 1]
                      << ", Kiv1 (in Kiv3D's axes) " << expected[c];
                (c == 1 || c == 3 || c == 5 ? out.outOfPlane : out.displacement)
                    .Note(std::fabs(r[c + 1] - expected[c]) / s, place.str());
            }
        }

        // End forces of the elements both programs made, matched by member and end joints.
        double forceScale = 0, momentScale = 0;
        for (int e = 1; e <= plane.AnalysisElementCount; ++e) {
            const kiv1::PlaneAnalysisElementRecord& r = plane.PlaneAnalysisElementTable[e];
            forceScale = std::max({forceScale, std::fabs(double(r.NormalI[k])), std::fabs(double(r.NormalJ[k])), std::fabs(double(r.ShearI[k])),
                                   std::fabs(double(r.ShearJ[k]))});
            momentScale = std::max({momentScale, std::fabs(double(r.MomentI[k])), std::fabs(double(r.MomentJ[k]))});
        }
        EXPECT_EQ(plane.AnalysisElementCount, space->AnalysisElementCount) << name;
        for (int e = 1; e <= plane.AnalysisElementCount; ++e) {
            const kiv1::PlaneAnalysisElementRecord& p = plane.PlaneAnalysisElementTable[e];
            int match = 0;
            for (int f = 1; f <= space->AnalysisElementCount; ++f) {
                const kiv3d::AnalysisElementRecord& a = space->AnalysisElementTable[f];
                if (a.Member == p.Member && a.JointI == p.JointI && a.JointJ == p.JointJ)
                    match = f;
            }
            if (match == 0) {
                ADD_FAILURE() << name << ": Kiv1 element " << e << " (member " << p.Member << ", joints " << p.JointI
                              << "-" << p.JointJ << ") has no Kiv3D element";
                continue;
            }
            const kiv3d::JointRecord& I = space->JointTable[p.JointI];
            const kiv3d::JointRecord& J = space->JointTable[p.JointJ];
            const Vec3 axis = Unit(Vec3{double(J.X) - I.X, double(J.Y) - I.Y, double(J.Z) - I.Z});
            // Kiv3D takes a member as vertical when its axial cosine rounds to 1 at five decimals.
            const bool vertical = std::fabs(std::nearbyint(axis[2] * 100000.0)) >= 100000.0;
            const Vec3 up{0, 0, 1};
            const Vec3 y0 = vertical ? Vec3{1, 0, 0} : Unit(up - Dot(up, axis) * axis);
            const Vec3 x0 = Cross(axis, y0);
            const Vec3 normal{-axis[2], 0, axis[0]};  // counterclockwise normal in the X-Z plane
            const double sigma = Dot(normal, y0);     // +1 or -1
            const double ccw = -x0[1];                // a moment about +Y turns clockwise: CCW = -M·Ŷ = -M·x0 / x0·Ŷ
            // Point loads standing on the element's ends: Kiv1 keeps them on the element (each on the one
            // element whose stretch (start, end] holds it, the first element also at its start), Kiv3D puts
            // them on the joint. The element sees the same, so Kiv1's end force is Kiv3D's less the load.
            Vec3 atI{}, atJ{};
            const kiv1::PlaneMemberRecord& member = plane.PlaneMemberTable[p.Member];
            if (const int row = member.LoadType[k]; row > 0) {
                const kiv1::PlaneLoadTypeRecord& type = plane.PlaneLoadTypeTable[row];
                const kiv3d::JointRecord& MI = space->JointTable[member.JointI];
                const kiv3d::JointRecord& MJ = space->JointTable[member.JointJ];
                const double memberLength = std::hypot(double(MJ.X) - MI.X, double(MJ.Z) - MI.Z);
                const double planLength = std::fabs(double(MJ.X) - MI.X);
                const double start = std::hypot(double(I.X) - MI.X, double(I.Z) - MI.Z);
                const double end = std::hypot(double(J.X) - MI.X, double(J.Z) - MI.Z);
                for (int n = 1; n <= 5; ++n) {
                    if (type.P[n] == 0)
                        continue;
                    const double along = type.LoadType == 0 ? double(type.A[n]) : type.A[n] * memberLength / planLength;
                    const Vec3 load = type.LoadType == 0 ? -double(type.P[n]) * normal : Vec3{0, 0, -double(type.P[n])};
                    if (std::fabs(along - end) < 1e-6)
                        atJ = atJ + load;
                    else if (start == 0 && std::fabs(along) < 1e-6)
                        atI = atI + load;
                }
            }
            const kiv3d::MemberForceRecord r = run.Forces(match, k);
            struct Field {
                const char* name;
                double kiv1, kiv3d;
                bool moment;
            };
            const Field fields[] = {
                {"NormalI", p.NormalI[k], r[kiv3d::Ni] + Dot(atI, axis), false},
                {"NormalJ", p.NormalJ[k], r[kiv3d::Nj] - Dot(atJ, axis), false},
                {"ShearI", p.ShearI[k], sigma * r[kiv3d::Txi] - Dot(atI, normal), false},
                {"ShearJ", p.ShearJ[k], -sigma * r[kiv3d::Txj] + Dot(atJ, normal), false},
                {"MomentI", p.MomentI[k], ccw * r[kiv3d::Mxi], true},
                {"MomentJ", p.MomentJ[k], ccw * r[kiv3d::Mxj], true},
            };
            for (const Field& f : fields) {
                const double s = f.moment ? momentScale : forceScale;
                if (s == 0)
                    continue;
                std::ostringstream place;
                place << "loading " << k << " member " << p.Member << " (" << p.JointI << "-" << p.JointJ << ") "
                      << f.name << ": Kiv1 " << f.kiv1 << ", Kiv3D " << f.kiv3d;
                out.force.Note(std::fabs(f.kiv1 - f.kiv3d) / s, place.str());
            }
            // Nothing out of the plane.
            for (const kiv3d::MemberForceField f : {kiv3d::Tyi, kiv3d::Tyj, kiv3d::Myi, kiv3d::Myj, kiv3d::Mbi, kiv3d::Mbj}) {
                const double s = f == kiv3d::Tyi || f == kiv3d::Tyj ? forceScale : momentScale;
                if (s > 0)
                    out.outOfPlane.Note(std::fabs(r[f]) / s, "loading " + std::to_string(k) + " member " +
                                                                 std::to_string(p.Member) + " out-of-plane force field");
            }
        }
    }
    return out;
}

void ExpectAgreement(PlaneFrame& frame, const std::string& name,
                     const std::function<void(kiv1::PlaneProgramState&)>& beforeKiv1 = {})
{
    const CrossCheck c = AnalyseBothAndCompare(frame, name, beforeKiv1);
    EXPECT_LT(c.displacement.value, Tolerance) << name << ", worst displacement at " << c.displacement.where;
    EXPECT_LT(c.force.value, Tolerance) << name << ", worst end force at " << c.force.where;
    EXPECT_LT(c.outOfPlane.value, Tolerance) << name << ", worst out of the plane at " << c.outOfPlane.where;
    std::printf("  %-44s displacements %.1e  end forces %.1e  out of plane %.1e\n", name.c_str(), c.displacement.value,
                c.force.value, c.outOfPlane.value);
}

TEST(PlaneFrameCrossCheck, HandMadeFrames)
{
    for (const auto& [name, build] : HandMadePlaneFrames()) {
        PlaneFrame frame;
        build(frame);
        ExpectAgreement(frame, name);
    }
}

TEST(PlaneFrameCrossCheck, RandomFrames)
{
    for (const RandomPlaneFrameSize& size : RandomPlaneFrameSizes()) {
        PlaneFrame frame;
        RandomPlaneFrame(frame, size.seed, size.bays, size.storeys);
        ExpectAgreement(frame, "random " + std::to_string(size.bays) + " bays x " + std::to_string(size.storeys) +
                                   " storeys, seed " + std::to_string(size.seed));
    }
}

TEST(PlaneFrameCrossCheck, LoadsAlongTheMember)
{
    // Kiv1's load along the member acts across it, per metre of its length, toward the member's clockwise
    // side: downward on a member drawn from left to right, upward on one drawn from right to left,
    // sideways on a column. Imported as it stands, without turning any load type into a projected one.
    for (const auto& [name, build] : PlaneFramesLoadedAlongTheirMembers()) {
        PlaneFrame frame;
        build(frame);
        ExpectAgreement(frame, name);
    }
}

TEST(PlaneFrameCrossCheck, AWindLoadOnACantileverColumn)
{
    // A column fixed at its foot, 4 m high, with a wind load of 1.5 t/m along it. Drawn upward, its
    // clockwise side is +X; drawn from the top down, -X. The tip moves by q·L⁴ / (8·E·I) that way.
    const double q = 1.5, L = 4, Ix = 20000;
    for (const bool drawnUpward : {true, false}) {
        PlaneFrame frame;
        const int foot = frame.joint(0, 0, 1);
        const int tip = frame.joint(0, L);
        const int column = drawnUpward ? frame.member(foot, tip, 0, 0, 100, Ix) : frame.member(tip, foot, 0, 0, 100, Ix);
        frame.memberLoad(column, 1, frame.loadType(0, q));
        const std::string name = drawnUpward ? "wind on a column drawn upward" : "wind on a column drawn down";
        ExpectAgreement(frame, name);

        const std::string folder = TestFolder();
        std::unique_ptr<kiv3d::ProgramState> space = ImportIntoKiv3D(frame.s, folder);
        AnalysisRun run(*space);
        ASSERT_TRUE(run.Run()) << name;
        const double EI = frame.s.ElasticModulus * Ix / 1e8;
        const double expected = (drawnUpward ? 1 : -1) * q * L * L * L * L / (8 * EI);
        EXPECT_NEAR(run.Displacement(tip, 1)[1], expected, 1e-4 * std::fabs(expected)) << name;
        EXPECT_NEAR(run.Forces(1, 1)[kiv3d::Ni], 0, 1e-6) << name;
    }
}


TEST(PlaneFrameCrossCheck, JointLoadsOfACantileverReachKiv3DThroughTheFile)
{
    // A beam 4 m long fixed at its left end; at its tip Py = 2 t downward in loading 1, M = 1 tm
    // counterclockwise in loading 2, Px = 3 t to the right in loading 3. Hand results in Kiv3D's axes (Z up,
    // rY about +Y, clockwise seen with X to the right): loading 1 dZ = -P·L³/(3EI), rY = +P·L²/(2EI);
    // loading 2 dZ = +M·L²/(2EI), rY = -M·L/(EI); loading 3 dX = P·L/(EA).
    const double L = 4, area = 100, Ix = 20000;
    PlaneFrame frame;
    const int foot = frame.joint(0, 0, 1);
    const int tip = frame.joint(L, 0);
    frame.member(foot, tip, 0, 0, area, Ix);
    frame.jointLoad(tip, 1, 0, 0, 2);
    frame.jointLoad(tip, 2, 1, 0, 0);
    frame.jointLoad(tip, 3, 0, 3, 0);
    ExpectAgreement(frame, "cantilever with joint loads");

    std::unique_ptr<kiv3d::ProgramState> space = ImportIntoKiv3D(frame.s, TestFolder());
    AnalysisRun run(*space);
    ASSERT_TRUE(run.Run());
    const double E = frame.s.ElasticModulus, EI = E * Ix / 1e8, EA = E * area / 1e4;
    const auto near = [](double value, double expected) { EXPECT_NEAR(value, expected, 1e-4 * std::fabs(expected)); };
    near(run.Displacement(tip, 1)[3], -2 * L * L * L / (3 * EI));
    near(run.Displacement(tip, 1)[5], 2 * L * L / (2 * EI));
    near(run.Displacement(tip, 2)[3], 1 * L * L / (2 * EI));
    near(run.Displacement(tip, 2)[5], -1 * L / EI);
    near(run.Displacement(tip, 3)[1], 3 * L / EA);
}

}  // namespace
}  // namespace verification
