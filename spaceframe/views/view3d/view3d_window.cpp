/*
 * Builds and runs the 3D view pane: the constructor creates the pane, title bar, four tool
 * buttons, value box and GL host, and routes the host's GL and input callbacks to the current
 * SceneObject in scene_. Load fills colours and extents into view_ and then RebuildScene replaces
 * the scene object, which shares view_ (pick tool, picked record and name, cursor, wheel) with
 * this window. A left press goes to the scene first; when a pick tool is on and the press leaves a
 * PickedRecord, ApplyPickResult sets the section line or opens the member page or results, then
 * ends the tool. Handlers that touch scene_ check it first, because it is absent before Load and
 * after Unload.
 */
#include "spaceframe/views/view3d/view3d_window.h"

#include <algorithm>

#include "controls/button.h"
#include "controls/kiv_mini_form.h"
#include "controls/kiv_mini_form_layout.h"
#include "controls/title_caption_font.h"
#include "platform/qt/control.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/label.h"
#include "platform/text/pick_language_text.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/bitmap_export.h"
#include "spaceframe/views/view3d/model_extents.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "spaceframe/views/view3d/scene_picking.h"

namespace kiv3d {

namespace {

constexpr int TitleHeight = 26;
constexpr int ButtonSize = 25;
// The offsets are subtracted from the pane width, so the buttons stay anchored at the right edge
// on resize, with the export button nearest the edge.
constexpr int ButtonOffsets[4] = {80, 105, 130, 55};  // from the right edge: zoom all, section, member, export
constexpr platform::Colour ButtonBack = 16761024, ButtonHover = 12640511;

// The buttons' small pictures, drawn here: a frame (zoom all), a cut line (section), a member (member
// tool), a sheet (export).
platform::Picture ButtonPicture(int index)
{
    // A 21 × 21 surface filled grey; every index above 2 gets the export sheet.
    auto p = std::make_shared<platform::Surface>(21, 21, 0xC0C0C0);
    const platform::Colour ink = 0x400000;
    switch (index) {
    case 0:
        p->frameRect(platform::Rect::fromSize(3, 3, 15, 15), ink);
        p->frameRect(platform::Rect::fromSize(7, 7, 7, 7), ink);
        break;
    case 1:
        p->drawLine(2, 10, 19, 10, 0x0050FF);
        p->frameRect(platform::Rect::fromSize(5, 4, 11, 13), ink);
        break;
    case 2:
        p->drawLine(3, 17, 18, 4, ink);
        p->drawLine(3, 16, 18, 3, ink);
        break;
    default:
        p->frameRect(platform::Rect::fromSize(4, 2, 13, 17), ink);
        p->fillRect(platform::Rect::fromSize(6, 5, 9, 3), 0x808080);
        break;
    }
    return p;
}

int SceneButton(std::int16_t buttons)
{
    // Keeps only the left and right bits, so the scene's move handler never sees other buttons.
    return buttons & (platform::MouseButton::Left | platform::MouseButton::Right);
}

}  // namespace

View3DWindow::View3DWindow(ProgramState& s, AnalysisState* analysis, platform::Window& clientArea,
                           View3DActions actions)
    : s_(s), analysis_(analysis), actions_(std::move(actions))
{
    pane_ = std::make_unique<platform::Window>(&clientArea);
    pane_->setName("VIEW3D");
    pane_->setBackColor(0x808080);
    pane_->hide();
    title_ = std::make_unique<controls::KivMiniForm>(pane_.get(), "KivMiniForm1");
    platform::loadAsDesigned(*title_);
    // The title bar's close asks the main window, which decides (the bar alone would close the main form).
    platform::Window& bar = title_->window();
    // The bar's own handlers are captured before being replaced, so they still run after the close
    // check.
    auto down = bar.onMouseDown;
    auto up = bar.onMouseUp;
    bar.onMouseDown = [this, down](platform::MouseEvent& e) {
        // A close counts only when the press began on the close box and the left-button release
        // ends there too.
        closePressed_ = title_->CloseRect().contains({static_cast<int>(e.x), static_cast<int>(e.y)});
        if (down) down(e);
    };
    bar.onMouseUp = [this, up](platform::MouseEvent& e) {
        const bool onClose = closePressed_ && e.button == platform::MouseButton::Left &&
                             title_->CloseRect().contains({static_cast<int>(e.x), static_cast<int>(e.y)});
        closePressed_ = false;
        if (onClose) {
            platform::MouseEvent elsewhere = e;
            elsewhere.x = -1000;  // the bar shows its release without closing anything itself
            if (up) up(elsewhere);
            if (CloseRequested) CloseRequested();
            return;
        }
        if (up) up(e);
    };
    static const char* tips[4][2] = {
        {"zoom all", "zoom all"}, {"kesit secimi", "select section"}, {"eleman secimi", "select member"},
        {"printer", "printer"}};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = std::make_unique<controls::Button>(pane_.get());
        controls::Button& b = *buttons_[i];
        b.setName("Button1");
        platform::loadAsDesigned(b);
        b.setCaption("");
        b.setStyle(10);
        b.setBackColor(ButtonBack);
        b.setBackOver(ButtonHover);
        b.setColorScheme(2);
        b.setHandPointer(true);
        b.setPicture(ButtonPicture(i));
        // Only the section and member buttons stay down after a click; their value() is what
        // ClickButton reads to turn a tool on or off.
        b.setCheckBoxBehaviour(i == 1 || i == 2);
        // Column 0 of the tips is used when LanguageFlag is 0, column 1 otherwise.
        b.window().setToolTipText(s_.LanguageFlag != 0 ? tips[i][1] : tips[i][0]);
        b.window().setGeometry(0, 0, ButtonSize, ButtonSize);
        b.onClick = [this, i] { ClickButton(i); };
    }
    valueBox_ = std::make_unique<platform::Label>(pane_.get());
    valueBox_->setName("Text1");
    valueBox_->setAlignment(2);
    valueBox_->setLabelBackColor(0xD2BEAA);
    valueBox_->setForeColor(0x800000);
    valueBox_->setGeometry(153, 7, 31, 16);
    // The value box is shown only while a pick tool is on.
    valueBox_->hide();
    host_ = std::make_unique<platform::GlHost>(pane_.get());
    host_->setName("glxCtl1");
    host_->setMousePointer(platform::MousePointer::Custom);
    host_->onInitGL = [this] {
        if (scene_) scene_->InitGL();
    };
    host_->onDraw = [this] {
        if (scene_) scene_->Draw();
    };
    // Before a scene exists, a reshape reports success.
    host_->onReshape = [this](int w, int h) { return scene_ ? scene_->Reshape(w, h) : true; };
    host_->onMouseDown = [this](platform::MouseEvent& e) { HostMouseDown(e.button, e.shift, e.x, e.y); };
    // Move events are masked to left and right, unlike down and up, which pass the raw button.
    host_->onMouseMove = [this](platform::MouseEvent& e) { HostMouseMove(SceneButton(e.button), e.shift, e.x, e.y); };
    host_->onMouseUp = [this](platform::MouseEvent& e) { HostMouseUp(e.button, e.shift, e.x, e.y); };
    host_->onMouseWheel = [this](platform::WheelEvent& e) {
        // Shift turns the wheel into keyState 4, which HostWheel treats as the larger step.
        HostWheel(e.delta, (e.shift & platform::ShiftState::Shift) ? 4 : 0);
    };
    host_->onKeyDown = [this](platform::KeyEvent& e) {
        if (e.keyCode == platform::KeyCode::Escape && CloseRequested) CloseRequested();
    };
    pane_->onResize = [this] { Resize(); };
}

