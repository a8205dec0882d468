// The fixture of the tests that type into Kiv1's data-entry pages through the running program: a page
// opened from its toolbar button, rows replaced by typing, the paging keys, the close by a right click,
// and members placed with the page's drawing key.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "planeframe/drawing/plane_view.h"
#include "planeframe/ui/plane_data_entry_page.h"
#include "platform/qt/testing/input_simulation.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {

class Kiv1PageTest : public Kiv1ProgramTest {
protected:
    using Kiv1ProgramTest::Kiv1ProgramTest;

    PlaneDataEntryPage& page() { return program->Page(); }

    // A toolbar button opens its page on the new record.
    void openPage(int command, int kind, int record)
    {
        clickButton(w().Command(command));
        ASSERT_TRUE(platform::testing::waitUntil([&] { return page().Loaded() && page().Form().visible(); })) << command;
        EXPECT_EQ(page().Kind(), kind);
        EXPECT_EQ(page().Record(), record);
        EXPECT_FALSE(w().Form().enabled()) << "the main window waits while a page is open";
    }

    // Clicks row i, replaces its text by typing.
    void typeInto(int row, const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(page().Row(row), text));
    }
    void typeRows(const std::map<int, std::string>& rows)
    {
        for (const auto& [row, text] : rows) typeInto(row, text);
    }

    void pageKey(int k, int expectedRecord)
    {
        controls::Button& key = page().PageKey(k);
        ASSERT_TRUE(key.window().isShown()) << "key " << k;
        clickButton(key);
        ASSERT_TRUE(platform::testing::waitUntil([&] { return page().Record() == expectedRecord; })) << "key " << k;
    }

    // A right click on the page closes it (storing it first) and gives the main window back.
    void closePage(int command)
    {
        platform::testing::click(page().Caption(0), {4, 4}, platform::MouseButton::Right);
        ASSERT_TRUE(platform::testing::waitUntil([&] { return !page().Loaded(); }));
        EXPECT_TRUE(w().Form().enabled());
        EXPECT_FALSE(w().Command(command).value()) << "the page's button is released";
    }

    // The member page's drawing key, then two clicks on the canvas at model points: the page closes
    // for the clicks and opens again on the member placed.
    void drawWithTheKey(double x1, double y1, double x2, double y2)
    {
        clickButton(page().PageKey(0));
        ASSERT_TRUE(platform::testing::waitUntil([&] { return !page().Loaded(); }));
        ASSERT_TRUE(w().Form().enabled());
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            const PixelPosition p = ModelToCanvas(s(), x, y);
            const platform::Point at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
            platform::testing::moveMouse(w().Canvas(), at);
            platform::testing::click(w().Canvas(), at);
        }
        ASSERT_TRUE(platform::testing::waitUntil([&] { return page().Loaded() && page().Form().visible(); }));
    }

};

}  // namespace kiv1
