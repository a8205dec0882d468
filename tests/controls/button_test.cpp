#include "controls/button.h"
#include "controls/button_bar_pictures.h"
#include "controls/shift_color.h"

#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using controls::Button;
using controls::ButtonVariant;
namespace sim = platform::testing;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        sim::moveMouseAway();
        form = std::make_unique<Form>();
        form->setFrameless(true);
        form->setGeometry(50, 50, 300, 200);
        form->setBackColor(0x808080);
    }
    void TearDown() override
    {
        sim::moveMouseAway();
        buttons.clear();
        form.reset();
    }

    // A newly placed button at (10, 10) of size w × h, shown.
    Button& place(int w = 80, int h = 24, ButtonVariant variant = ButtonVariant::Current, const char* name = "Button1")
    {
        auto b = std::make_unique<Button>(form.get(), variant);
        b->setName(name);
        b->initProperties();
        b->window().setGeometry(10 + 100 * static_cast<int>(buttons.size() % 2), 10 + 40 * static_cast<int>(buttons.size() / 2), w, h);
        buttons.push_back(std::move(b));
        form->show();
        sim::flush();
        return *buttons.back();
    }

    Colour px(Button& b, int x, int y) { return b.window().surface().pixel(x, y); }

    void recordEvents(Button& b)
    {
        b.onMouseDown = [&](MouseEvent& m) { log.push_back("MouseDown " + std::to_string(m.button)); };
        b.onMouseUp = [&](MouseEvent& m) {
            log.push_back("MouseUp " + std::to_string(m.button) + (b.value() ? " on" : " off"));
        };
        b.onClick = [&] { log.push_back(std::string("Click") + (b.value() ? " on" : " off")); };
    }

    std::unique_ptr<Form> form;
    std::vector<std::unique_ptr<Button>> buttons;
    std::vector<std::string> log;
};

} // namespace

// ---- colour routines -------------------------------------------------------------

TEST(ButtonColoursTest, ShiftColorMovesChannelsAndLimitsThem)
{
    // red 0x10, green 0x80, blue 0xC0
    EXPECT_EQ(controls::shiftColor(0xC08010, 20, false), 0xD49424u);
    EXPECT_EQ(controls::shiftColor(0xC08010, -20, false), 0xAC6C00u);   // red raised to 0
    EXPECT_EQ(controls::shiftColor(0x608010, 20, true), 0x6A9424u);     // blue 96 + 96 × 20 / 192 = 106
    EXPECT_EQ(controls::shiftColor(0x600000, 40, true), 0x742828u);     // blue 96 + 96*40/192 = 116
    EXPECT_EQ(controls::shiftColor(0x600000, -40, true), 0x4C0000u);    // blue 96 - 20 = 76
    EXPECT_EQ(controls::shiftColor(0xFFF0F0, 40, false), 0xFFFFFFu);
    EXPECT_EQ(controls::shiftColor(0x123456, 0, true), 0x123456u);
}

TEST(ButtonColoursTest, BlendToWhite)
{
    // 176 + c * 79 / 255: blue 255 -> 255, green 153 -> 223, red 51 -> 191
    EXPECT_EQ(controls::blendToWhite(rgb(51, 153, 255), 176), rgb(191, 223, 255));
    EXPECT_EQ(controls::blendToWhite(0x000000, 128), rgb(128, 128, 128));
}

