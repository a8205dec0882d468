#pragma once
// Vectors in space (m, or rad): the shared ones of platform/mechanics, under the analysis's own names.

#include "platform/mechanics/vector3.h"

namespace kiv3d {

using platform::mechanics::Cross;
using platform::mechanics::Dot;
using platform::mechanics::Minus;
using platform::mechanics::Norm;
using platform::mechanics::Vector3;

}  // namespace kiv3d
