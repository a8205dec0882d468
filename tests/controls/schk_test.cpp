#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_test_form.h"
#include "controls/schk.h"
#include "platform/qt/property_bag.h"
#include "platform/qt/window_picture.h"
#include "controls/schk_look.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

using namespace controls;
using namespace controls_test;

namespace {

class SchkTest : public ControlTestForm {
protected:
    Schk& Place(const std::string& caption, int w = 133, int h = 19)
    {
        box = std::make_unique<Schk>(form.get());
        log.clear();
        box->setName("Schk1");
        box->initProperties();
        box->SetCaption(caption);
        box->window().setGeometry(10, 10, w, h);
        box->window().show();
        box->Click = [this] { log.push_back("Click"); };
        box->Changed = [this] { log.push_back("Changed"); };
        box->MouseUp = [this](platform::MouseEvent& e) { log.push_back("MouseUp " + std::to_string(e.button)); };
        sim::flush();
        return *box;
    }

    std::unique_ptr<Schk> box;
    std::vector<std::string> log;
};

TEST_F(SchkTest, ALeftClickAnywhereTogglesValueExactlyOnce)
{
    // On the box, in the gap between box and caption, on the caption, and in the margin under the caption.
    const std::vector<platform::Point> points = {{6, 9}, {14, 9}, {40, 9}, {100, 17}};
    for (const platform::Point& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        Schk& b = Place("GLXCTL.OCX");
        sim::click(b.window(), p);
        EXPECT_TRUE(b.Value());
        EXPECT_EQ(b.PictureIndex(), 3);  // ticked, under the mouse
        EXPECT_EQ(log, (std::vector<std::string>{"Click", "MouseUp 1"}));
        sim::click(b.window(), p);
        EXPECT_FALSE(b.Value());
        EXPECT_EQ(b.PictureIndex(), 1);
    }
}

TEST_F(SchkTest, ARightReleaseChangesAndRaisesNothing)
{
    Schk& b = Place("COMCTL32.OCX");
    sim::click(b.window(), {40, 9}, platform::MouseButton::Right);
    EXPECT_FALSE(b.Value());
    EXPECT_TRUE(log.empty());
}

TEST_F(SchkTest, ValueSetFromCodeRedrawsAndRaisesChanged)
{
    Schk& b = Place("MSCOMCTL.OCX");
    b.SetValue(true);
    EXPECT_EQ(b.PictureIndex(), 2);
    EXPECT_EQ(b.CaptionColour(), 0x80u);
    EXPECT_EQ(log, (std::vector<std::string>{"Changed"}));
}

TEST_F(SchkTest, HoverColoursAndPictureFollowTheMouse)
{
    Schk& b = Place("RICHTX32.OCX");
    sim::moveMouse(b.window(), {40, 9});
    EXPECT_EQ(b.PictureIndex(), 1);
    EXPECT_EQ(b.CaptionColour(), 0xFF8080u);
    b.SetValue(true);
    sim::moveMouseAway();
    // The timer notices the mouse has gone.
    EXPECT_TRUE(sim::waitUntil([&] { return b.PictureIndex() == 2; }));
    EXPECT_TRUE(sim::waitUntil([&] { return !b.LeaveTimer().enabled(); }));
}

// However the pointer leaves a box after clicking it, the box loses its hover look: after a double click, or
// a click followed by a move onto the next box (as in the registration window, boxes 2 pixels apart).
TEST_F(SchkTest, TheHoverLookEndsWhenThePointerLeavesAfterAClick)
{
    struct Case {
        const char* name;
        platform::Point at;
        bool doubleClick;
        bool ontoTheNextBox;
    };
    const Case cases[] = {
        {"click, then away", {40, 9}, false, false},
        {"click, then onto the next box", {40, 9}, false, true},
        {"double click, then away", {40, 9}, true, false},
        {"double click, then onto the next box", {40, 9}, true, true},
        {"click on the left edge, then away", {0, 9}, false, false},
        {"double click on the top row, then onto the next box", {40, 0}, true, true},
        {"click on the top left pixel, then onto the next box", {0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Schk& first = Place("GLXCTL.OCX");
        Schk next(form.get());
        next.SetCaption("MSCOMCTL.OCX");
        next.window().setGeometry(10, 31, 133, 19);
        next.window().show();
        sim::flush();

        if (c.doubleClick)
            sim::doubleClick(first.window(), c.at);
        else
            sim::click(first.window(), c.at);
        const bool ticked = first.Value();
        EXPECT_EQ(first.PictureIndex(), ticked ? 3 : 1) << "under the mouse after the click";
        if (c.ontoTheNextBox)
            sim::moveMouse(next.window(), {40, 9});
        else
            sim::moveMouseAway();
        EXPECT_TRUE(sim::waitUntil([&] { return first.PictureIndex() == (ticked ? 2 : 0); }, 1000))
            << "picture " << first.PictureIndex();
        EXPECT_EQ(first.CaptionColour(), ticked ? first.OnColor() : first.ForeColor());
        if (c.ontoTheNextBox) {
            EXPECT_EQ(next.PictureIndex(), 1);
        }
        sim::moveMouseAway();
    }
}

TEST_F(SchkTest, ADisabledBoxShowsAGreyCaptionAndIgnoresTheMouse)
{
    Schk& b = Place("WHMOUSE.OCX");
    b.SetEnabled(false);
    log.clear();
    sim::click(b.window(), {40, 9});
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.CaptionColour(), 0x808080u);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchkTest, LayoutRaisesSmallFontsAndPutsATallCaptionAtTheTop)
{
    Schk& b = Place("short");
    platform::Font small = b.Font();
    small.size = 6;
    b.SetFont(small);
    EXPECT_EQ(b.Font().size, 8);
    EXPECT_GT(b.CaptionRect().top, 0);  // one line, centred

    b.SetCaption("a caption long enough to wrap onto several lines in a narrow box");
    EXPECT_EQ(b.CaptionRect().top, 0);
    EXPECT_EQ(b.CaptionRect().height(), b.window().height());
    EXPECT_EQ(b.CaptionRect().left, 16);
}

TEST_F(SchkTest, SettingsStoreSkipsDefaultsAndReadBack)
{
    Schk& b = Place("MSSTDFMT.DLL");
    b.SetOnColor(0x00FF00);
    b.SetValue(true);
    platform::PropertyBag bag;
    b.writeProperties(bag);
    EXPECT_FALSE(bag.contains("ForeColor"));
    EXPECT_TRUE(bag.contains("Enabled"));
    EXPECT_TRUE(bag.contains("Font"));

    Schk copy(form.get());
    copy.readProperties(bag);
    EXPECT_EQ(copy.Caption(), "MSSTDFMT.DLL");
    EXPECT_TRUE(copy.Value());
    EXPECT_EQ(copy.OnColor(), 0x00FF00u);
    EXPECT_TRUE(copy.Enabled());
}

TEST_F(SchkTest, GalleryOfTheFourPicturesAndTheDisabledLook)
{
    gallery::Sheet sheet(3);
    Schk& b = Place("COMDLG32.OCX");
    // Each look on the sheet, its caption in the look's colour inside the caption's box.
    const auto shot = [&](const std::string& look, platform::Colour captionColour) {
        const platform::Surface picture = platform::windowPicture(b.window());
        picture_checks::expectNotBlank(picture, "schk " + look, 2, 10);
        picture_checks::expectCaptionIn(picture, b.CaptionRect(), platform::translateColour(captionColour), look);
        sheet.add(picture, look);
    };
    shot("unticked", b.ForeColor());
    sim::moveMouse(b.window(), {40, 9});
    ASSERT_TRUE(sim::waitUntil([&] { return b.PictureIndex() == 1; }));
    sim::flush();
    shot("unticked, mouse over", b.OverColor());
    b.SetValue(true);
    shot("ticked, mouse over", b.OnColor());
    sim::moveMouseAway();
    ASSERT_TRUE(sim::waitUntil([&] { return b.PictureIndex() == 2; }));
    shot("ticked", b.OnColor());
    b.SetEnabled(false);
    shot("disabled", kSchkDisabledColour);
    sheet.save("schk");
}

}  // namespace
