/*
 * Builds and drives the pop-up tool list on a view canvas: a captioned frame holding a list box
 * and a loads-copy check box, hidden until Show fills it. Show sets the rows, sizes the list by
 * its row count, places the frame through PlaceToolFrame and starts or stops the auto-hide timer,
 * whose ticks then hide the frame once the pointer has left it. Row presses and check-box clicks
 * are only reported through the RowPressed and LoadsCopyClicked callbacks.
 */
#include "spaceframe/views/view_tool_frame.h"

#include "platform/qt/application.h"
#include "platform/qt/geometry.h"

namespace kiv3d {

namespace {

// All design sizes here are in twips except the row height, which is given in pixels.
int Twips(double twips) { return platform::twipsToPixels(twips); }

constexpr int kFrameWidthTwips = 1755;
constexpr int kListLeftTwips = 30, kListTopTwips = 195, kListWidthTwips = 1680;
constexpr int kCheckTwips = 210;
constexpr platform::Colour kListBack = 0xFFC0C0;

}  // namespace

ViewToolFrame::ViewToolFrame(platform::Window& canvas) : canvas_(canvas)
{
    frame_ = std::make_unique<controls::ButFrm>(&canvas);
    frame_->initProperties();
    frame_->setName("ToolFrm");
    platform::Font frameFont;
    frameFont.name = "Verdana";
    frameFont.size = 6;
    frameFont.bold = true;
    frame_->SetFont(frameFont);
    frame_->SetTextColor(0xC00000);
    frame_->SetBorderType(6);
    frame_->window().setGeometry(Twips(5835), Twips(1065), Twips(kFrameWidthTwips), Twips(1980));
    frame_->window().setVisible(false);

    list_ = std::make_unique<platform::ListBox>(&frame_->window());
    list_->setName("ToolList1");
    platform::Font listFont;
    listFont.name = "Arial";
    listFont.size = 8.25;
    listFont.bold = true;
    list_->setFont(listFont);
    list_->setFieldBackColor(kListBack);
    // Arial 8.25 bold rows are 15 pixels on the design's screens; the list keeps that height whatever this
    // machine's Arial measures, as its sizing counts on it.
    list_->setRowHeight(kRowPixels);
    // The list starts one row high; Show sets its height from the row count.
    list_->setGeometry(Twips(kListLeftTwips), Twips(kListTopTwips), Twips(kListWidthTwips), kRowPixels);
    list_->onMouseMove = [this](platform::MouseEvent& e) {
        // RowAt gives 0 above the list or on an empty list, which sets index -1, the same value
        // Show uses for no highlighted row.
        list_->setListIndex(RowAt(static_cast<int>(e.y)) - 1);
    };
    list_->onMouseDown = [this](platform::MouseEvent& e) {
        if (e.button != platform::MouseButton::Left) return;
        // The row under the press runs, found as the list lays its rows out.
        const int row = RowAt(static_cast<int>(e.y));
        list_->setListIndex(row - 1);
        if (row >= 1 && RowPressed) RowPressed(row);
    };

    check_ = std::make_unique<platform::CheckBox>(&frame_->window());
    check_->setName("Check1");
    platform::Font checkFont;
    checkFont.name = "Arial";
    checkFont.size = 6.75;
    check_->setFont(checkFont);
    check_->setBackColor(kListBack);
    check_->setGeometry(0, 0, Twips(kCheckTwips), Twips(kCheckTwips));
    // The check box stays hidden until a list whose content asks for it is shown.
    check_->setVisible(false);
    check_->onClick = [this] {
        if (LoadsCopyClicked) LoadsCopyClicked(check_->value());
    };

    timer_.setInterval(kAutoHideMs);
    // The timer stays stopped until Show opens a list marked AutoHide.
    timer_.stop();
    timer_.onTick = [this] { AutoHideTick(); };
}

ViewToolFrame::~ViewToolFrame() = default;

void ViewToolFrame::Show(int kind, const ToolListContent& content, int loadsCopy, int x, int y)
{
    // The kind is kept so a later row press can ask which list it came from.
    kind_ = kind;
    list_->clear();
    check_->setVisible(content.CheckShown);
    frame_->SetCaption(content.Caption);
    for (const std::string& row : content.Rows) list_->addItem(row);
    if (content.AutoHide) timer_.start();
    else timer_.stop();
    SetLoadsCopy(loadsCopy);

    const int rows = static_cast<int>(content.Rows.size());
    // Rows times kRowPixels pixels at 15 twips a pixel, plus 30 twips: if kRowPixels is 15, 4 rows
    // give 4*15*15+30 = 930 twips and a frame of 195+930+30 = 1155 twips.
    const int listHeightTwips = rows * kRowPixels * 15 + 30;
    list_->setHeight(Twips(listHeightTwips));
    const int frameHeight = Twips(kListTopTwips + listHeightTwips + 30);
    const ToolFramePlace place =
        PlaceToolFrame(x, y, canvas_.width(), canvas_.height(), frame_->window().width(), frameHeight);
    frame_->window().setGeometry(place.Left, place.Top, frame_->window().width(), frameHeight);
    // The check box goes 2 pixels inside the list's bottom-left corner, placed only after the list
    // height is final.
    check_->move(list_->left() + 2, list_->top() + list_->height() - check_->height() - 2);
    list_->setListIndex(-1);
    frame_->window().setVisible(true);
    frame_->window().bringToFront();
    check_->bringToFront();
}

void ViewToolFrame::Hide()
{
    frame_->window().setVisible(false);
    timer_.stop();
}

bool ViewToolFrame::Visible() const { return frame_->window().visible(); }

void ViewToolFrame::SetLoadsCopy(int loadsCopy) { check_->setValue(loadsCopy == 1 ? 1 : 0); }

int ViewToolFrame::RowAt(int y) const
{
    const int count = list_->listCount();
    if (y < 0 || count == 0) return 0;
    const int index = list_->indexAtY(y);
    // A negative index from indexAtY counts as the last row, so with 3 rows a point past them
    // gives row 3.
    return index < 0 ? count : index + 1;
}

bool ViewToolFrame::PointerInside() const
{
    const platform::Window* frame = &frame_->window();
    // Walks from the window under the cursor up through its parents, so the pointer over the list
    // or the check box counts as inside.
    for (const platform::Window* w = platform::windowAt(platform::cursorPosition()); w; w = w->parent())
        if (w == frame) return true;
    return false;
}

void ViewToolFrame::AutoHideTick()
{
    // A tick does nothing while the frame is hidden or the pointer is over it; otherwise the frame
    // hides and AutoHidden is told.
    if (!Visible() || PointerInside()) return;
    Hide();
    if (AutoHidden) AutoHidden();
}

}  // namespace kiv3d
