// The order a program's windows come forward in, read from the window manager's stacking list (bottom first):
// the window with the keyboard on top of the program's windows, its owners in order under it, the main window
// over other programs' windows save those kept on top. The result page left over the print dialog that held
// the keyboard, and the exit confirmation left under both, counted as in order when only the raises were sent.
#include "platform/qt/stacking_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Window ids: 1 the main window, 2 a result page, 3 the print dialog, 4 the exit confirmation (all owned by the
// main window), 9 another program's terminal, 8 a panel kept on top.
TEST(StackingOrderTest, TheWindowWithTheKeyboardOnTopOfItsOwners)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> stacking;
        platform::WantedStacking wanted;
        bool inOrder;
    };
    const Case cases[] = {
        {"print dialog on top, the terminal under the main window", {9, 1, 2, 3}, {{1, 3}, {2}, {}}, true},
        {"the result page left over the print dialog", {9, 1, 3, 2}, {{1, 3}, {2}, {}}, false},
        {"the terminal left over the main window", {1, 2, 3, 9}, {{1, 3}, {2}, {}}, false},
        {"the terminal between the main window and its dialogs", {1, 9, 2, 3}, {{1, 3}, {2}, {}}, false},
        {"the exit confirmation at the bottom", {9, 4, 1, 2, 3}, {{1, 4}, {2, 3}, {}}, false},
        {"the exit confirmation under a result page", {9, 1, 2, 4, 3}, {{1, 4}, {2, 3}, {}}, false},
        {"the exit confirmation on top", {9, 1, 2, 3, 4}, {{1, 4}, {2, 3}, {}}, true},
        {"a panel kept on top over all", {9, 1, 2, 3, 8}, {{1, 3}, {2}, {8}}, true},
        {"a print dialog kept on top over the exit confirmation", {9, 1, 2, 4, 3}, {{1, 4}, {2}, {3}}, true},
        {"the main window alone", {9, 1}, {{1}, {}, {}}, true},
        {"the main window under the terminal", {1, 9}, {{1}, {}, {}}, false},
        {"a window not yet managed", {9, 1, 2}, {{1, 3}, {2}, {}}, false},
        {"an owned window not yet managed", {9, 1, 3}, {{1, 3}, {2}, {}}, false},
        {"a chain of three in order", {9, 1, 3, 5}, {{1, 3, 5}, {}, {}}, true},
        {"a chain of three out of order", {9, 1, 5, 3}, {{1, 3, 5}, {}, {}}, false},
        {"nothing asked", {9, 1}, {{}, {}, {}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::StackedAsWanted(c.stacking, c.wanted), c.inOrder) << c.what;
}

}  // namespace
