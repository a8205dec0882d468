// Checks of the dialog title bar KivForm in a picture of its dialog: the bar's colours row by row beside
// its left end, and the caption in the caption colour where the bar writes it.
#pragma once

#include "controls/control_pictures.h"
#include "controls/kiv_form.h"
#include "controls/kiv_form_gradient.h"
#include "tests/support/picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace picture_checks {

// The bar's colour in row y at column x (counted from the bar's left edge) of a bar width pixels wide,
// a few pixels right of its left end picture: the stretched bar picture (styles 0 to 4) or the computed
// gradient. Stretching picks the nearest source column; its neighbours are accepted too.
inline bool titleBarColourFits(platform::Colour seen, int style, int width, int x, int y)
{
    using controls::kKivFormBarStart;
    if (style >= 0 && style <= 4) {
        const platform::Picture bar = controls::ControlPicture("kiv_form_bar" + std::to_string(style) + ".png");
        if (!bar || bar->width() <= 0) return false;
        const int source = (x - kKivFormBarStart) * bar->width() / std::max(1, width - kKivFormBarStart);
        for (int sx = source - 1; sx <= source + 1; ++sx)
            if (bar->pixel(std::clamp(sx, 0, bar->width() - 1), y) == seen) return true;
        return false;
    }
    return seen == static_cast<platform::Colour>(controls::KivFormGradientRows(style < 0 ? 12 : style)[static_cast<std::size_t>(y)]);
}

// picture, a picture of pictured, shows the title bar bar.
inline void expectTitleBar(const platform::Surface& picture, controls::KivForm& bar, const platform::Window& pictured,
                           const std::string& name)
{
    const platform::Rect place = placeIn(bar.window(), pictured);
    const int left = place.left, top = place.top;
    using controls::kKivFormBarHeight;
    using controls::kKivFormBarStart;
    // Columns between the bar's lighter edge lines and the caption, which starts ten pixels into the bar.
    int misfits = 0;
    platform::Point first{-1, -1};
    // The dialogs place their controls from the bar's button height down, over the bar's lower rows.
    const int rows = std::min({kKivFormBarHeight, bar.window().height(), controls::KivForm::kOkHeight});
    for (int y = 1; y < rows - 1; ++y)
        for (int x = kKivFormBarStart + 4; x < kKivFormBarStart + 9; ++x)
            if (!titleBarColourFits(picture.pixel(left + x, top + y), bar.Style(), bar.window().width(), x, y)) {
                if (misfits++ == 0) first = {x, y};
            }
    EXPECT_EQ(misfits, 0) << name << ": the title bar's colours differ first at (" << first.x << ", " << first.y << ") of the bar, "
                          << std::hex << picture.pixel(left + first.x, top + first.y);
    const int captionRight = bar.window().width() - controls::KivForm::kCloseWidth - (bar.ButtonOk() ? controls::KivForm::kOkWidth : 0) - 2;
    if (!bar.Caption().empty())
        expectCaptionIn(picture, platform::Rect{left + kKivFormBarStart + 10, top + 2, left + captionRight, top + rows},
                        static_cast<platform::Colour>(controls::KivFormCaptionColor(bar.Style())), name + " title caption");
}

// The same for a dialog whose title bar is not handed out: the KivForm among form's child windows.
inline void expectTitleBarOf(const platform::Surface& picture, platform::Window& form, const std::string& name)
{
    for (platform::Window* child : form.children())
        if (auto* bar = dynamic_cast<controls::KivForm*>(child->control())) {
            expectTitleBar(picture, *bar, form, name);
            return;
        }
    ADD_FAILURE() << name << ": no title bar";
}

}  // namespace picture_checks
