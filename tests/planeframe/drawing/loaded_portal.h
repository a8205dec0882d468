#pragma once
// The portal frame of the drawings' gallery pictures: columns 4 m high on pinned feet, a 6 m beam under
// 2 t/m and a sideways 3 t at its left corner, analysed.

#include "../analysis/plane_frame_builder.h"

namespace kiv1::testing_support {

inline void BuildLoadedPortal(PlaneFrameBuilder& b)
{
    const int j1 = b.joint(0, 0, 1), j2 = b.joint(0, 4), j3 = b.joint(6, 4), j4 = b.joint(6, 0, 1);
    b.member(j1, j2);
    const int beam = b.member(j2, j3);
    b.member(j3, j4);
    b.memberLoad(beam, 1, b.loadType(0, 2));
    b.jointLoad(j2, 1, 0, 3, 0);
    b.runOk();
}

}  // namespace kiv1::testing_support
