// Contact sheet of the button frame: every BorderType, the strip sides, and the
// hover and pressed strips, each with a few buttons laid out in it.
#include "button_frame_fixture.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

using namespace controls;
using namespace controls_test;

namespace {

class ButtonFrameGallery : public ButtonFrameTest {
protected:
    // A frame with three buttons, laid out as a window builds it.
    ButFrm& Built(std::int32_t borderType, std::uint8_t menuDir, int w, int h, const std::string& caption,
                  bool menuEnabled, bool sizeControl = true)
    {
        ButFrm& f = AddFrame(borderType, menuDir, 10, 10, w, h, caption);
        f.SetMenuEnabled(menuEnabled);
        f.SetSizeControl(sizeControl);
        const bool column = menuDir == 1 || menuDir == 2;
        for (int i = 0; i < 3; ++i) {
            const std::string label = column ? std::to_string(i + 1) : "B" + std::to_string(i + 1);
            if (column)
                AddButton(f, 14, 14 + 30 * i, 30, 25, label);
            else
                AddButton(f, 6 + 35 * i, 14, 30, 25, label);
        }
        f.SetSpaceButton(2);
        f.SetWidthButton(30);
        f.SetHeightButton(25);
        f.ArrangeAsDesigned(ArrangeRequest::Pack);
        sim::flush();
        return f;
    }

    // Writes the frame's picture and checks what it shows: something drawn, and each button's caption in
    // its caption colour inside the button's text box, where the frame has placed the button (unless the
    // frame is too small to show it).
    static void SaveAndCheck(ButFrm& f, const std::string& name)
    {
        const platform::Surface picture = Grab(f.window());
        gallery::save(picture, name);
        picture_checks::expectNotBlank(picture, name);
        for (const platform::Window* child : f.window().children()) {
            const auto* b = dynamic_cast<const Button*>(child->control());
            if (!b || !child->visible() || b->caption().empty()) continue;
            const platform::Rect text = b->textRect().moved(child->left(), child->top());
            if (text.right > picture.width() || text.bottom > picture.height()) continue;  // cut off by the frame
            picture_checks::expectCaptionIn(picture, text,
                                            platform::translateColour(b->captionColor()),
                                            name + " button " + b->caption(), 2);
        }
    }
};

}  // namespace

TEST_F(ButtonFrameGallery, EveryBorderTypeWithButtons)
{
    struct Sheet {
        std::int32_t type;
        std::uint8_t dir;
        int w, h;
        const char* caption;
        bool menu;
        const char* name;
    };
    const Sheet sheets[] = {
        {1, 0, 160, 50, "ARAÇLAR", true, "button_frame_type1_top"},
        {1, 1, 60, 130, "ARAÇ", true, "button_frame_type1_left"},
        {1, 2, 60, 130, "ARAÇ", true, "button_frame_type1_right"},
        {1, 3, 160, 60, "ARAÇLAR", true, "button_frame_type1_bottom"},
        {2, 0, 180, 70, "Windows  Library Registry", false, "button_frame_type2_banner"},
        {3, 0, 160, 60, "Light panel", false, "button_frame_type3_light"},
        {4, 0, 160, 60, "Caption strip", true, "button_frame_type4_caption_strip"},
        {5, 0, 160, 60, "Group box", false, "button_frame_type5_group_box"},
        {6, 0, 160, 50, "GÖRÜNÜŞ", true, "button_frame_type6_top"},
        {6, 1, 60, 130, "VIEW", true, "button_frame_type6_left"},
        {6, 2, 60, 130, "VIEW", true, "button_frame_type6_right"},
        {6, 3, 60, 130, "VIEW", true, "button_frame_type6_bottom"},
        {7, 0, 160, 44, "MENÜ", true, "button_frame_type7_row"},
        {7, 1, 47, 130, "MENU", true, "button_frame_type7_column"},
        {8, 0, 160, 44, "VERI", true, "button_frame_type8_row"},
        {8, 0, 160, 32, "", false, "button_frame_type8_row_slim"},
        {8, 1, 47, 130, "VIEW", true, "button_frame_type8_column"},
        {8, 2, 36, 130, "", false, "button_frame_type8_column_slim"},
    };
    for (const Sheet& s : sheets) {
        ButFrm& f = Built(s.type, s.dir, s.w, s.h, s.caption, s.menu);
        SaveAndCheck(f, s.name);
    }
}

TEST_F(ButtonFrameGallery, ShadedMenuBarSchemes)
{
    for (int scheme : {0, 1, 2, 5}) {
        ButFrm& f = Built(7, 0, 160, 44, "MENÜ", true);
        f.SetBannerColor(scheme);
        sim::flush();
        SaveAndCheck(f, "button_frame_type7_scheme" + std::to_string(scheme));
    }
}

TEST_F(ButtonFrameGallery, StripsInHoverAndPressedLooks)
{
    struct Sheet {
        std::int32_t type;
        std::uint8_t dir;
        int w, h;
        const char* name;
    };
    const Sheet sheets[] = {
        {1, 0, 160, 50, "button_frame_type1_top"},   {1, 1, 60, 130, "button_frame_type1_left"},
        {4, 0, 160, 60, "button_frame_type4"},       {6, 2, 60, 130, "button_frame_type6_right"},
        {7, 0, 160, 44, "button_frame_type7_row"},   {7, 1, 47, 130, "button_frame_type7_column"},
        {8, 0, 160, 44, "button_frame_type8_row"},   {8, 1, 47, 130, "button_frame_type8_column"},
    };
    for (const Sheet& s : sheets) {
        ButFrm& f = Built(s.type, s.dir, s.w, s.h, "MENU", true);
        const bool column = s.dir == 1 || s.dir == 2;
        const int W = f.window().width(), H = f.window().height();
        platform::Point strip{W / 2, 5};
        if (s.type == 1 && s.dir == 1) strip = {5, H / 2};
        if (column && !(s.type == 1 && s.dir == 1)) strip = {W - 5, H / 2};
        if ((s.type == 7 || s.type == 8) && !column) strip = {W / 2, H - 5};
        sim::moveMouse(f.window(), strip);
        sim::flush();
        SaveAndCheck(f, std::string(s.name) + "_hover");
        sim::pressMouse(f.window(), platform::MouseButton::Left, strip);
        sim::flush();
        SaveAndCheck(f, std::string(s.name) + "_pressed");
        sim::releaseMouse(f.window(), platform::MouseButton::Left, strip);
        sim::moveMouseAway();
        sim::wait(30);
    }
}
