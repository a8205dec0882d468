#include "controls/data_page_rows.h"

#include <cstdint>

namespace controls {
namespace {

constexpr std::int16_t KeyEnter = 13;
constexpr int CaptionPitch = 24, CaptionInset = 4, CaptionHeight = 17;

}  // namespace

DataPageRows MakeDataPageRows(platform::Form& form, int count, int left, int top, int captionWidth,
                              const DataPageRowEvents& events)
{
    DataPageRows rows;
    rows.Back = std::make_unique<LabBack>(&form);
    rows.Back->window().move(left, top);
    rows.Back->SetY_Bay(count);
    rows.Back->MouseUp = events.CaptionMouseUp;

    platform::Font captionFont;
    captionFont.name = "Tahoma";
    captionFont.bold = true;
    platform::Font boxFont;
    boxFont.name = "Courier New";
    boxFont.size = 11.25;
    boxFont.bold = true;
    for (int i = 0; i < count; ++i) {
        auto lab = std::make_unique<platform::Label>(&rows.Back->window());
        lab->setGeometry(CaptionInset, CaptionInset + CaptionPitch * i, captionWidth, CaptionHeight);
        lab->setTransparent(true);
        lab->setForeColor(DataRowCaptionColour);
        lab->setFont(captionFont);
        lab->onMouseUp = events.CaptionMouseUp;
        auto tex = std::make_unique<platform::TextBox>(&form);
        tex->setFieldBackColor(DataRowBack);
        tex->setFont(boxFont);
        if (events.GotFocus) tex->onGotFocus = [f = events.GotFocus, i] { f(i); };
        if (events.LostFocus) tex->onLostFocus = [f = events.LostFocus, i] { f(i); };
        if (events.KeyDown) tex->onKeyDown = [f = events.KeyDown, i](platform::KeyEvent& e) { f(i, e); };
        tex->onKeyPress = [](std::int16_t& key) {
            if (key == KeyEnter) key = 0;
        };
        tex->onMouseDown = [box = tex.get()](platform::MouseEvent&) { box->setFieldBackColor(DataRowFocusBack); };
        rows.Captions.push_back(std::move(lab));
        rows.Boxes.push_back(std::move(tex));
    }
    return rows;
}

}  // namespace controls
