// The logo strip: fixed width, logo at the foot, white logo pixels taking the
// strip colour once, and its saved settings.
#include <gtest/gtest.h>

#include "control_test_form.h"
#include "controls/cad_logo.h"

using namespace controls;
using namespace controls_test;

namespace {

class CadLogoTest : public ControlTestForm {
protected:
    void SetUp() override
    {
        ControlTestForm::SetUp();
        logo = std::make_unique<CadLogo>(form.get(), "CadLogo1");
        logo->window().setGeometry(0, 0, 39, 300);
        sim::flush();
    }
    void TearDown() override
    {
        logo.reset();
        ControlTestForm::TearDown();
    }

    std::unique_ptr<CadLogo> logo;
};

}  // namespace

TEST_F(CadLogoTest, StripStaysNarrowAndKeepsItsLogoAtTheFoot)
{
    EXPECT_EQ(logo->Caption(), "CadLogo1");
    logo->window().setWidth(100);
    EXPECT_EQ(logo->window().width(), 39);
    EXPECT_EQ(logo->Picture1().top(), 300 - 141);
    logo->window().setHeight(400);
    EXPECT_EQ(logo->Picture1().top(), 400 - 141);
    EXPECT_EQ(logo->Picture1().width(), 39);
}

TEST_F(CadLogoTest, WhiteLogoTopTakesTheStripColourOnce)
{
    const platform::Colour face = platform::translateColour(platform::ButtonFaceRef);
    EXPECT_EQ(logo->Picture1().surface().pixel(5, 5), face);
    logo->SetBackColor(platform::rgb(200, 0, 0));
    EXPECT_EQ(logo->window().surface().pixel(5, 5), platform::rgb(200, 0, 0));
    // The logo pixels repainted before are no longer white and keep the old colour.
    EXPECT_EQ(logo->Picture1().surface().pixel(5, 5), face);
}

TEST_F(CadLogoTest, SavedSettings)
{
    platform::PropertyBag bag;
    logo->SetCaption("KIV^3D");
    logo->writeProperties(bag);
    EXPECT_EQ(bag.keys(), (std::vector<std::string>{"Caption"}));
    logo->SetBackColor(0x00FF00);
    logo->writeProperties(bag);
    CadLogo copy(form.get(), "Copy");
    copy.readProperties(bag);
    EXPECT_EQ(copy.Caption(), "KIV^3D");
    EXPECT_EQ(copy.BackColor(), 0x00FF00u);
}

// The caption's two parts run up the strip from just above the logo picture (141 pixels high): the first
// from 4 pixels above it, the second from 5. A part that a short strip cannot hold whole is left out, and a
// part that fits is drawn whole, with as many blue pixels as on a tall strip.
TEST_F(CadLogoTest, ACaptionPartIsDrawnWholeOrLeftOut)
{
    const std::string first = "KIV1", second = "DUZLEM CERCEVE";
    const int firstWidth = CadLogo::CaptionWidth(first), secondWidth = CadLogo::CaptionWidth(second);
    ASSERT_GT(firstWidth, 0);
    ASSERT_LT(firstWidth, secondWidth);
    logo->SetCaption(first + "^" + second);
    constexpr platform::Colour blue = 0xFF0000;
    // The blue pixels of each column: x 0..18 holds the first part, x 19..38 the second.
    const auto bluePixels = [&] {
        const platform::Surface& s = logo->window().surface();
        std::pair<int, int> count{0, 0};
        for (int y = 0; y < logo->Picture1().top(); ++y)
            for (int x = 0; x < CadLogo::kWidth; ++x)
                if (s.pixel(x, y) == blue) ++(x < 19 ? count.first : count.second);
        return count;
    };
    logo->window().setHeight(400);
    const std::pair<int, int> whole = bluePixels();
    ASSERT_GT(whole.first, 0);
    ASSERT_GT(whole.second, 0);
    const struct {
        int height;
        bool firstShown, secondShown;
    } cases[] = {
        {141 + 5 + secondWidth, true, true},
        {141 + 5 + secondWidth - 1, true, false},
        {141 + 4 + firstWidth, true, false},
        {141 + 4 + firstWidth - 1, false, false},
        {141, false, false},
    };
    for (const auto& c : cases) {
        logo->window().setHeight(c.height);
        const std::pair<int, int> shown = bluePixels();
        EXPECT_EQ(shown.first, c.firstShown ? whole.first : 0) << c.height;
        EXPECT_EQ(shown.second, c.secondShown ? whole.second : 0) << c.height;
    }
}
