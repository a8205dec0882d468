#include "spaceframe/ui/main_window_pictures.h"

#include <memory>
#include <vector>

namespace kiv3d {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;

constexpr Colour kInk = 0x000000, kBlue = 0xC00000, kRed = 0x0000D0, kGreen = 0x008000, kGrey = 0x808080,
                 kWhite = 0xFFFFFF, kYellow = 0x00E0F0, kSteel = 0x806040;

class Pen {
public:
    explicit Pen(platform::Surface& s) : s_(s) {}
    void Line(int x1, int y1, int x2, int y2, Colour c = kInk)
    {
        s_.drawLine(x1, y1, x2, y2, c);
        s_.setPixel(x2, y2, c);  // lines are drawn without their end point
    }
    void Box(int l, int t, int r, int b, Colour c = kInk) { s_.frameRect({l, t, r + 1, b + 1}, c); }
    void Fill(int l, int t, int r, int b, Colour c) { s_.fillRect({l, t, r + 1, b + 1}, c); }
    void Dot(int x, int y, Colour c = kInk, int r = 1) { s_.drawEllipse({x - r, y - r, x + r + 1, y + r + 1}, c, c); }
    void Ring(int x, int y, int r, Colour c = kInk) { s_.drawEllipse({x - r, y - r, x + r + 1, y + r + 1}, c); }
    void Dashed(int l, int t, int r, int b, Colour c = kInk)
    {
        for (int x = l; x <= r; x += 2) {
            s_.setPixel(x, t, c);
            s_.setPixel(x, b, c);
        }
        for (int y = t; y <= b; y += 2) {
            s_.setPixel(l, y, c);
            s_.setPixel(r, y, c);
        }
    }
    void Page(int l, int t, int r, int b)
    {
        Fill(l, t, r, b, kWhite);
        Box(l, t, r, b, kGrey);
    }
    void Magnifier(int x, int y)
    {
        Ring(x, y, 4, kInk);
        Line(x + 3, y + 3, x + 7, y + 7);
        Line(x + 4, y + 3, x + 8, y + 7);
    }
    // A member: a line between two joints.
    void Member(int x1, int y1, int x2, int y2, Colour c = kBlue)
    {
        Line(x1, y1, x2, y2, c);
        Dot(x1, y1);
        Dot(x2, y2);
    }
    void Arrow(int x1, int y1, int x2, int y2, Colour c = kRed)
    {
        Line(x1, y1, x2, y2, c);
        const int dx = x2 > x1 ? -3 : x2 < x1 ? 3 : 0, dy = y2 > y1 ? -3 : y2 < y1 ? 3 : 0;
        if (dy == 0) {
            Line(x2, y2, x2 + dx, y2 - 3, c);
            Line(x2, y2, x2 + dx, y2 + 3, c);
        } else if (dx == 0) {
            Line(x2, y2, x2 - 3, y2 + dy, c);
            Line(x2, y2, x2 + 3, y2 + dy, c);
        } else {
            Line(x2, y2, x2 + dx, y2, c);
            Line(x2, y2, x2, y2 + dy, c);
        }
    }
    void ISection(int cx, int t, int b, Colour c = kSteel)
    {
        Fill(cx - 5, t, cx + 5, t + 1, c);
        Fill(cx - 5, b - 1, cx + 5, b, c);
        Fill(cx - 1, t, cx, b, c);
    }

private:
    platform::Surface& s_;
};

void Draw(int index, platform::Surface& s)
{
    Pen p(s);
    switch (index) {
    case 0:  // clear all data: a blank page with a red cross
        p.Page(4, 2, 15, 17);
        p.Line(5, 6, 14, 15, kRed);
        p.Line(14, 6, 5, 15, kRed);
        break;
    case 1:  // read: an open folder with an arrow out of it
        p.Fill(2, 8, 16, 16, kYellow);
        p.Box(2, 8, 16, 16, kGrey);
        p.Fill(2, 6, 7, 8, kYellow);
        p.Arrow(11, 12, 11, 2, kGreen);
        break;
    case 2:  // save: a disk
        p.Fill(3, 3, 16, 16, kBlue);
        p.Fill(6, 3, 13, 8, kWhite);
        p.Fill(6, 11, 13, 16, kGrey);
        p.Line(11, 4, 11, 6, kInk);
        break;
    case 3:  // zoom all: a magnifier over a full frame
        p.Box(1, 1, 18, 18, kGrey);
        p.Magnifier(8, 8);
        break;
    case 4:  // zoom window: a magnifier over a dashed window
        p.Dashed(1, 1, 14, 12, kBlue);
        p.Magnifier(8, 8);
        break;
    case 5:  // window selection: a dashed window round two members
        p.Dashed(1, 1, 18, 18, kInk);
        p.Member(5, 14, 9, 5);
        p.Member(9, 5, 14, 14);
        break;
    case 6:  // grid: dots in rows
        for (int x = 3; x <= 17; x += 4)
            for (int y = 3; y <= 17; y += 4) p.Dot(x, y, kInk, 0);
        p.Box(1, 1, 18, 18, kGrey);
        break;
    case 7:  // snap: grid dots with the pointer cross caught on one
        for (int x = 3; x <= 17; x += 4)
            for (int y = 3; y <= 17; y += 4) p.Dot(x, y, kGrey, 0);
        p.Line(11, 4, 11, 18, kRed);
        p.Line(4, 11, 18, 11, kRed);
        p.Ring(11, 11, 2, kRed);
        break;
    case 8:  // snap spacing: two grid dots with a dimension between them
        p.Dot(4, 12, kInk, 1);
        p.Dot(15, 12, kInk, 1);
        p.Line(4, 6, 15, 6, kBlue);
        p.Line(4, 4, 4, 8, kBlue);
        p.Line(15, 4, 15, 8, kBlue);
        p.Line(5, 5, 6, 4, kBlue);
        p.Line(14, 5, 13, 4, kBlue);
        p.Line(5, 7, 6, 8, kBlue);
        p.Line(14, 7, 13, 8, kBlue);
        break;
    case 9:  // structure library: a truss
        p.Line(1, 16, 18, 16, kSteel);
        p.Line(1, 16, 9, 4, kSteel);
        p.Line(9, 4, 18, 16, kSteel);
        p.Line(5, 16, 5, 10, kSteel);
        p.Line(9, 16, 9, 4, kSteel);
        p.Line(14, 16, 14, 10, kSteel);
        p.Line(5, 10, 9, 16, kSteel);
        p.Line(14, 10, 9, 16, kSteel);
        break;
    case 10:  // profile library: an I section
        p.ISection(9, 3, 16);
        break;
    case 11:  // group profile: two channels back to back
        p.Fill(3, 3, 8, 4, kSteel);
        p.Fill(3, 15, 8, 16, kSteel);
        p.Fill(7, 3, 8, 16, kSteel);
        p.Fill(11, 3, 16, 4, kSteel);
        p.Fill(11, 15, 16, 16, kSteel);
        p.Fill(11, 3, 12, 16, kSteel);
        break;
    case 12:  // general data: a page with lines
        p.Page(3, 1, 16, 18);
        for (int y = 4; y <= 15; y += 3) p.Line(5, y, 14, y, kBlue);
        break;
    case 13:  // member data: a member with a data page corner
        p.Member(2, 15, 15, 4);
        p.Page(12, 11, 18, 18);
        p.Line(13, 13, 17, 13, kBlue);
        p.Line(13, 15, 17, 15, kBlue);
        break;
    case 14:  // data check: a page with a tick
        p.Page(3, 1, 16, 18);
        p.Line(5, 10, 8, 14, kGreen);
        p.Line(8, 14, 15, 4, kGreen);
        p.Line(6, 10, 9, 14, kGreen);
        break;
    case 15:  // joint data: a joint with its circle and a data page corner
        p.Ring(7, 8, 5, kBlue);
        p.Dot(7, 8, kInk, 1);
        p.Page(12, 11, 18, 18);
        p.Line(13, 13, 17, 13, kBlue);
        p.Line(13, 15, 17, 15, kBlue);
        break;
    case 16:  // search: a magnifier with a question mark
        p.Magnifier(7, 7);
        p.Line(5, 5, 7, 4, kRed);
        p.Line(7, 4, 9, 5, kRed);
        p.Line(9, 5, 7, 8, kRed);
        p.Dot(7, 10, kRed, 0);
        break;
    case 17:  // copy member: a member and its copy
        p.Member(2, 11, 10, 3, kGrey);
        p.Member(8, 17, 16, 9);
        p.Arrow(7, 9, 11, 13, kGreen);
        break;
    case 18:  // move member: a member with an arrow
        p.Member(2, 15, 10, 7);
        p.Arrow(11, 13, 18, 13);
        break;
    case 19:  // delete member: a member struck out
        p.Member(2, 15, 12, 5);
        p.Line(11, 11, 18, 18, kRed);
        p.Line(18, 11, 11, 18, kRed);
        p.Line(12, 11, 18, 17, kRed);
        break;
    case 20:  // select member: a member picked
        p.Member(3, 16, 16, 3, kRed);
        p.Line(2, 2, 6, 2);
        p.Line(2, 2, 2, 6);
        break;
    case 21:  // select joint: a joint picked
        p.Line(3, 16, 10, 10, kGrey);
        p.Line(10, 10, 17, 16, kGrey);
        p.Ring(10, 10, 3, kRed);
        p.Dot(10, 10, kRed, 1);
        break;
    case 23:  // member results: a table
        p.Page(2, 3, 17, 16);
        p.Fill(2, 3, 17, 5, kBlue);
        for (int y = 8; y <= 14; y += 3) p.Line(3, y, 16, y, kGrey);
        p.Line(8, 6, 8, 15, kGrey);
        break;
    case 24:  // displacement diagram: a beam and its deflected line
        p.Line(1, 6, 18, 6, kGrey);
        s.drawBezier({{1, 6}, {6, 16}, {13, 16}, {18, 6}}, kRed);
        p.Line(1, 4, 1, 8);
        p.Line(18, 4, 18, 8);
        break;
    case 25:  // moment diagram: a hatched parabola under a beam
        p.Line(1, 5, 18, 5);
        s.drawBezier({{1, 5}, {6, 17}, {13, 17}, {18, 5}}, kBlue);
        for (int x = 4; x <= 15; x += 3) p.Line(x, 6, x, x < 7 || x > 12 ? 10 : 13, kBlue);
        break;
    case 26:  // printer output: a printer
        p.Page(5, 1, 14, 7);
        p.Fill(2, 7, 17, 14, kGrey);
        p.Box(2, 7, 17, 14, kInk);
        p.Page(5, 12, 14, 18);
        p.Dot(15, 9, kGreen, 0);
        break;
    case 27:  // shift joints: a joint moved along an arrow, its old place and members grey
        p.Line(1, 18, 5, 13, kGrey);
        p.Line(5, 13, 9, 18, kGrey);
        p.Ring(5, 13, 2, kGrey);
        p.Arrow(7, 11, 12, 6, kGreen);
        p.Line(1, 18, 14, 4, kBlue);
        p.Line(14, 4, 9, 18, kBlue);
        p.Ring(14, 4, 2, kRed);
        p.Dot(14, 4, kRed, 1);
        break;
    case 28:  // print file viewer: a page with a magnifier
        p.Page(2, 1, 13, 17);
        for (int y = 4; y <= 13; y += 3) p.Line(4, y, 11, y, kBlue);
        p.Magnifier(11, 11);
        break;
    default: break;
    }
}

}  // namespace

platform::Picture CommandPicture(int index)
{
    auto picture = std::make_shared<platform::Surface>(kCommandPictureSize, kCommandPictureSize, kCommandPictureMask);
    picture->clear();
    Draw(index, *picture);
    return picture;
}

platform::Picture SampleProjectPicture()
{
    auto picture = std::make_shared<platform::Surface>(36, 36, 0xFFFFFF);
    picture->clear();
    Pen p(*picture);
    p.Page(3, 1, 32, 34);
    p.Fill(3, 1, 32, 6, kBlue);
    // A portal frame with a pitched roof.
    p.Line(8, 30, 8, 17, kSteel);
    p.Line(27, 30, 27, 17, kSteel);
    p.Line(8, 17, 17, 10, kSteel);
    p.Line(17, 10, 27, 17, kSteel);
    p.Line(8, 17, 27, 17, kSteel);
    p.Line(6, 30, 10, 30);
    p.Line(25, 30, 29, 30);
    return picture;
}

}  // namespace kiv3d