View3DWindow::~View3DWindow()
{
    // The GL callbacks are detached first, and the scene is then released before any member,
    // including the host it was built on.
    if (host_) {
        host_->onInitGL = nullptr;
        host_->onDraw = nullptr;
        host_->onReshape = nullptr;
    }
    scene_.reset();
}

platform::Window& View3DWindow::PaneWindow() { return *pane_; }
platform::GlHost& View3DWindow::Host() { return *host_; }
controls::KivMiniForm& View3DWindow::TitleBar() { return *title_; }
const std::string& View3DWindow::ValueBoxText() const { return view_.PickedName; }
bool View3DWindow::ValueBoxVisible() const { return valueBox_->visible(); }
bool View3DWindow::ToolButtonDown(int index) const { return buttons_[index]->value(); }

void View3DWindow::Load()
{
    // Order matters: palette and extents go into view_ before RebuildScene builds a scene from
    // them, and loaded_ must be true first or RebuildScene returns at once.
    title_->SetCaption(s_.LanguageFlag != 0 ? "3D VIEW" : "3D GORUNUSU");
    InitSceneColours(view_);
    kiv3d::ComputeModelExtents(s_, view_);
    loaded_ = true;
    Resize();
    RebuildScene();
}

void View3DWindow::Show()
{
    pane_->show();
    // Only the first show loads; later shows just refit the layout.
    if (!loaded_) Load();
    Resize();
}

void View3DWindow::Unload()
{
    // Lifts both tool buttons and clears the pick tool so the next Load starts in navigation; with
    // loaded_ false, RebuildScene and Redraw do nothing until the next Show.
    pane_->hide();
    loaded_ = false;
    view_.PickTool = 0;
    buttons_[1]->setValue(false);
    buttons_[2]->setValue(false);
    valueBox_->hide();
    s_.WindowLayout[1] = 0;
    scene_.reset();
}

