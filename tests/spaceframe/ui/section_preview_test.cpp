// Section previews on the data-entry page: fit and orientation of the drawing,
// the pipe ring with its hole in the background colour, grouped profiles and
// the weight per metre.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/qt/application.h"
#include "platform/qt/colour.h"
#include "spaceframe/ui/section_preview.h"

using namespace kiv3d;

namespace {

const platform::Colour kGrey = platform::rgb(192, 192, 192);

class FakePage : public ProfilePreviewPage {
public:
    int kind = kProfilePage;
    std::map<int, std::string> boxes;
    int DataPageKind() const override { return kind; }
    std::string ValueBoxText(int index) const override
    {
        const auto it = boxes.find(index);
        return it == boxes.end() ? std::string() : it->second;
    }
    void SetValueBoxText(int index, const std::string& text) override { boxes[index] = text; }
};

struct Box {
    int left = 10000, top = 10000, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The bounding box of everything drawn (not background).
Box DrawnBox(const platform::Surface& s)
{
    Box b;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != kGrey) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

class SectionPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        s.PiConstant = 4 * std::atan(1.0);
        ProfileRecord pipe;
        pipe.Name = "CHS 100";
        pipe.Type = 4;
        pipe.H = 100;
        pipe.Tw = 10;
        pipe.Weight = 22.2f;
        ProfileRecord zeroPipe = pipe;
        zeroPipe.Name = "CHS 0";
        zeroPipe.H = 0;
        ProfileRecord plate;
        plate.Name = "PL 100X20";
        plate.Type = 5;
        plate.B = 100;
        plate.H = 20;
        plate.Weight = 15.7f;
        s.ProfileTable[1] = pipe;
        s.ProfileTable[2] = zeroPipe;
        s.ProfileTable[3] = plate;
        s.ProfileCount = 3;
        s.LibraryProfileCount = 3;
    }

    ProgramState s;
    FakePage page;
    platform::Surface picture{200, 300, kGrey};
};

}  // namespace

TEST_F(SectionPreviewTest, RectangleIsDrawnTwiceAsTallAsWideWithItsSteelWeight)
{
    const float weight = DrawProfilePreview(s, picture, page, "30x60");
    EXPECT_NEAR(weight, 300 * 600 * 0.00785, 1e-3);  // 1413 kg/m
    const Box b = DrawnBox(picture);
    // f = min(180/300, 280/600): 140 x 280 pixels from (10, 10).
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 10);
    EXPECT_NEAR(b.Height(), 2 * b.Width(), 2);
    EXPECT_EQ(picture.pixel(b.left + b.Width() / 2, b.top + b.Height() / 2), platform::paletteColour(9));
    EXPECT_EQ(picture.pixel(b.left, b.top + 5), platform::paletteColour(1));
    EXPECT_EQ(page.ValueBoxText(12), "1413.");  // the mask keeps its decimal point
}

// A decimal rectangle is drawn at the size typed, a comma as a point: 255 x 400 mm, whose outline weighs
// 255 · 400 · 0.00785 = 800.7 kg/m (the preview weighs every outline as steel).
TEST_F(SectionPreviewTest, DecimalRectangleIsDrawnAtTheSizeTyped)
{
    for (const char* name : {"25.5x40", "25,5x40", "25,5 x 40"}) {
        SCOPED_TRACE(name);
        picture.clear();
        const float weight = DrawProfilePreview(s, picture, page, name);
        EXPECT_NEAR(weight, 255 * 400 * 0.00785, 1e-3);
        const Box b = DrawnBox(picture);
        // f = min(180/255, 280/400) = 0.7: 178.5 x 280 pixels.
        EXPECT_NEAR(b.Width(), 0.7 * 255, 2);
        EXPECT_NEAR(b.Height(), 280, 2);
    }
}

