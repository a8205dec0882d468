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
#include "planeframe/analysis/joint_displacement.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_save_model_file.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"

#include "reference_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

namespace verification {
namespace {

using kiv3d::testing::AnalysisRun;
using kiv3d::testing::FreshFolder;

constexpr double Tolerance = 1e-4;

// Builds plane frames in Kiv1's state.
class PlaneFrame {
public:
    PlaneFrame() : s(std::make_unique<kiv1::PlaneProgramState>())
    {
        s->reset();
        s->LanguageFlag = 1;
        kiv1::PlaneNewModel(*s);
        s->ProjectTitle = "Cross-check";
    }

    int Joint(double x, double y, int support = 0)
    {
        const int j = ++s->JointCount;
        kiv1::PlaneJointRecord& r = s->PlaneJointTable[j];
        r.X = static_cast<float>(x);
        r.Y = static_cast<float>(y);
        r.Support = static_cast<std::int16_t>(support);
        r.SupportChanged = 1;
        return j;
    }

    // A rectangle section "b x h" (cm) with the area and Ix given; Kiv3D takes Iy from the name.
    int Member(int i, int j, int hingeI = 0, int hingeJ = 0, double area = 100, double ix = 20000,
               const char* section = "30x60")
    {
        const int m = ++s->MemberCount;
        kiv1::PlaneMemberRecord& r = s->PlaneMemberTable[m];
        r.Name = kiv1::FitName("M" + std::to_string(m));
        r.Section = kiv1::FitName(section);
        r.JointI = static_cast<std::int16_t>(i);
        r.JointJ = static_cast<std::int16_t>(j);
        r.HingeI = static_cast<std::int16_t>(hingeI);
        r.HingeJ = static_cast<std::int16_t>(hingeJ);
        r.Area = static_cast<float>(area);
        r.Ix = static_cast<float>(ix);
        return m;
    }

    // A load type: kind 0 along the member, 1 per metre of horizontal projection; point loads (P, A).
    int LoadType(int kind, double q, std::initializer_list<std::pair<double, double>> points = {})
    {
        const int t = ++s->PlaneLoadTypeCount;
        kiv1::PlaneLoadTypeRecord& r = s->PlaneLoadTypeTable[t];
        r.LoadType = static_cast<std::int16_t>(kind);
        r.Q = static_cast<float>(q);
        int p = 1;
        for (const auto& [load, at] : points) {
            r.P[p] = static_cast<float>(load);
            r.A[p] = static_cast<float>(at);
            ++p;
        }
        return t;
    }

    void Load(int member, int loading, int type) { s->PlaneMemberTable[member].LoadType[loading] = static_cast<std::int16_t>(type); }

    void JointLoad(int joint, int loading, double moment, double px, double py)
    {
        kiv1::PlaneJointLoadRecord& r = s->PlaneJointLoadTable[joint];
        r.M[loading] = static_cast<float>(moment);
        r.Px[loading] = static_cast<float>(px);
        r.Py[loading] = static_cast<float>(py);
    }