void View3DWindow::Resize()
{
    const int w = pane_->width(), h = pane_->height();
    title_->window().setGeometry(0, 0, w, title_->window().height());
    for (int i = 0; i < 4; ++i) buttons_[i]->window().setGeometry(w - ButtonOffsets[i], 0, ButtonSize, ButtonSize);
    // Buttons and value box are raised over the title bar, which is stretched to the full width
    // beneath them.
    for (int i = 0; i < 4; ++i) buttons_[i]->window().bringToFront();
    PlaceValueBox(w);
    valueBox_->bringToFront();
    // The GL host fills the area below the title bar; its height stays 0 for a pane shorter than
    // the bar.
    host_->setGeometry(0, TitleHeight, w, std::max(0, h - TitleHeight));
    if (loaded_) host_->Redraw();
}

// The value box stands in the title bar between the caption and the tool buttons, so that it never covers
// the caption: right-aligned against the leftmost button, as wide as the room allows (at most 120 pixels).
void View3DWindow::PlaceValueBox(int paneWidth)
{
    platform::Surface measure(1, 1);
    measure.setFont(controls::TitleCaptionFont());
    // Example: captionLeft 8 and a 100-pixel caption give captionEnd 114; a 500-pixel pane gives
    // right 366, so 252 clamps to 120 and the box spans 246..366.
    const int captionEnd = controls::MiniFormLayout{}.captionLeft + measure.textWidth(title_->Caption()) + 6;
    const int right = paneWidth - ButtonOffsets[2] - 4;
    const int width = std::clamp(right - captionEnd, 31, 120);
    valueBox_->setGeometry(right - width, 5, width, 16);
}

void View3DWindow::ComputeModelExtents() { kiv3d::ComputeModelExtents(s_, view_); }

void View3DWindow::RebuildScene()
{
    if (!loaded_) return;
    // The fresh scene reads the model and view_ as they stand; it is sized to the host at once and
    // put back into pick mode when a tool was left on.
    scene_ = std::make_unique<SceneObject>(s_, analysis_, view_, *host_);
    scene_->Reshape(host_->width(), host_->height());
    if (view_.PickTool != 0) scene_->SetInteractionMode(PickMode);
    host_->ReInit();
}

void View3DWindow::ZoomAll()
{
    s_.WindowLayout[1] = 1;
    ComputeModelExtents();
    RebuildScene();
}

void View3DWindow::Redraw()
{
    if (loaded_) host_->Redraw();
}

void View3DWindow::EndPickTool(bool rebuild)
{
    // Lifts both tool buttons, hides the value box and returns pointer and scene to navigation;
    // the caller decides whether a new scene is built.
    buttons_[1]->setValue(false);
    buttons_[2]->setValue(false);
    view_.PickTool = 0;
    s_.WindowLayout[1] = 2;
    valueBox_->hide();
    host_->setMousePointer(platform::MousePointer::Default);
    if (scene_) scene_->SetInteractionMode(NavigateMode);
    if (rebuild) RebuildScene();
}

void View3DWindow::ClickButton(int index)
{
    switch (index) {
    case 0: ZoomAll(); break;
    case 1:
    case 2: {
        const int other = index == 1 ? 2 : 1;
        // value() already reflects the click, so true means the button has just gone down.
        if (buttons_[index]->value()) {
            host_->setMousePointer(platform::MousePointer::ArrowQuestion);
            view_.PickTool = index;
            s_.WindowLayout[1] = 3;
            if (scene_) scene_->SetInteractionMode(PickMode);
            valueBox_->show();
            // Only one tool is on at a time: the other button is lifted.
            if (buttons_[other]->value()) buttons_[other]->setValue(false);
        } else {
            // Turning a tool off with its own button rebuilds the scene but, unlike EndPickTool,
            // leaves the pointer to PointerRule.
            view_.PickTool = 0;
            s_.WindowLayout[1] = 2;
            valueBox_->hide();
            RebuildScene();
        }
        break;
    }
    case 3: {
        // Exports the host's last drawn frame; the Launch and ShowMessage actions, when set,
        // replace the defaults, and an empty message shows nothing.
        const platform::Surface frame = host_->LastFrame();
        const std::string opener = actions_.ImageOpener == "\x01" ? FindImageOpener() : actions_.ImageOpener;
        const auto launch = actions_.Launch ? actions_.Launch : ProgramLauncher(LaunchDetached);
        const BitmapExportResult result = ExportViewBitmap(frame, s_.DataFolder, s_.LanguageFlag, opener, launch);
        if (!result.Message.empty()) {
            if (actions_.ShowMessage) actions_.ShowMessage(result.Message);
            else s_.Host().ShowMessage(result.Message);
        }
        break;
    }
    default: break;
    }
}