TEST(ButtonBarPicturesTest, ProfilesGiveTheStripColours)
{
    const Surface& x1 = controls::horizontalBarPicture(1);
    EXPECT_EQ(x1.width(), 19);
    EXPECT_EQ(x1.height(), 25);
    EXPECT_EQ(x1.pixel(0, 0), 0xE0E0E0u);
    EXPECT_EQ(x1.pixel(18, 3), 0xC8C8C8u);
    EXPECT_EQ(x1.pixel(5, 22), 0xC8C8C8u);
    EXPECT_EQ(x1.pixel(5, 23), 0xCECECEu);
    EXPECT_EQ(x1.pixel(5, 24), 0xD2D2D2u);
    const Surface& y0 = controls::verticalBarPicture(0);
    EXPECT_EQ(y0.width(), 24);
    EXPECT_EQ(y0.height(), 8);
    EXPECT_EQ(y0.pixel(0, 7), 0xFEECDDu);
    EXPECT_EQ(y0.pixel(23, 0), 0xE2A981u);
    const Surface& y4 = controls::verticalBarPicture(4);
    EXPECT_EQ(y4.width(), 26);
    EXPECT_EQ(y4.pixel(6, 0), 0xE2DDCBu);
    EXPECT_EQ(y4.pixel(7, 0), 0xE1DBC8u);
    const Surface& top = controls::topBarPicture();
    EXPECT_EQ(top.width(), 12);
    EXPECT_EQ(top.height(), 25);
    EXPECT_EQ(top.pixel(0, 5), 0xF6E9E7u);
    EXPECT_EQ(top.pixel(0, 24), 0xD4BBB7u);
}

// ---- properties and saved settings ------------------------------------------------

TEST_F(ButtonTest, AccessKeyRules)
{
    struct Case {
        const char* caption;
        const char* key;
    };
    const Case cases[] = {
        {"&Open", "o"},      {"&A", "a"},         {"a&&b", ""},       {"&&&D", "d"},     {"&&&&x", ""},
        {"Save&", ""},       {"&", ""},           {"x&&y&Z", "z"},    {"&&", ""},        {"&Çıkış", "ç"},
    };
    Button& b = place();
    for (const Case& c : cases) {
        b.setCaption(c.caption);
        EXPECT_EQ(b.accessKey(), c.key) << c.caption;
    }
}

TEST_F(ButtonTest, AccessKeyRaisesClick)
{
    Button& b = place();
    b.setCaption("&Print");
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    sim::typeAccessKey(b.window(), 'p');
    EXPECT_EQ(clicks, 1);
    b.setEnabled(false);
    sim::typeAccessKey(b.window(), 'p');
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NewAndLoadedButtonsStartWithTheirOwnStyles)
{
    Button& fresh = place();
    EXPECT_EQ(fresh.style(), 3);
    EXPECT_EQ(fresh.caption(), "Button1");
    EXPECT_TRUE(fresh.enabled());
    EXPECT_EQ(fresh.backColor(), systemColour(SystemColour::ButtonFace));
    EXPECT_EQ(fresh.backOver(), fresh.backColor());
    EXPECT_EQ(fresh.maskColor(), 0xC0C0C0u);
    EXPECT_EQ(fresh.barType(), 0);

    Button loaded(form.get());
    loaded.readProperties(PropertyBag{});
    EXPECT_EQ(loaded.style(), 2);
    EXPECT_EQ(loaded.barType(), 1);
    EXPECT_EQ(loaded.backColor(), ButtonFaceRef);
    EXPECT_TRUE(loaded.useMaskColor());

    Button older(form.get(), ButtonVariant::Older);
    older.initProperties();
    EXPECT_EQ(older.buttonType(), 1);
}

TEST_F(ButtonTest, SavedSettingsAreWrittenInOrderAndReadBack)
{
    Button& b = place();
    b.setCaption("&Save");
    b.setStyle(7);
    b.setCheckBoxBehaviour(true);
    b.setValue(true);
    b.setSpecialEffect(2);
    PropertyBag bag;
    b.writeProperties(bag);
    const std::vector<std::string> keys = {"BTYPE", "TX",   "ENAB",   "FONT",  "COLTYPE", "BCOL",  "BCOLO", "FCOL",
                                           "FCOLO", "MCOL", "MPTR",   "MICON", "PICN",    "PICH",  "UMCOL", "PICPOS",
                                           "NGREY", "FX",   "HAND",   "CHECK", "VALUE",   "BarType"};
    EXPECT_EQ(bag.keys(), keys);

    Button copy(form.get());
    copy.readProperties(bag);
    EXPECT_EQ(copy.style(), 7);
    EXPECT_EQ(copy.caption(), "&Save");
    EXPECT_EQ(copy.accessKey(), "s");
    EXPECT_TRUE(copy.checkBoxBehaviour());
    EXPECT_TRUE(copy.value());
    EXPECT_EQ(copy.specialEffect(), 2);
    EXPECT_EQ(copy.backColor(), b.backColor());

    Button older(form.get(), ButtonVariant::Older);
    older.initProperties();
    PropertyBag olderBag;
    older.writeProperties(olderBag);
    EXPECT_FALSE(olderBag.contains("BarType"));
    EXPECT_EQ(olderBag.keys().size(), keys.size() - 1);
}

