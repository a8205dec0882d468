// What a program's top bar draws as its title: the strip around the title compared, pixel for pixel, with
// that of a top bar of the same width set to the language expected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/out_top_bar.h"
#include "platform/qt/window.h"

namespace test_support {

// The pixels of the title's part of the strip (left of the program's keys) that differ between `bar` and a
// stand-alone bar of its width drawn in `language` (0 Turkish, 1 English).
inline int TopBarTitleDifference(controls::OutTopBar& bar, int language)
{
    platform::Form form;
    form.setGeometry(0, 0, bar.window().width(), 100);
    controls::OutTopBar reference(&form, "ReferenceTopBar");
    reference.window().setGeometry(0, 0, bar.window().width(), 80);
    reference.SetLISAN(static_cast<std::int16_t>(language));
    const platform::Surface &shown = bar.window().surface(), &expected = reference.window().surface();
    int differing = 0;
    for (int y = 0; y < controls::OutTopBar::kStripHeight; ++y)
        for (int x = 20; x < 150; ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y)) ++differing;
    return differing;
}

// The bar's title is the one of `language`, and it is drawn: its strip matches a bar in that language and
// not one in the other.
inline void ExpectTopBarTitleIn(controls::OutTopBar& bar, int language)
{
    EXPECT_EQ(bar.TitleText(), language == 1 ? "BUILDING DESIGN" : "YAPI TASARIMI");
    EXPECT_EQ(TopBarTitleDifference(bar, language), 0) << "the strip shows another title";
    EXPECT_GT(TopBarTitleDifference(bar, 1 - language), 20) << "the strip shows no title";
}

}  // namespace test_support