void View3DWindow::PointerRule(int button)
{
    // The pick tool's question-arrow pointer is dropped only by the right button; any other
    // pointer that is not the default returns to default once no button is held.
    const auto pointer = host_->mousePointer();
    if (pointer == platform::MousePointer::ArrowQuestion) {
        if (button & platform::MouseButton::Right) host_->setMousePointer(platform::MousePointer::Default);
    } else if (pointer != platform::MousePointer::Default && button == 0) {
        host_->setMousePointer(platform::MousePointer::Default);
    }
}

void View3DWindow::HostMouseDown(int button, int shift, float x, float y)
{
    // The middle button is ignored; a left press while WindowLayout[2] is 5 sets it to 3 and takes
    // the keyboard focus.
    if (!scene_ || button == platform::MouseButton::Middle) return;
    if (button == platform::MouseButton::Left && s_.WindowLayout[2] == 5) {
        s_.WindowLayout[2] = 3;
        host_->setFocus();
    }
    // Clearing PickedRecord before the scene sees the press means a value of 1 or more afterwards
    // was set during this press.
    view_.PickedRecord = 0;
    scene_->MouseDown(button, shift, x, y);
    if (button == platform::MouseButton::Left && view_.PickTool != 0 && view_.PickedRecord >= 1) ApplyPickResult();
}

void View3DWindow::ApplyPickResult()
{
    std::int32_t record = view_.PickedRecord;
    if (view_.PickTool == 1) {
        // PickedMember turns a record outside the tables into 0, which SetSectionFromMember
        // refuses.
        const std::int32_t member = PickedMember(s_, record);
        if (!SetSectionFromMember(s_, member)) return;  // the tool stays on for another click
        // The view windows are refitted, and the plan and section views zoomed to all as ViewFlags
        // ask, before the optional callback.
        FitViewWindows(s_, 1);
        if (s_.ViewFlags[0] == 1) s_.Host().PlanZoomAll();
        if (s_.ViewFlags[1] == 1) s_.Host().SectionZoomAll();
        if (actions_.SectionLineChanged) actions_.SectionLineChanged();
    } else {
        // Member tool: in data mode the member page kind is set before the page is asked for; in
        // results mode the record goes to the results action as an element number.
        view_.HoverKind = 1;
        if (s_.ResultsMode == 0) {
            s_.DataPageKind = 13;
            if (actions_.OpenMemberPage) actions_.OpenMemberPage(record);
        } else if (actions_.ShowMemberResults) {
            actions_.ShowMemberResults(record);
        }
    }
    // Every accepted pick ends the tool and rebuilds the scene.
    EndPickTool(true);
}

void View3DWindow::HostMouseMove(int button, int shift, float x, float y)
{
    view_.CursorX = x;
    view_.CursorY = y;
    // The first move over the view takes focus while WindowLayout[2] is below 3.
    if (s_.WindowLayout[2] < 3) {
        s_.WindowLayout[2] = 3;
        host_->setFocus();
    }
    if (!scene_) return;
    scene_->MouseMove(button, shift, x, y);
    // The value box copies view_.PickedName after the scene has handled the move.
    if (view_.PickTool != 0) valueBox_->setCaption(view_.PickedName);
    PointerRule(button);
    // The pointer is in this view: the plan and section views mark no place of it.
    s_.Host().HidePointMarkers();
}

void View3DWindow::HostMouseUp(int button, int shift, float x, float y)
{
    if (!scene_) return;
    // A right release while picking (WindowLayout[1] is 3 whenever a tool goes on) ends the tool
    // before the scene sees the release.
    if (button == platform::MouseButton::Right && s_.WindowLayout[1] == 3) EndPickTool(true);
    scene_->MouseUp(button, shift, x, y);
    PointerRule(button);
}

void View3DWindow::HostWheel(int rotation, int keyState)
{
    // Example: rotation 120 gives 30 with Shift and 6 without; the scene then gets a move with
    // button value 4 at (0, 0), with WheelDelta waiting in view_.
    view_.WheelDelta = keyState == 4 ? rotation / 4.0 : rotation / 20.0;
    if (scene_) scene_->MouseMove(4, 0, 0, 0);
}

std::unique_ptr<View3DWindow> MakeView3DPane(ProgramState& s, AnalysisState* analysis, platform::Window& clientArea,
                                             View3DActions actions)
{
    return std::make_unique<View3DWindow>(s, analysis, clientArea, std::move(actions));
}

}  // namespace kiv3d