TEST_F(ButtonTest, HandSettingDecidesThePointerWhenLoaded)
{
    PropertyBag bag;
    bag.write("MPTR", std::int64_t{2});
    bag.write("HAND", true);
    Button hand(form.get());
    hand.readProperties(bag);
    EXPECT_EQ(hand.mousePointer(), 99);
    ASSERT_TRUE(hand.mouseIcon());
    EXPECT_EQ(hand.mouseIcon()->width(), 32);

    bag.write("HAND", false);
    Button arrow(form.get());
    arrow.readProperties(bag);
    EXPECT_EQ(arrow.mousePointer(), 1);
    EXPECT_FALSE(arrow.mouseIcon());
}

TEST_F(ButtonTest, BackColorAlsoSetsBackOverOnlyInDesignMode)
{
    Button& b = place();
    b.setBackOver(0x00FF00);
    b.setBackColor(0x0000FF);
    EXPECT_EQ(b.backOver(), 0x00FF00u);
    b.ambient().userMode = false;
    b.setBackColor(0xFF0000);
    EXPECT_EQ(b.backOver(), 0xFF0000u);
    b.setForeColor(0x123456);
    EXPECT_EQ(b.foreOver(), 0x123456u);
}

TEST_F(ButtonTest, BarStylesSetTheirColourPairs)
{
    struct Case {
        int style;
        int barType;
        Colour back, over;
    };
    const Case cases[] = {
        {10, 4, 0xFFCAA2, 0xFFE0D0}, {11, 4, 0xFFCAA2, 0xFFE0D0}, {10, 1, 0xFFC0C0, 0xC0E0FF},
        {11, 0, 0xFFC0C0, 0xC0E0FF}, {12, 4, 0xFFC0C0, 0xFFE0D0},
    };
    for (const Case& c : cases) {
        Button& b = place();
        b.setColorScheme(1);
        b.setBackColor(0x010101);
        b.setBarType(static_cast<std::uint8_t>(c.barType));
        b.setStyle(c.style);
        EXPECT_EQ(b.backColor(), c.back) << c.style;
        EXPECT_EQ(b.backOver(), c.over) << c.style;
        EXPECT_EQ(b.colorScheme(), 2);
    }
    Button& plain = place();
    plain.setBackColor(0x010101);
    plain.setStyle(4);
    EXPECT_EQ(plain.backColor(), 0x010101u);

    Button& older = place(80, 24, ButtonVariant::Older);
    older.setBackColor(0x010101);
    older.setButtonType(12);
    EXPECT_EQ(older.backColor(), 0x010101u);
}

TEST_F(ButtonTest, PropertyWritesReportTheirKeys)
{
    Button& b = place();
    std::vector<std::string> reported;
    b.onPropertyChanged = [&](const std::string& k) { reported.push_back(k); };
    b.setStyle(4);
    b.setCaption("x");
    b.setBackColor(1);
    b.setBarType(2);     // no report
    b.setFontBold(true); // no report
    b.setValue(true);
    EXPECT_EQ(reported, (std::vector<std::string>{"BTYPE", "TX", "BCOL", "VALUE"}));
}

TEST_F(ButtonTest, PropertiesByNameForTheButtonFrame)
{
    Button& b = place();
    EXPECT_TRUE(setProperty(b.window(), "Style", std::int64_t{10}));
    EXPECT_EQ(b.style(), 10);
    EXPECT_TRUE(setProperty(b.window(), "BarType", std::int64_t{4}));
    EXPECT_EQ(std::get<std::int64_t>(*getProperty(b.window(), "BackColor")), 0xFFC0C0);
    EXPECT_TRUE(setProperty(b.window(), "Left", std::int64_t{450}));
    EXPECT_EQ(b.window().left(), 30);

    Button& older = place(80, 24, ButtonVariant::Older);
    EXPECT_FALSE(getProperty(older.window(), "Style").has_value());
    EXPECT_FALSE(setProperty(older.window(), "BarType", std::int64_t{1}));
    EXPECT_TRUE(setProperty(older.window(), "ButtonType", std::int64_t{5}));
    EXPECT_EQ(older.buttonType(), 5);
}

