// The pictures of the key panel's support keys and end-release keys, drawn in code: a fixed, pinned or
// roller support (20 × 20 pixels, icon keys "MES1".."MES3") and the four hinge cases at a member's first
// end ("MESL0".."MESL3") and second end ("MESR0".."MESR3", the first end's pictures mirrored; 30 × 30).
// The background of every picture is the mask colour, so the key's own face shows through it.
#pragma once

#include <string>

#include "platform/qt/surface.h"

namespace kiv3d {

inline constexpr platform::Colour kKeyPictureMask = 0xFF00FF;

// The picture of an icon key; an empty (0 × 0) surface for a key that has none.
platform::Surface KeyPicture(const std::string& icon);
// True for the pictures of the first image list (20 × 20, placed 24 pixels left of the key's right edge);
// the others (30 × 30) are placed 35 pixels left of it.
bool IsSmallKeyPicture(const std::string& icon);

// The picture a sheet row shows beside the rows once its text is left: the support picture of the support
// row (key subject 4; none for code 0), the first- or second-end hinge picture of the end-release rows
// (subjects 5 and 6; on the selected-members page an empty row shows the member end alone, "MESL-" or
// "MESR-"). Codes are read as typed numbers and rounded; a code without a picture gives none (empty).
std::string RowPictureIcon(int subject, const std::string& text, bool selectedMembersPage);

// The icon key of a support code (1 fixed, 2 pinned, 3 roller) and of an end's hinge case (0 rigid, 1 and
// 2 hinged, 3 free but for the axial force); empty for a code that has no picture.
std::string SupportPictureIcon(int code);
std::string ReleasePictureIcon(bool secondEnd, int code);

}  // namespace kiv3d
