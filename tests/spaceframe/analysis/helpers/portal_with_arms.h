#pragma once
// A steel portal with stiff offsets ("rigid arms") where engineers type them, for the tests of stiff members:
// two columns 4 m high at X = 0 and 6 m in the X-Z plane, a beam between their knees, arms of `foot` m under the
// columns (the supports at Z = 0, the columns from the arms' tops) and of `kneeLeft`, `kneeRight` m along the
// beam's line from each knee (the beam between their ends), where not 0. Members named "ARM", "COL", "BEAM".

#include "model_builder.h"

#include <cstdint>

namespace kiv3d::testing {

struct PortalWithArms {
    std::int32_t leftSupport = 0, rightSupport = 0, leftKnee = 0, rightKnee = 0;
    std::int32_t beam = 0;  // member
};

inline PortalWithArms BuildPortalWithArms(ModelBuilder& m, int support, double foot, double kneeLeft, double kneeRight,
                                          const Section& arm, const Section& column, const Section& beam)
{
    PortalWithArms p;
    p.leftSupport = m.Joint(0, 0, 0, support);
    p.rightSupport = m.Joint(6, 0, 0, support);
    std::int32_t leftFoot = p.leftSupport, rightFoot = p.rightSupport;
    if (foot > 0) {
        leftFoot = m.Joint(0, 0, float(foot));
        rightFoot = m.Joint(6, 0, float(foot));
        m.Member(p.leftSupport, leftFoot, arm, 0, 0, 0, "ARM");
        m.Member(p.rightSupport, rightFoot, arm, 0, 0, 0, "ARM");
    }
    p.leftKnee = m.Joint(0, 0, 4);
    p.rightKnee = m.Joint(6, 0, 4);
    m.Member(leftFoot, p.leftKnee, column, 0, 0, 0, "COL");
    m.Member(rightFoot, p.rightKnee, column, 0, 0, 0, "COL");
    std::int32_t beamStart = p.leftKnee, beamEnd = p.rightKnee;
    if (kneeLeft > 0) {
        beamStart = m.Joint(float(kneeLeft), 0, 4);
        m.Member(p.leftKnee, beamStart, arm, 0, 0, 0, "ARM");
    }
    if (kneeRight > 0) {
        beamEnd = m.Joint(float(6 - kneeRight), 0, 4);
        m.Member(beamEnd, p.rightKnee, arm, 0, 0, 0, "ARM");
    }
    p.beam = m.Member(beamStart, beamEnd, beam, 0, 0, 0, "BEAM");
    return p;
}

}  // namespace kiv3d::testing
