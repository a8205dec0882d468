#include "spaceframe/ui/key_panel_pictures.h"

#include <vector>

#include "platform/text/fixed_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/typed_number.h"
#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Surface;

constexpr Colour kInk = 0x800000;     // dark blue: the member and the support
constexpr Colour kGround = 0x000000;  // black: the ground and its hatching
constexpr Colour kJoint = 0x000080;   // dark red: the joint at the member's end
constexpr int kSmall = 20, kLarge = 30;

Surface blank(int size)
{
    Surface picture(size, size, kKeyPictureMask);
    picture.clear();
    return picture;
}

// The ground line at y with short hatches below it, across [x1, x2].
void ground(Surface& p, int x1, int x2, int y)
{
    p.drawLine(x1, y, x2 + 1, y, kGround);
    for (int x = x1 + 3; x <= x2; x += 4) p.drawLine(x, y + 1, x - 3, y + 4, kGround);
}

Surface fixedSupport()
{
    Surface p = blank(kSmall);
    p.fillRect(Rect::fromSize(9, 2, 2, 11), kInk);  // the column, clamped into the ground
    p.fillRect(Rect::fromSize(3, 13, 14, 2), kGround);
    for (int x = 6; x <= 17; x += 4) p.drawLine(x, 15, x - 3, 18, kGround);
    return p;
}

Surface pinnedSupport()
{
    Surface p = blank(kSmall);
    p.drawLine(10, 0, 10, 4, kInk);
    p.drawPolygon({{10, 4}, {4, 13}, {16, 13}}, kInk);
    p.drawEllipse(Rect::fromSize(8, 2, 5, 5), kInk, 0xFFFFFF);  // the pin
    ground(p, 2, 17, 14);
    return p;
}

Surface rollerSupport()
{
    Surface p = blank(kSmall);
    p.drawLine(10, 0, 10, 3, kInk);
    p.drawPolygon({{10, 3}, {5, 10}, {15, 10}}, kInk);
    p.drawEllipse(Rect::fromSize(5, 11, 4, 4), kInk);  // the rollers
    p.drawEllipse(Rect::fromSize(11, 11, 4, 4), kInk);
    ground(p, 2, 17, 15);
    return p;
}

// A member end at the picture's left: the member comes in from the right along the middle line.
Surface firstEnd(int hingeCase)
{
    Surface p = blank(kLarge);
    const int axis = 15;
    switch (hingeCase) {
    case 0:  // rigid: the member runs into a block at the joint
        p.fillRect(Rect::fromSize(3, axis - 4, 7, 9), kJoint);
        p.fillRect(Rect::fromSize(10, axis - 1, 19, 3), kInk);
        break;
    case 1:  // hinged: the member ends at an open pin
        p.drawEllipse(Rect::fromSize(3, axis - 4, 9, 9), kJoint, 0xFFFFFF);
        p.fillRect(Rect::fromSize(12, axis - 1, 17, 3), kInk);
        break;
    case 2:  // hinged, the second kind: a pin with its bolt
        p.drawEllipse(Rect::fromSize(3, axis - 4, 9, 9), kJoint, 0xFFFFFF);
        p.fillRect(Rect::fromSize(6, axis - 1, 3, 3), kJoint);
        p.fillRect(Rect::fromSize(12, axis - 1, 17, 3), kInk);
        break;
    case 3:  // free but for the axial force: the member slides between two guides
        p.fillRect(Rect::fromSize(3, axis - 7, 2, 15), kJoint);
        p.fillRect(Rect::fromSize(8, axis - 7, 2, 15), kJoint);
        p.fillRect(Rect::fromSize(10, axis - 1, 19, 3), kInk);
        p.drawLine(2, axis - 8, 11, axis - 8, kJoint);
        break;
    default:  // no hinge case chosen: the member end alone
        p.fillRect(Rect::fromSize(6, axis - 1, 23, 3), kInk);
        break;
    }
    return p;
}

Surface mirrored(const Surface& picture)
{
    Surface m(picture.width(), picture.height(), kKeyPictureMask);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) m.setPixel(picture.width() - 1 - x, y, picture.pixel(x, y));
    return m;
}

}  // namespace

Surface KeyPicture(const std::string& icon)
{
    if (icon == "MES1") return fixedSupport();
    if (icon == "MES2") return pinnedSupport();
    if (icon == "MES3") return rollerSupport();
    if (icon.size() == 5 && (icon.compare(0, 4, "MESL") == 0 || icon.compare(0, 4, "MESR") == 0) &&
        ((icon[4] >= '0' && icon[4] <= '3') || icon[4] == '-')) {
        const Surface first = firstEnd(icon[4] == '-' ? -1 : icon[4] - '0');
        return icon[3] == 'L' ? first : mirrored(first);
    }
    return Surface();
}

bool IsSmallKeyPicture(const std::string& icon) { return icon.compare(0, 3, "MES") == 0 && icon.size() == 4; }

std::string RowPictureIcon(int subject, const std::string& text, bool selectedMembersPage)
{
    // The code the row would store (its whole text, a blank as 0); a text that is none shows no picture.
    const TypedValue typed = ReadTypedWhole(text, -1, 4, Fraction::Refused, BlankText::Zero);
    const int code = typed ? static_cast<int>(typed.Value) : -1;
    if (subject == kSupportKeys) return SupportPictureIcon(code);
    if (subject != kFirstEndReleaseKeys && subject != kSecondEndReleaseKeys) return "";
    const bool second = subject == kSecondEndReleaseKeys;
    if (selectedMembersPage && platform::text::TrimRight(platform::text::TrimLeft(text)).empty())
        return second ? "MESR-" : "MESL-";
    return ReleasePictureIcon(second, code);
}

std::string SupportPictureIcon(int code)
{
    if (code < 1 || code > 3) return "";
    return "MES" + std::to_string(code);
}

std::string ReleasePictureIcon(bool secondEnd, int code)
{
    if (code < 0 || code > 3) return "";
    return std::string(secondEnd ? "MESR" : "MESL") + std::to_string(code);
}

}  // namespace kiv3d
