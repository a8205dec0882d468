// The support and end-release pictures of the key panel: their sizes, that each code has a picture of its
// own, that the second end's pictures are the first end's mirrored, and that codes without a picture get
// none.
#include "spaceframe/ui/key_panel_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {
namespace {

std::vector<platform::Colour> pixelsOf(const platform::Surface& p)
{
    return p.readPixels(platform::Rect::fromSize(0, 0, p.width(), p.height()));
}

int inked(const platform::Surface& p)
{
    int n = 0;
    for (const platform::Colour c : pixelsOf(p)) n += c != kKeyPictureMask ? 1 : 0;
    return n;
}

class KeyPanelPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureApplication(); }
};

TEST_F(KeyPanelPicturesTest, EveryPictureHasItsSizeAndIsDrawnOnTheMask)
{
    const struct {
        const char* icon;
        int size;
    } cases[] = {{"MES1", 20}, {"MES2", 20}, {"MES3", 20}, {"MESL0", 30}, {"MESL1", 30}, {"MESL2", 30},
                 {"MESL3", 30}, {"MESR0", 30}, {"MESR1", 30}, {"MESR2", 30}, {"MESR3", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        const platform::Surface p = KeyPicture(c.icon);
        EXPECT_EQ(p.width(), c.size);
        EXPECT_EQ(p.height(), c.size);
        EXPECT_EQ(IsSmallKeyPicture(c.icon), c.size == 20);
        // Something is drawn, and the corners show the key's face.
        EXPECT_GT(inked(p), 20);
        EXPECT_EQ(p.pixel(0, 0), kKeyPictureMask);
        EXPECT_EQ(p.pixel(c.size - 1, 0), kKeyPictureMask);
    }
}

TEST_F(KeyPanelPicturesTest, EachCodeHasAPictureOfItsOwn)
{
    const std::vector<std::string> icons = {"MES1", "MES2", "MES3", "MESL0", "MESL1", "MESL2", "MESL3", "MESR0",
                                            "MESR1", "MESR2", "MESR3"};
    for (std::size_t a = 0; a < icons.size(); ++a)
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            const platform::Surface pa = KeyPicture(icons[a]), pb = KeyPicture(icons[b]);
            if (pa.width() != pb.width()) continue;
            EXPECT_NE(pixelsOf(pa), pixelsOf(pb)) << icons[a] << " and " << icons[b];
        }
}

TEST_F(KeyPanelPicturesTest, TheSecondEndIsTheFirstEndMirrored)
{
    for (int code = 0; code <= 3; ++code) {
        const platform::Surface first = KeyPicture("MESL" + std::to_string(code));
        const platform::Surface second = KeyPicture("MESR" + std::to_string(code));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) ASSERT_EQ(second.pixel(29 - x, y), first.pixel(x, y)) << code << ": " << x << "," << y;
        // The joint of the first end is at the left: more ink in the left third than in the right third.
        int left = 0, right = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 10; ++x) {
                left += first.pixel(x, y) != kKeyPictureMask ? 1 : 0;
                right += first.pixel(29 - x, y) != kKeyPictureMask ? 1 : 0;
            }
        EXPECT_GT(left, right) << code;
    }
}

TEST_F(KeyPanelPicturesTest, CodesWithoutAPictureGetNone)
{
    for (const char* icon : {"", "MES0", "MES4", "MESL4", "MESR-1", "MESX1", "INP", "mes1"}) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(KeyPicture(icon).width(), 0);
    }
    EXPECT_EQ(SupportPictureIcon(0), "");
    EXPECT_EQ(SupportPictureIcon(2), "MES2");
    EXPECT_EQ(SupportPictureIcon(4), "");
    EXPECT_EQ(SupportPictureIcon(-1), "");
    EXPECT_EQ(ReleasePictureIcon(false, 0), "MESL0");
    EXPECT_EQ(ReleasePictureIcon(true, 3), "MESR3");
    EXPECT_EQ(ReleasePictureIcon(true, 4), "");
    EXPECT_EQ(ReleasePictureIcon(false, -1), "");
}

// Typed codes are read as numbers and rounded (halves to even); a code without a picture gives none.
TEST_F(KeyPanelPicturesTest, RowsShowThePictureOfTheCodeTyped)
{
    const struct {
        int subject;
        const char* text;
        bool selectedMembers;
        const char* icon;
    } cases[] = {
        // The code the page would store: the whole text, a fraction or a number with more after it none.
        {kSupportKeys, "1", false, "MES1"},       {kSupportKeys, "2.4", false, ""},      {kSupportKeys, "2x", false, ""},
        {kSupportKeys, " 2 ", false, "MES2"},
        {kSupportKeys, "3", false, "MES3"},       {kSupportKeys, "0", false, ""},        {kSupportKeys, "4", false, ""},
        {kSupportKeys, "255", false, ""},         {kSupportKeys, "-1", false, ""},       {kSupportKeys, "", false, ""},
        {kSupportKeys, "1e300", false, ""},       {kFirstEndReleaseKeys, "0", false, "MESL0"},
        {kFirstEndReleaseKeys, "3", false, "MESL3"}, {kFirstEndReleaseKeys, "4", false, ""},
        {kFirstEndReleaseKeys, "", false, "MESL0"},  {kFirstEndReleaseKeys, "  ", true, "MESL-"},
        {kFirstEndReleaseKeys, "1", true, "MESL1"},  {kSecondEndReleaseKeys, "2,0", false, "MESR2"},
        {kSecondEndReleaseKeys, "", true, "MESR-"},  {kSecondEndReleaseKeys, "-3", false, ""},
        {kOrientationKeys, "90", false, ""},         {kNoKeys, "1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.subject << " \"" << c.text << "\"");
        EXPECT_EQ(RowPictureIcon(c.subject, c.text, c.selectedMembers), c.icon);
    }
    // The member end alone is a picture of its own.
    EXPECT_EQ(KeyPicture("MESL-").width(), 30);
    EXPECT_NE(pixelsOf(KeyPicture("MESL-")), pixelsOf(KeyPicture("MESL0")));
}

}  // namespace
}  // namespace kiv3d