    std::unique_ptr<kiv1::PlaneProgramState> s;
};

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
    std::unique_ptr<kiv3d::ProgramState> space = ImportIntoKiv3D(*frame.s, folder);
    kiv1::PlaneProgramState& plane = *frame.s;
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

// ---- The frames ----

// A gable frame: fixed and pinned feet, rafters drawn both ways, loads per metre of plan on the rafters,
// loads along the tie beam, joint loads.
void GableFrame(PlaneFrame& f)
{
    f.Joint(0, 0, 1);
    f.Joint(0, 4);
    f.Joint(6, 6.5);
    f.Joint(12, 4);
    f.Joint(12, 0, 2);
    f.Member(1, 2, 0, 0, 150, 30000);
    const int left = f.Member(2, 3, 0, 0, 80, 18000, "25x50");
    const int right = f.Member(4, 3, 0, 0, 80, 18000, "25x50");  // drawn from the right eave up
    f.Member(5, 4, 0, 0, 150, 30000);
    const int tie = f.Member(2, 4, 1, 1, 20, 500, "10x20");  // a hinged tie, left to right
    const int roof = f.LoadType(1, 1.2);
    const int snow = f.LoadType(1, 0.5, {{3, 2}, {1.5, 4.5}});
    const int hung = f.LoadType(0, 0.3, {{2, 3}, {1, 9}});
    f.Load(left, 1, roof);
    f.Load(right, 1, roof);
    f.Load(left, 2, snow);
    f.Load(right, 3, snow);
    f.Load(tie, 3, hung);
    f.JointLoad(2, 4, 0, 1.5, 0);
    f.JointLoad(3, 4, 0.8, 0, 2);
}

// Two bays, two storeys: hinged beam ends, a beam split by a joint lying on it with point loads on both
// sides and at the joint, a roller support, four loadings.
void TwoBayFrame(PlaneFrame& f)
{
    f.Joint(0, 0, 1);
    f.Joint(6, 0, 1);
    f.Joint(14, 0, 3);
    f.Joint(0, 3.5);
    f.Joint(6, 3.5);
    f.Joint(14, 3.5);
    f.Joint(0, 7);
    f.Joint(6, 7);
    f.Joint(14, 7);
    f.Joint(10, 3.5);  // lies on the beam 5-6
    for (const auto& [i, j] : {std::pair{1, 4}, {4, 7}, {2, 5}, {5, 8}, {3, 6}, {6, 9}})
        f.Member(i, j, 0, 0, 120, 25000, "30x50");
    const int b1 = f.Member(4, 5, 0, 2);
    const int b2 = f.Member(5, 6);  // split at joint 10
    const int b3 = f.Member(7, 8, 1, 0);
    const int b4 = f.Member(8, 9, 0, 1);
    const int dead = f.LoadType(0, 2.5);
    const int live = f.LoadType(0, 1, {{4, 2}, {3, 4}, {2.5, 6.5}});  // 3 t on joint 10
    const int point = f.LoadType(1, 0, {{5, 1.5}, {6, 3}});
    f.Load(b1, 1, dead);
    f.Load(b2, 1, dead);
    f.Load(b3, 1, dead);
    f.Load(b4, 1, dead);
    f.Load(b2, 2, live);
    f.Load(b4, 2, live);
    f.Load(b1, 3, point);
    f.Load(b3, 3, point);
    f.JointLoad(4, 4, 0, 2, 0);
    f.JointLoad(7, 4, 0, 1, 0);
    f.JointLoad(10, 4, 0, 0, 3);
    f.JointLoad(9, 4, -1.2, 0, 0);
}

// A three-hinged frame: pinned feet, hinged apex, leaning columns, members drawn right to left and top
// down, loads per metre of plan.
void ThreeHingedFrame(PlaneFrame& f)
{
    f.Joint(0, 0, 2);
    f.Joint(-0.5, 5);
    f.Joint(5, 7);
    f.Joint(10.5, 5);
    f.Joint(10, 0, 2);
    f.Member(2, 1);          // top down
    f.Member(3, 2, 1, 0);    // right to left, hinged at the apex
    f.Member(3, 4, 2, 0);    // hinged at the apex (code 2)
    f.Member(5, 4);
    const int uniform = f.LoadType(1, 1.5);
    const int points = f.LoadType(1, 0.4, {{2, 1}, {3, 3.5}});
    f.Load(2, 1, uniform);
    f.Load(3, 1, uniform);
    f.Load(2, 2, points);
    f.Load(3, 3, points);
    f.JointLoad(2, 4, 0, 1, 0);
    f.JointLoad(4, 4, 0.5, -0.5, 1);
}

// A bracket held along its axis only (end code 3) on a column, a cantilever, a hinged bar, a propped beam.
void BracketAndBar(PlaneFrame& f)
{
    f.Joint(0, 0, 1);
    f.Joint(0, 4);
    f.Joint(5, 4);
    f.Joint(5, 0, 2);
    f.Joint(-2, 4);
    f.Joint(7.5, 4);
    f.Member(1, 2, 0, 0, 150, 40000);
    f.Member(2, 3, 0, 1);
    f.Member(4, 3, 0, 0, 150, 40000);
    const int bracket = f.Member(5, 2, 3, 0);  // cantilever from joint 2; joint 5 is its free end
    const int cantilever = f.Member(3, 6);
    const int bar = f.Member(1, 3, 1, 2, 15, 200, "10x15");
    const int load = f.LoadType(0, 1, {{2, 1}});
    const int bar_load = f.LoadType(1, 0.2, {{1, 2.5}});
    f.Load(2, 1, load);
    f.Load(bracket, 1, load);
    f.Load(bar, 2, bar_load);
    f.Load(2, 3, bar_load);
    f.Load(cantilever, 2, load);
    f.Load(cantilever, 3, bar_load);
    f.JointLoad(3, 4, 0, 3, 0);
    f.JointLoad(2, 4, 2, 0, 1);
}

// Random multi-bay frames: jittered joints (sloping beams, leaning columns), random hinges on beam ends,
// loads per metre of plan and point loads on the beams, joint loads.
void RandomFrame(PlaneFrame& f, unsigned seed, int bays, int storeys)
{
    std::mt19937 random(seed);
    auto uniform = [&random](double low, double high) {
        return low + (high - low) * (double(random() - random.min()) / double(random.max() - random.min()));
    };
    auto at = [bays](int i, int k) { return k * (bays + 1) + i + 1; };
    for (int k = 0; k <= storeys; ++k)
        for (int i = 0; i <= bays; ++i)
            f.Joint(5.0 * i + (k == 0 ? 0 : uniform(-0.3, 0.3)), 3.5 * k + (k == 0 ? 0 : uniform(-0.4, 0.4)),
                    k == 0 ? (i % 2 ? 2 : 1) : 0);
    std::vector<int> beams;
    for (int k = 1; k <= storeys; ++k) {
        for (int i = 0; i <= bays; ++i)
            f.Member(at(i, k - 1), at(i, k), 0, 0, uniform(100, 200), uniform(15000, 40000), "30x50");
        for (int i = 0; i < bays; ++i) {
            const double r = uniform(0, 1);
            const int hingeI = r < 0.2 ? 1 : 0, hingeJ = r > 0.8 ? 2 : 0;
            if (uniform(0, 1) < 0.5)
                beams.push_back(f.Member(at(i, k), at(i + 1, k), hingeI, hingeJ, uniform(50, 120), uniform(5000, 30000)));
            else
                beams.push_back(f.Member(at(i + 1, k), at(i, k), hingeJ, hingeI, uniform(50, 120), uniform(5000, 30000)));
        }
    }
    const int types[3] = {f.LoadType(1, uniform(1, 3)), f.LoadType(1, 0, {{uniform(2, 6), uniform(0.5, 2)}, {uniform(1, 3), uniform(2.5, 4.2)}}),
                          f.LoadType(1, uniform(0.5, 1), {{uniform(1, 4), uniform(1, 4)}})};
    for (const int b : beams)
        for (int k = 1; k <= 3; ++k)
            if (uniform(0, 1) < 0.7)
                f.Load(b, k, types[k - 1]);
    for (int k = 1; k <= storeys; ++k)
        f.JointLoad(at(0, k), 4, uniform(-0.5, 0.5), uniform(0.5, 2), uniform(-1, 1));
}

TEST(PlaneFrameCrossCheck, HandMadeFrames)
{
    const std::pair<const char*, std::function<void(PlaneFrame&)>> frames[] = {
        {"gable frame with a hinged tie", GableFrame},
        {"two bays, two storeys, split beam", TwoBayFrame},
        {"three-hinged frame", ThreeHingedFrame},
        {"bracket held along its axis, hinged bar", BracketAndBar},
    };
    for (const auto& [name, build] : frames) {
        PlaneFrame frame;
        build(frame);
        ExpectAgreement(frame, name);
    }
}

TEST(PlaneFrameCrossCheck, RandomFrames)
{
    const struct {
        unsigned seed;
        int bays, storeys;
    } sizes[] = {{11, 1, 1}, {12, 2, 2}, {13, 3, 3}, {14, 4, 5}, {15, 6, 8}};
    for (const auto& size : sizes) {
        PlaneFrame frame;
        RandomFrame(frame, size.seed, size.bays, size.storeys);
        ExpectAgreement(frame, "random " + std::to_string(size.bays) + " bays x " + std::to_string(size.storeys) +
                                   " storeys, seed " + std::to_string(size.seed));
    }
}

// Loads along the member (kind 0) on members running every way: columns drawn upward and downward, beams
// drawn from left to right and from right to left, members rising and falling either way; uniform loads
// and point loads, alone and with projected loads in the same loading.
void LoadsAlongMembersEveryWay(PlaneFrame& f)
{
    f.Joint(0, 0, 1);
    f.Joint(0, 4);
    f.Joint(6, 5.5);
    f.Joint(12, 5.5);
    f.Joint(12, 0, 1);
    f.Joint(17, 3);
    f.Joint(17, 0, 2);
    f.Joint(-4, 6);
    const int columnUp = f.Member(1, 2);
    const int rising = f.Member(2, 3);
    const int leftward = f.Member(4, 3);  // drawn from right to left
    const int columnDown = f.Member(4, 5);  // drawn from the top down
    const int falling = f.Member(4, 6);   // falls to the right
    const int down = f.Member(6, 7);
    const int risingLeft = f.Member(2, 8, 0, 0, 60, 8000);  // rises to the left: a cantilever arm
    const int wind = f.LoadType(0, 1.5);
    const int dead = f.LoadType(0, 2.2);
    const int points = f.LoadType(0, 0, {{4, 2}, {2, 4.5}});
    const int pointsAndLoad = f.LoadType(0, 0.8, {{3, 1}, {1.5, 2.5}});
    const int projected = f.LoadType(1, 1.1, {{2.5, 3}});
    f.Load(columnUp, 1, wind);
    f.Load(columnDown, 1, wind);
    f.Load(down, 1, wind);
    f.Load(rising, 2, dead);
    f.Load(leftward, 2, dead);
    f.Load(falling, 2, dead);
    f.Load(risingLeft, 2, dead);
    f.Load(leftward, 3, points);
    f.Load(columnDown, 3, points);
    f.Load(falling, 3, pointsAndLoad);
    f.Load(risingLeft, 3, pointsAndLoad);
    f.Load(rising, 4, pointsAndLoad);
    f.Load(columnUp, 4, pointsAndLoad);
    f.Load(leftward, 4, projected);
    f.Load(down, 4, pointsAndLoad);
}

// A column so nearly plumb that Kiv3D gives it the axes of a vertical member, and members turned by a
// profile angle (square sections, so that only the load plane could differ): the loads along the member
// stay in the frame's plane.
void NearlyPlumbAndTurnedMembers(PlaneFrame& f)
{
    f.Joint(0, 0, 1);
    f.Joint(0.00002, 5);
    f.Joint(6, 5);
    f.Joint(6, 0, 2);
    f.Joint(10, 2, 2);
    f.Joint(-0.00002, 9);
    const int plumb = f.Member(1, 2);
    const int beam = f.Member(2, 3, 0, 0, 900, 67500, "30x30");
    const int column = f.Member(3, 4, 0, 0, 900, 67500, "30x30");  // drawn from the top down
    const int strut = f.Member(5, 3, 0, 0, 900, 67500, "30x30");   // rises to the left
    const int mast = f.Member(6, 2);                                // nearly plumb, drawn from the top down
    f.s->PlaneMemberTable[beam].Angle = 30;
    f.s->PlaneMemberTable[column].Angle = 90;
    f.s->PlaneMemberTable[strut].Angle = 200;
    const int wind = f.LoadType(0, 1.2);
    const int points = f.LoadType(0, 0.5, {{3, 1.5}, {2, 3.5}});
    f.Load(plumb, 1, wind);
    f.Load(mast, 1, wind);
    f.Load(beam, 2, wind);
    f.Load(column, 2, wind);
    f.Load(strut, 3, points);
    f.Load(plumb, 4, points);
    f.Load(mast, 4, points);
    f.Load(strut, 4, wind);
}

TEST(PlaneFrameCrossCheck, LoadsAlongTheMember)
{
    // Kiv1's load along the member acts across it, per metre of its length, toward the member's clockwise
    // side: downward on a member drawn from left to right, upward on one drawn from right to left,
    // sideways on a column. Imported as it stands, without turning any load type into a projected one.
    const std::pair<const char*, std::function<void(PlaneFrame&)>> frames[] = {
        {"loads along members running every way", LoadsAlongMembersEveryWay},
        {"nearly plumb and turned members", NearlyPlumbAndTurnedMembers},
    };
    for (const auto& [name, build] : frames) {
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
        const int foot = frame.Joint(0, 0, 1);
        const int tip = frame.Joint(0, L);
        const int column = drawnUpward ? frame.Member(foot, tip, 0, 0, 100, Ix) : frame.Member(tip, foot, 0, 0, 100, Ix);
        frame.Load(column, 1, frame.LoadType(0, q));
        const std::string name = drawnUpward ? "wind on a column drawn upward" : "wind on a column drawn down";
        ExpectAgreement(frame, name);

        const std::string folder = TestFolder();
        std::unique_ptr<kiv3d::ProgramState> space = ImportIntoKiv3D(*frame.s, folder);
        AnalysisRun run(*space);
        ASSERT_TRUE(run.Run()) << name;
        const double EI = frame.s->ElasticModulus * Ix / 1e8;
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
    const int foot = frame.Joint(0, 0, 1);
    const int tip = frame.Joint(L, 0);
    frame.Member(foot, tip, 0, 0, area, Ix);
    frame.JointLoad(tip, 1, 0, 0, 2);
    frame.JointLoad(tip, 2, 1, 0, 0);
    frame.JointLoad(tip, 3, 0, 3, 0);
    ExpectAgreement(frame, "cantilever with joint loads");

    std::unique_ptr<kiv3d::ProgramState> space = ImportIntoKiv3D(*frame.s, TestFolder());
    AnalysisRun run(*space);
    ASSERT_TRUE(run.Run());
    const double E = frame.s->ElasticModulus, EI = E * Ix / 1e8, EA = E * area / 1e4;
    const auto near = [](double value, double expected) { EXPECT_NEAR(value, expected, 1e-4 * std::fabs(expected)); };
    near(run.Displacement(tip, 1)[3], -2 * L * L * L / (3 * EI));
    near(run.Displacement(tip, 1)[5], 2 * L * L / (2 * EI));
    near(run.Displacement(tip, 2)[3], 1 * L * L / (2 * EI));
    near(run.Displacement(tip, 2)[5], -1 * L / EI);
    near(run.Displacement(tip, 3)[1], 3 * L / EA);
}

}  // namespace
}  // namespace verification