// ---- mouse, keyboard and hover ---------------------------------------------------

TEST_F(ButtonTest, LeftClickRaisesEventsInOrderAndDrawsPressedThenNormal)
{
    Button& b = place();
    recordEvents(b);
    sim::pressMouse(b.window(), MouseButton::Left, {10, 10});
    EXPECT_EQ(b.lastState(), 2);
    sim::releaseMouse(b.window(), MouseButton::Left, {10, 10});
    EXPECT_EQ(b.lastState(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1 off", "Click off"}));
}

TEST_F(ButtonTest, RightButtonNeverPressesOrClicks)
{
    Button& b = place();
    recordEvents(b);
    sim::moveMouse(b.window(), {10, 10});
    const auto drawings = b.drawingCount();
    sim::click(b.window(), {10, 10}, MouseButton::Right);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 2", "MouseUp 2 off"}));
    EXPECT_EQ(b.lastState(), 0);
    EXPECT_EQ(b.drawingCount(), drawings);
}

TEST_F(ButtonTest, ToggleButtonFlipsOnReleaseBeforeMouseUpAndClick)
{
    Button& b = place();
    b.setCheckBoxBehaviour(true);
    recordEvents(b);
    sim::click(b.window(), {10, 10});
    EXPECT_TRUE(b.value());
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1 on", "Click on"}));
    sim::moveMouseAway();
    EXPECT_TRUE(sim::waitUntil([&] { return !b.hovering(); }));
    EXPECT_EQ(b.lastState(), 2); // drawn pressed while not hovered
    sim::click(b.window(), {10, 10});
    EXPECT_FALSE(b.value());
}

TEST_F(ButtonTest, ReleaseOutsideAToggleButtonChangesNothing)
{
    // The release reaches the button (the mouse is captured) but completes no click:
    // Value keeps its state, so the host never misses a change.
    for (ButtonVariant variant : {ButtonVariant::Current, ButtonVariant::Older}) {
        Button& b = place(80, 24, variant);
        b.setCheckBoxBehaviour(true);
        log.clear();
        recordEvents(b);
        sim::pressMouse(b.window(), MouseButton::Left, {10, 10});
        sim::releaseMouse(*form, MouseButton::Left, {290, 190});
        EXPECT_FALSE(b.value());
        EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1 off"}));
        EXPECT_EQ(b.lastState(), 0);
    }
}

TEST_F(ButtonTest, DoubleClickOnAToggleButtonFlipsOnceWithItsClick)
{
    Button& b = place();
    b.setCheckBoxBehaviour(true);
    recordEvents(b);
    sim::doubleClick(b.window(), {10, 10});
    EXPECT_TRUE(b.value());
    // The double click gives the host a second MouseDown, and no second Click.
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1 on", "Click on", "MouseDown 1",
                                             "MouseUp 1 on"}));
    EXPECT_FALSE(b.window().hasCapture());
}

TEST_F(ButtonTest, OlderButtonTogglesInTheClick)
{
    Button& b = place(80, 24, ButtonVariant::Older);
    b.setCheckBoxBehaviour(true);
    recordEvents(b);
    sim::click(b.window(), {10, 10});
    EXPECT_TRUE(b.value());
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1 off", "Click on"}));
}

TEST_F(ButtonTest, ValueWrittenByTheHostRedrawsOnlyAToggleButton)
{
    Button& b = place();
    const auto before = b.drawingCount();
    b.setValue(true);
    EXPECT_EQ(b.drawingCount(), before);
    EXPECT_EQ(b.lastState(), 0);
    b.setCheckBoxBehaviour(true);
    EXPECT_EQ(b.lastState(), 2);
    b.setValue(false);
    EXPECT_EQ(b.lastState(), 0);
}

