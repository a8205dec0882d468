#pragma once
// Plane frames built straight into Kiv1's program state, for the comparison of Kiv1's and Kiv3D's analyses
// and for the tests that take every model the tests hold through a file: hand-made frames that each stress one
// thing, random multi-bay frames, and frames loaded along their members every way.

#include "planeframe/model/fixed_name.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

#include <functional>
#include <string>
#include <vector>

namespace verification {

// The plane-frame builder of Kiv1's analysis tests, with what the comparison with Kiv3D needs besides: every
// member is a rectangle section named "b x h" (cm), from which Kiv3D takes Iy, and carries the area and Ix given.
class PlaneFrame : public kiv1::testing_support::PlaneFrameBuilder {
public:
    PlaneFrame() { s.ProjectTitle = "Cross-check"; }

    int member(int i, int j, int hingeI = 0, int hingeJ = 0, double area = 100, double ix = 20000,
               const char* section = "30x60")
    {
        const int m = PlaneFrameBuilder::member(i, j, hingeI, hingeJ, area, ix);
        s.PlaneMemberTable[m].Section = kiv1::FitName(section);
        return m;
    }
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
