#include "planeframe/ui/member_results_panel.h"

#include <cstdint>

#include "platform/qt/input_events.h"

namespace kiv1 {
namespace {

platform::Colour InkColour(PanelInk ink)
{
    switch (ink) {
    case PanelInk::Heading: return MemberResultsPanel::HeadingColour;
    case PanelInk::Label: return MemberResultsPanel::LabelColour;
    default: return MemberResultsPanel::ValueColour;
    }
}

// A paging key: a grey key with a black arrow pointing left (previous) or right (next).
void DrawKey(platform::Window& key, bool next)
{
    platform::Surface& s = key.surface();
    s.setBackColor(MemberResultsPanel::FormColour);
    s.clear();
    const int w = key.width(), h = key.height();
    s.frameRect({0, 0, w, h}, 0x404040);
    const int cx = w / 2, cy = h / 2, d = w / 4;
    std::vector<platform::Point> arrow = next ? std::vector<platform::Point>{{cx - d / 2, cy - d}, {cx + d, cy}, {cx - d / 2, cy + d}}
                                              : std::vector<platform::Point>{{cx + d / 2, cy - d}, {cx - d, cy}, {cx + d / 2, cy + d}};
    s.drawPolygon(arrow, 0x000000, 0x000000);
    key.refresh();
}

}  // namespace

MemberResultsPanel::MemberResultsPanel(PlaneProgramState& s, platform::Form* owner) : s_(s)
{
    setFrameless(true);
    // Of fixed size (each element's page sets its height): never resized, maximised or minimised by the user.
    setWindowKind(platform::WindowKind::FixedDialog);
    setOwner(owner);
    // Modeless, it leaves the main window enabled, but it takes the keyboard when shown, as a window shown over
    // its owner does, and gives it back to the main window when it closes.
    setTakesFocusWhenShown(true, owner);
    setBackColor(FormColour);
    setGeometry(0, 0, WindowWidth, 85 + 16 * 5);

    title_ = std::make_unique<controls::KivForm>(this, "KivForm1");
    title_->window().setGeometry(0, 0, WindowWidth, 26);

    canvas_ = std::make_unique<platform::Window>(this);
    canvas_->setBackColor(0x000000);
    canvas_->setGeometry(CanvasLeft, CanvasTop, CanvasWidth, 20 + 16 * 5);

    for (int k = 0; k < 2; ++k) {
        keys_[k] = std::make_unique<platform::Window>(this);
        keys_[k]->setGeometry(CanvasLeft + k * (KeySize + 4), 0, KeySize, KeySize);
        const int step = k == 0 ? -1 : 1;
        keys_[k]->onMouseDown = [this, step](platform::MouseEvent& e) { pageBy(step, e); };
        DrawKey(*keys_[k], k == 1);
        pictures_[k] = std::make_unique<platform::Window>(this);
        pictures_[k]->setGeometry(WindowWidth / 2 - PictureSize - 10 + k * (PictureSize + 20), 0, PictureSize, PictureSize);
    }

    // A right-button release on the form or on its canvas closes the panel.
    auto closeOnRight = [this](platform::MouseEvent& e) {
        if (e.button == platform::MouseButton::Right) unload();
    };
    onMouseUp = closeOnRight;
    canvas_->onMouseUp = closeOnRight;
    onUnload = [this] { s_.ResultsPanelOpen = 0; };
    // Escape anywhere on the panel closes it, as the right-button release does.
    setDialogKeys(nullptr, [this] { unload(); });
}

MemberResultsPanel::~MemberResultsPanel() = default;

void MemberResultsPanel::pageBy(int step, platform::MouseEvent& e)
{
    if (e.button != platform::MouseButton::Left) return;
    const std::int64_t next = std::int64_t{s_.CurrentRecord} + step;  // the current record may be any number
    if (next < 1 || next > s_.AnalysisElementCount) return;
    s_.CurrentRecord = static_cast<int>(next);
    PlaneShowMemberResults(*this, s_.CurrentRecord);
}

void MemberResultsPanel::drawPicture(platform::Window& w, int picture)
{
    // Pictures 1..4 (end I) and 5..8 (end J) by end code 0..3: rigid (a filled block), hinge (a
    // ring), axial only (a slide: two parallel bars across the member).
    platform::Surface& s = w.surface();
    s.setBackColor(FormColour);
    s.clear();
    const int code = (picture - 1) % 4, size = w.width(), mid = size / 2;
    const bool endJ = picture > 4;
    const int memberFrom = endJ ? 0 : mid, memberTo = endJ ? mid : size;
    s.fillRect({memberFrom, mid - 1, memberTo, mid + 2}, 0x000000);
    switch (code) {
    case 0: s.fillRect({mid - 5, mid - 5, mid + 6, mid + 6}, 0x000000); break;
    case 1:
    case 2: s.drawEllipse({mid - 5, mid - 5, mid + 6, mid + 6}, 0x000000, FormColour); break;
    default:
        s.fillRect({mid - 4, mid - 9, mid - 2, mid + 10}, 0x000000);
        s.fillRect({mid + 2, mid - 9, mid + 4, mid + 10}, 0x000000);
        break;
    }
    w.refresh();
}

void MemberResultsPanel::showElement(int element)
{
    layout_ = LayOutMemberResults(s_, element);
    setHeight(layout_.windowHeight);
    canvas_->setHeight(layout_.canvasHeight);
    if (s_.ResultsPanelOpen == 0) {
        s_.ResultsPanelOpen = 1;
        move((s_.ScreenPixels[0] - width()) / 2, (s_.ScreenPixels[1] - height()) / 2);
    }
    const int keyTop = canvas_->top() + canvas_->height() + 4;
    for (auto& key : keys_) key->setTop(keyTop);
    for (auto& picture : pictures_) picture->setTop(layout_.windowHeight - 35);
    title_->SetCaption(layout_.caption);
    setCaption(layout_.caption);  // the name the window manager lists

    platform::Surface& surface = canvas_->surface();
    surface.setBackColor(0x000000);
    surface.clear();
    for (const PanelItem& item : layout_.items) {
        surface.setFont(platform::Font{PanelFontName, item.points, item.bold});
        surface.drawText(item.x, item.y, item.text, InkColour(item.ink));
    }
    canvas_->refresh();
    drawPicture(*pictures_[0], layout_.pictureI);
    drawPicture(*pictures_[1], layout_.pictureJ);
    show();
}

void PlaneShowMemberResults(MemberResultsPanel& panel, int element)
{
    panel.showElement(element);
}

}  // namespace kiv1