TEST_F(ButtonTest, HoverStartsOnAMoveAndEndsThroughThePoll)
{
    Button& b = place();
    EXPECT_FALSE(b.hovering());
    sim::moveMouse(b.window(), {5, 5});
    EXPECT_TRUE(b.hovering());
    EXPECT_TRUE(b.hoverPollRunning());
    const auto drawings = b.drawingCount();

    sim::moveMouse(b.window(), {6, 7}); // further moves cost no drawing
    sim::wait(30);                      // nor does the poll while the pointer stays
    EXPECT_EQ(b.drawingCount(), drawings);
    EXPECT_TRUE(b.hovering());

    sim::moveMouse(*form, {250, 150});
    EXPECT_TRUE(sim::waitUntil([&] { return !b.hovering(); }));
    EXPECT_FALSE(b.hoverPollRunning());
    EXPECT_EQ(b.drawingCount(), drawings + 1);
}

TEST_F(ButtonTest, AWindowCoveringTheButtonEndsTheHover)
{
    Button& b = place();
    sim::moveMouse(b.window(), {5, 5});
    ASSERT_TRUE(b.hovering());
    Window cover(form.get());
    cover.setGeometry(0, 0, 300, 200);
    cover.bringToFront();
    EXPECT_TRUE(sim::waitUntil([&] { return !b.hovering(); }));
}

TEST_F(ButtonTest, UnforcedRedrawsThatChangeNothingDrawNothing)
{
    Button& b = place();
    const auto before = b.drawingCount();
    b.redraw(0, false);
    b.redraw(0, false);
    EXPECT_EQ(b.drawingCount(), before);
    b.redraw(2, false);
    EXPECT_EQ(b.drawingCount(), before + 1);
    b.redraw(0, true);
    EXPECT_EQ(b.drawingCount(), before + 2);
}

TEST_F(ButtonTest, DisableRefreshHoldsDrawingUntilRefresh)
{
    Button& b = place();
    b.disableRefresh();
    const auto before = b.drawingCount();
    b.setCaption("One");
    b.setStyle(4);
    b.setBackColor(0x00FF00);
    EXPECT_EQ(b.drawingCount(), before);
    b.refresh();
    EXPECT_EQ(b.drawingCount(), before + 1);
}

TEST_F(ButtonTest, SpaceDrawsPressedAndArrowsMoveTheFocus)
{
    Button& first = place();
    Button& second = place();
    std::vector<std::int16_t> keys;
    first.onKeyDown = [&](KeyEvent& k) { keys.push_back(k.keyCode); };
    form->activate();
    first.window().setFocus();
    sim::flush();
    ASSERT_TRUE(first.window().hasFocus());
    sim::pressKey(first.window(), KeyCode::Space);
    EXPECT_EQ(first.lastState(), 2);
    sim::pressKey(first.window(), KeyCode::Right);
    sim::flush();
    EXPECT_TRUE(second.window().hasFocus());
    EXPECT_EQ(keys, (std::vector<std::int16_t>{KeyCode::Space, KeyCode::Right}));
    sim::pressKey(second.window(), KeyCode::Up);
    sim::flush();
    EXPECT_TRUE(first.window().hasFocus());
}

TEST_F(ButtonTest, StyleTwoWindowShapeCutsThreePixelsAtEachCorner)
{
    Button& b = place(80, 24);
    b.setStyle(2);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {2, 0, true},  {1, 1, true},
                          {79, 0, false}, {78, 0, false}, {79, 1, false}, {0, 23, false}, {0, 22, false},
                          {79, 23, false}, {78, 23, false}, {79, 22, false}, {40, 12, true}};
    for (const Case& c : cases) {
        sim::moveMouse(b.window(), {c.x, c.y});
        EXPECT_EQ(b.window().isUnderCursor(), c.inside) << c.x << "," << c.y;
    }
    b.setStyle(3);
    sim::moveMouse(b.window(), {0, 0});
    EXPECT_TRUE(b.window().isUnderCursor());
}

// ---- drawing ---------------------------------------------------------------------