TEST_F(SectionPreviewTest, MemberPageTurnsThePreviewByTheProfileAngle)
{
    page.kind = kMemberPage;
    page.boxes[7] = "90";
    DrawProfilePreview(s, picture, page, "30x60");
    const Box b = DrawnBox(picture);
    EXPECT_NEAR(b.Width(), 2 * b.Height(), 2);
    EXPECT_FALSE(page.boxes.count(12));  // only the profile page shows the weight in box 12
}

TEST_F(SectionPreviewTest, PipeIsARingWhoseHoleHasTheBackgroundColour)
{
    const float weight = DrawProfilePreview(s, picture, page, "CHS 100");
    EXPECT_NEAR(weight, std::atan(1.0) * (100 * 100 - 80 * 80) * 0.00785, 1e-3);
    // f = 180/100: centre (100, 100), outer radius 90, hole radius 72.
    EXPECT_EQ(picture.pixel(100, 100), kGrey);
    EXPECT_EQ(picture.pixel(100, 100 - 80), platform::paletteColour(9));
    EXPECT_EQ(picture.pixel(100, 250), kGrey);
}

TEST_F(SectionPreviewTest, PipeOfZeroDiameterDrawsNothing)
{
    const float weight = DrawProfilePreview(s, picture, page, "CHS 0");
    EXPECT_EQ(DrawnBox(picture).right, -1);
    EXPECT_FLOAT_EQ(weight, 22.2f);  // the profile's own weight stays
}

TEST_F(SectionPreviewTest, UnknownNameClearsThePictureAndGivesNoWeight)
{
    picture.fillRect({0, 0, 50, 50}, 0x000000);
    const float weight = DrawProfilePreview(s, picture, page, "?");
    EXPECT_EQ(DrawnBox(picture).right, -1);
    EXPECT_FLOAT_EQ(weight, 0);
}

TEST_F(SectionPreviewTest, TypedGroupDrawsEachPartInItsPlace)
{
    page.kind = kGroupProfilePage;
    // Two plates side by side, 200 mm apart.
    page.boxes[2] = "PL 100X20";
    page.boxes[3] = "0";
    page.boxes[4] = "0";
    page.boxes[5] = "0";
    page.boxes[6] = "PL 100X20";
    page.boxes[7] = "200";
    page.boxes[8] = "0";
    page.boxes[9] = "0";
    const float weight = DrawGroupProfilePreview(s, picture, page, 0);
    EXPECT_NEAR(weight, 31.4, 1e-4);
    EXPECT_EQ(page.ValueBoxText(18), "31.4");
    EXPECT_EQ(s.ProfileOutlineIndex[1], 3);
    EXPECT_EQ(s.ProfileOutlineIndex[2], 3);
    EXPECT_EQ(s.ProfileOutlineIndex[3], 0);
    // Extent 300 x 20 mm: f = 180/300; the gap between the plates stays grey.
    const Box b = DrawnBox(picture);
    EXPECT_EQ(b.left, 10);
    EXPECT_NEAR(b.Width(), 180, 2);
    EXPECT_EQ(picture.pixel(100, b.top + 5), kGrey);
}

TEST_F(SectionPreviewTest, GroupWithBlankPartsWeighsNothing)
{
    page.kind = kGroupProfilePage;
    const float weight = DrawGroupProfilePreview(s, picture, page, 0);
    EXPECT_FLOAT_EQ(weight, 0);
    EXPECT_EQ(DrawnBox(picture).right, -1);
}

TEST_F(SectionPreviewTest, StoredGroupOfOneThinPartDoesNotDivideByZero)
{
    // A single part with no depth: the fit uses the width alone.
    ProfileRecord flat;
    flat.Name = "FLAT";
    flat.Type = 5;
    flat.B = 100;
    flat.H = 0;
    s.ProfileTable[4] = flat;
    s.ProfileCount = 4;
    s.CurrentGroupProfile.PartName[1] = "FLAT";
    page.kind = kGroupProfilePage;
    DrawGroupProfilePreview(s, picture, page, 1);
    const Box b = DrawnBox(picture);
    EXPECT_EQ(b.left, 10);
    EXPECT_LE(b.right, 190);
}
