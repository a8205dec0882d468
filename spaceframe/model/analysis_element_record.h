#pragma once
// One analysis element: a model member, or the part of one between two joints lying on it.

#include <cstdint>

namespace kiv3d {

struct AnalysisElementRecord {
    std::int32_t Member = 0;  // MemberTable row the element belongs to
    std::int32_t JointI = 0;
    std::int32_t JointJ = 0;
    std::uint8_t ReleaseType = 0;  // 0 held, 1 I hinged, 2 J hinged, 3 I free, 4 J free, 5 both hinged
    std::uint8_t ReleaseMaskI = 0;
    std::uint8_t ReleaseMaskJ = 0;
    std::uint8_t EndCodeYZ = 0;
    std::uint8_t EndCodeXZ = 0;
    // Set by the moment diagram's zoom-all: 1 when the element carries a span load in the case shown.
    std::uint8_t SpanLoaded = 0;

    friend bool operator==(const AnalysisElementRecord&, const AnalysisElementRecord&) = default;
};

}  // namespace kiv3d
