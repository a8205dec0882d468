// What each kind of form tells the window manager, read back from the X server the tests run on (xvfb-run):
// its size hints and the functions and decorations it asks for. No window manager is needed to read them.
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/window_manager_hints.h"
#include "platform/qt/window.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace platform;
namespace sim = platform::testing;

namespace {

class WindowManagerHintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        Form probe;
        probe.show();
        if (!sim::windowManagerHints(probe).onTheXServer) GTEST_SKIP() << "no X server to read the hints from";
    }
};

// What each kind of form tells the window manager, read back from the X server: a fixed kind gives its size as
// both the smallest and the largest (also after the program sizes it again, and whether the kind was set
// before or after the form was shown); a framed one asks for moving and closing only, a main window for
// minimising too, with no resize handles and no boxes it does not offer, while a frameless one names no
// functions (its size hints say it all, and openbox would no longer let its own title bar move it); a sizable
// form gives no fixed size and, framed, asks for everything. The frameless dialogs gave no size hints, so that
// a window manager offered resizing and maximising them.
TEST_F(WindowManagerHintsTest, EachKindTellsTheWindowManagerWhatTheUserMayDo)
{
    constexpr std::uint32_t resize = 2, move = 4, minimise = 8, maximise = 16, close = 32;
    struct Case {
        const char* name;
        WindowKind kind;
        bool frameless;
        bool kindAfterShow;
    };
    const Case cases[] = {
        {"a frameless dialog", WindowKind::FixedDialog, true, false},
        {"a frameless dialog made fixed once shown", WindowKind::FixedDialog, true, true},
        {"a frameless main window", WindowKind::FixedMain, true, false},
        {"a framed dialog", WindowKind::FixedDialog, false, false},
        {"a framed main window made fixed once shown", WindowKind::FixedMain, false, true},
        {"a framed sizable form", WindowKind::Sizable, false, false},
        {"a frameless sizable form", WindowKind::Sizable, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.setFrameless(c.frameless);
        form.setGeometry(60, 60, 130, 80);
        if (!c.kindAfterShow) form.setWindowKind(c.kind);
        form.show();
        if (c.kindAfterShow) form.setWindowKind(c.kind);
        const bool fixed = c.kind != WindowKind::Sizable;
        // The hints as they stand once the form is on the X server with its kind.
        ASSERT_TRUE(sim::waitUntil([&] {
            const sim::WindowManagerHints h = sim::windowManagerHints(form);
            return h.onTheXServer && h.HoldsSize({130, 80}) == fixed && (c.frameless || h.hasFunctions);
        })) << "the form's hints do not show its kind";
        const sim::WindowManagerHints hints = sim::windowManagerHints(form);
        if (c.frameless) {
            EXPECT_FALSE(hints.hasFunctions) << "functions " << hints.functions;
        } else {
            EXPECT_TRUE(hints.AsksFor(move));
            EXPECT_TRUE(hints.AsksFor(close));
            EXPECT_EQ(hints.AsksFor(minimise), c.kind != WindowKind::FixedDialog);
            EXPECT_EQ(hints.AsksFor(resize), !fixed);
            EXPECT_EQ(hints.AsksFor(maximise), !fixed);
            ASSERT_TRUE(hints.hasDecorations);
            EXPECT_NE(hints.decorations & 8u, 0u) << "no caption bar";
            EXPECT_EQ((hints.decorations & 4u) != 0, !fixed) << "resize handles";
            EXPECT_EQ((hints.decorations & 64u) != 0, !fixed) << "a maximise box";
            EXPECT_EQ((hints.decorations & 32u) != 0, c.kind != WindowKind::FixedDialog) << "a minimise box";
        }
        if (!fixed) continue;
        // A size the program sets later is held in turn.
        form.setGeometry(60, 60, 150, 95);
        EXPECT_TRUE(sim::waitUntil([&] { return sim::windowManagerHints(form).HoldsSize({150, 95}); }))
            << "the size hints do not follow the program's size";
    }
}

// A framed page of fixed single border asks for a caption bar with its menu and close, without resize handles
// or minimise and maximise boxes, and holds its size.
TEST_F(WindowManagerHintsTest, AFixedSingleBorderAsksForACaptionBarWithoutBoxes)
{
    Form page;
    page.setGeometry(70, 70, 140, 100);
    page.setFixedSingleBorder(true);
    page.show();
    ASSERT_TRUE(sim::waitUntil([&] { return sim::windowManagerHints(page).hasFunctions; }));
    const sim::WindowManagerHints hints = sim::windowManagerHints(page);
    ASSERT_TRUE(hints.hasDecorations);
    EXPECT_NE(hints.decorations & 8u, 0u) << "no caption bar";
    EXPECT_EQ(hints.decorations & (4u | 32u | 64u), 0u) << "resize handles or boxes";
    EXPECT_EQ(hints.functions, 4u | 32u) << "moving and closing only";
    EXPECT_TRUE(hints.HoldsSize({140, 100}));
    EXPECT_EQ(page.windowKind(), WindowKind::FixedDialog);
}

}  // namespace
