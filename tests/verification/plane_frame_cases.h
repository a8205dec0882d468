#pragma once
// Plane frames built straight into Kiv1's program state, for the comparison of Kiv1's and Kiv3D's analyses
// and for the tests that take every model the tests hold through a file: hand-made frames that each stress one
// thing, random multi-bay frames, and frames loaded along their members every way.

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_program_state.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace verification {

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

struct PlaneFrameCase {
    std::string name;
    std::function<void(PlaneFrame&)> build;
};

// A gable frame, a two-bay frame of two storeys, a three-hinged frame, a bracket with a hinged bar.
std::vector<PlaneFrameCase> HandMadePlaneFrames();
// Frames whose loads act along their members (kind 0): members running every way, nearly plumb and turned.
std::vector<PlaneFrameCase> PlaneFramesLoadedAlongTheirMembers();

// Random multi-bay frames: jittered joints (sloping beams, leaning columns), random hinges on beam ends,
// loads per metre of plan and point loads on the beams, joint loads.
void RandomPlaneFrame(PlaneFrame& f, unsigned seed, int bays, int storeys);
struct RandomPlaneFrameSize {
    unsigned seed;
    int bays, storeys;
};
// The sizes the comparison runs, from a single bay to six bays of eight storeys.
std::vector<RandomPlaneFrameSize> RandomPlaneFrameSizes();

}  // namespace verification
