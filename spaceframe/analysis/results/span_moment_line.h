#pragma once
// The shared moment line of an element and its extreme between the ends, under Kiv3D's names.

#include "platform/mechanics/moment_line.h"

namespace kiv3d {

using platform::mechanics::MomentLineExtreme;
using platform::mechanics::SpanExtreme;
using platform::mechanics::SpanLoad;

}  // namespace kiv3d