TEST_F(ButtonTest, StyleOneBevelColours)
{
    Button& b = place(60, 20);
    b.setCaption("");
    b.setColorScheme(3);
    b.setStyle(1);
    EXPECT_EQ(px(b, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(px(b, 0, 10), 0xFFFFFFu);
    EXPECT_EQ(px(b, 59, 0), 0x000000u);
    EXPECT_EQ(px(b, 0, 19), 0x000000u);
    EXPECT_EQ(px(b, 59, 19), 0x000000u);
    EXPECT_EQ(px(b, 1, 1), 0xDFDFDFu);
    EXPECT_EQ(px(b, 58, 1), 0x808080u);
    EXPECT_EQ(px(b, 1, 18), 0x808080u);
    EXPECT_EQ(px(b, 30, 10), 0xC0C0C0u);
    b.redraw(2, true); // pressed: the sunken bevel
    EXPECT_EQ(px(b, 0, 0), 0x000000u);
    EXPECT_EQ(px(b, 59, 19), 0xFFFFFFu);
    EXPECT_EQ(px(b, 1, 1), 0x808080u);
}

TEST_F(ButtonTest, StyleTwoGradientRows)
{
    // Scheme 2 on grey 0x808080: the light face is (176, 176, 160) (blue proportional:
    // 128 + 128 × 48 / 192). Row i of the gradient is shifted by −round(25 i / 24).
    Button& b = place(60, 24);
    b.setStyle(2); // the light face follows the style at the next colour computation
    b.setCaption("");
    b.setColorScheme(2);
    b.setBackColor(0x808080);
    EXPECT_EQ(b.lightFaceColor(), rgb(176, 176, 160));
    EXPECT_EQ(px(b, 4, 0), 0x733C00u);           // row 0 shows the frame
    EXPECT_EQ(px(b, 4, 5), rgb(171, 171, 156));  // shift −5: blue 160 − 800/192
    EXPECT_EQ(px(b, 4, 12), rgb(164, 164, 150)); // shift −12: blue 160 − 10
    EXPECT_EQ(px(b, 1, 1), 0x7B4D10u);
    EXPECT_EQ(px(b, 58, 22), 0x7B4D10u);
}

TEST_F(ButtonTest, HoveredToggleWithOwnColoursShowsBackOver)
{
    Button& b = place(60, 24);
    b.setCaption("");
    b.setStyle(4);
    b.setColorScheme(2);
    b.setBackColor(0x0000FF);
    b.setBackOver(0x00FF00);
    b.setCheckBoxBehaviour(true);
    b.setValue(true);
    sim::moveMouse(b.window(), {30, 12});
    EXPECT_EQ(px(b, 30, 12), 0x00FF00u);
    sim::moveMouseAway();
    EXPECT_TRUE(sim::waitUntil([&] { return !b.hovering(); }));
    EXPECT_EQ(px(b, 30, 12), 0x00FF00u); // Value still on
    b.setValue(false);
    EXPECT_EQ(px(b, 30, 12), 0x0000FFu);
}

TEST_F(ButtonTest, BarStylesShowTheirPictureOnlyWhenNotHovered)
{
    Button& b = place(60, 25);
    b.setCaption("");
    b.setBarType(1);
    b.setStyle(10);
    EXPECT_EQ(px(b, 30, 0), 0xE0E0E0u);
    EXPECT_EQ(px(b, 30, 1), 0xDADADAu);
    EXPECT_EQ(px(b, 30, 12), 0xC8C8C8u);
    EXPECT_EQ(px(b, 30, 24), 0xD2D2D2u);

    sim::moveMouse(b.window(), {30, 12});
    // Hovered: the BackOver face (0xC0E0FF) in a frame of Shift(face, −64).
    EXPECT_EQ(px(b, 30, 12), 0xC0E0FFu);
    EXPECT_EQ(px(b, 0, 0), 0x80A0BFu);
    EXPECT_EQ(px(b, 59, 24), 0x80A0BFu);

    b.setStyle(11);
    sim::moveMouseAway();
    EXPECT_TRUE(sim::waitUntil([&] { return !b.hovering(); }));
    EXPECT_EQ(px(b, 0, 12), 0xEBE7E8u); // vertical bar picture 1, column 0
}

namespace {

// A 4 × 2 picture: column 0 is the mask colour, 1 white, 2 dark red, 3 pure red.
Picture testPicture()
{
    auto p = std::make_shared<Surface>(4, 2, 0);
    for (int y = 0; y < 2; ++y) {
        p->setPixel(0, y, 0xC0C0C0);
        p->setPixel(1, y, 0xFFFFFF);
        p->setPixel(2, y, 0x000080);
        p->setPixel(3, y, 0x0000FF);
    }
    return p;
}

} // namespace

TEST_F(ButtonTest, MaskColourPixelsAreTransparentOnlyWithUseMaskColor)
{
    Button& b = place(40, 20);
    b.setCaption("");
    b.setColorScheme(2);
    b.setBackColor(0x00FF00);
    b.setStyle(5);
    b.setPicture(testPicture());
    const Point at = b.picturePlace();
    EXPECT_EQ(at, (Point{18, 9}));
    EXPECT_EQ(px(b, at.x, at.y), 0x00FF00u);
    EXPECT_EQ(px(b, at.x + 3, at.y + 1), 0x0000FFu);
    b.setUseMaskColor(false);
    EXPECT_EQ(px(b, at.x, at.y), 0xC0C0C0u);
}

TEST_F(ButtonTest, DisabledPicturesShowDarkPixelsOrGrey)
{
    // Style 1: the dark pixels only (sum at most 384), in shadow, with a highlight copy
    // one pixel lower right.
    Button& b = place(40, 20);
    b.setCaption("");
    b.setColorScheme(3);
    b.setStyle(1);
    b.setPicture(testPicture());
    b.setEnabled(false);
    const Point at = b.picturePlace();
    EXPECT_EQ(px(b, at.x + 1, at.y), 0xC0C0C0u);     // white: unchanged face
    EXPECT_EQ(px(b, at.x + 2, at.y), 0x808080u);     // dark red: shadow
    EXPECT_EQ(px(b, at.x + 3, at.y + 2), 0xFFFFFFu); // highlight copy below right of column 2

    // Style 9 (and 10 to 12): grey in place; 0.3 × 255 = 76.5 rounds to 76.
    Button& grey = place(40, 20);
    grey.setCaption("");
    grey.setStyle(9);
    grey.setPicture(testPicture());
    grey.setEnabled(false);
    const Point g = grey.picturePlace();
    EXPECT_EQ(px(grey, g.x + 3, g.y), rgb(76, 76, 76));
    EXPECT_EQ(px(grey, g.x + 2, g.y), rgb(38, 38, 38)); // 0.3 × 128 = 38.4

    // Style 3: grey one pixel lower right.
    Button& three = place(40, 20);
    three.setCaption("");
    three.setStyle(3);
    three.setPicture(testPicture());
    three.setEnabled(false);
    const Point t = three.picturePlace();
    EXPECT_EQ(px(three, t.x + 4, t.y + 1), rgb(76, 76, 76));
}

TEST_F(ButtonTest, SpecialEffectThreeDrawsOnlyTheDarkerCopy)
{
    Button& b = place(80, 24);
    b.setColorScheme(3);
    b.setStyle(5);
    b.setCaption("WWW");
    auto count = [&](Colour c) {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                n += px(b, x, y) == c;
        return n;
    };
    const Colour darker = controls::shiftColor(0xC0C0C0, -40, false);
    const Colour lighter = controls::shiftColor(0xC0C0C0, 40, false);
    b.setSpecialEffect(3);
    EXPECT_GT(count(darker), 0);
    EXPECT_EQ(count(lighter), 0);
    b.setSpecialEffect(1);
    EXPECT_GT(count(darker), 0);
    EXPECT_GT(count(lighter), 0);
}

TEST_F(ButtonTest, CaptionLayoutCentresTheTextAndPlacesThePicture)
{
    Button& b = place(100, 30);
    b.setCaption("Ok");
    const Rect c = b.captionRect();
    const Surface& s = b.window().surface();
    const int textW = c.width();
    EXPECT_EQ(c.left, 1 + (100 - (1 + textW)) / 2);
    EXPECT_EQ(b.etchRect(), c.moved(1, 1));
    EXPECT_EQ(b.textRect(), b.etchRect());
    EXPECT_EQ(c.height(), s.textHeight());

    b.setPicture(testPicture());   // position 0: left of the caption
    EXPECT_EQ(b.picturePlace().x, b.captionRect().left - 4 - 4);
    EXPECT_EQ(b.picturePlace().y, (30 - 2) / 2);
    b.setPicturePosition(2);       // above; the caption sits at the bottom
    EXPECT_EQ(b.textRect().bottom, 28);
    EXPECT_EQ(b.picturePlace().y, b.captionRect().top - 2 - 2);
    b.setPicturePosition(4);       // behind: centred
    EXPECT_EQ(b.picturePlace(), (Point{48, 14}));
}

TEST_F(ButtonTest, ZeroHeightDrawsNothing)
{
    Button& b = place(40, 0);
    const auto before = b.drawingCount();
    b.setCaption("x");
    b.redraw(0, true);
    EXPECT_EQ(b.drawingCount(), before);
}

// ---- contact sheet -----------------------------------------------------------------

namespace {

// A 16 × 16 picture for the contact sheet: a blue disk with a white label on the
// mask colour.
Picture galleryPicture()
{
    auto p = std::make_shared<Surface>(16, 16, 0xC0C0C0);
    p->fillRect({2, 1, 14, 15}, 0x803000);
    p->fillRect({4, 2, 12, 7}, 0xFFFFFF);
    p->fillRect({5, 10, 11, 15}, 0x404040);
    p->setPixel(2, 1, 0xC0C0C0);
    return p;
}

// What a gallery button shows: something drawn, the gallery picture's blue disk where the button puts
// its picture (a disabled button greys it), and in the normal look its caption in the caption colour.
void ExpectButtonLook(Button& b, const std::string& state, const std::string& name)
{
    const Surface& s = b.window().surface();
    picture_checks::expectNotBlank(s, name);
    const platform::Point at = b.picturePlace();
    if (state != "disabled") {
        EXPECT_GT(picture_checks::count(s, Rect::fromSize(at.x, at.y, 16, 16), 0x803000), 0) << name << ": the picture";
    }
    if (state == "normal") {
        picture_checks::expectCaptionIn(s, b.textRect(), platform::translateColour(b.captionColor()), name + " caption", 3);
    }
}

} // namespace

TEST_F(ButtonTest, GalleryOfEveryStyleAndState)
{
    const auto picture = galleryPicture();
    struct Variant {
        ButtonVariant variant;
        const char* prefix;
        std::vector<int> styles;
    };
    const Variant variants[] = {
        {ButtonVariant::Current, "button", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {ButtonVariant::Older, "button_older", {1, 2, 3, 4, 5, 6, 7, 8, 12}},
    };
    const char* states[] = {"normal", "hovered", "pressed", "disabled", "toggled"};
    for (const Variant& v : variants) {
        gallery::Sheet sheet(5);
        for (int style : v.styles) {
            for (const char* state : states) {
                buttons.clear();
                Button& b = place(96, 26, v.variant);
                b.setCaption("&Kaydet");
                b.setStyle(style);
                b.setPicture(picture);
                b.refresh(); // the derived colours follow the style
                const std::string what = state;
                if (what == "hovered")
                    sim::moveMouse(b.window(), {40, 12});
                else if (what == "pressed")
                    b.redraw(2, true);
                else if (what == "disabled")
                    b.setEnabled(false);
                else if (what == "toggled") {
                    b.setCheckBoxBehaviour(true);
                    b.setValue(true);
                }
                char name[64];
                std::snprintf(name, sizeof name, "%s_style%02d_%s", v.prefix, style, state);
                gallery::save(b.window().surface(), name);
                ExpectButtonLook(b, what, name);
                sheet.add(b.window().surface(), name + std::strlen(v.prefix) + 1);
                sim::moveMouseAway();
                sim::wait(5);
            }
        }
        sheet.save(std::string(v.prefix) + "_sheet");
    }
}
