/*
 * Builds Kiv1's frameless main window and serves the window, canvas and control interfaces that
 * commands_ and mouse_ act through. The constructor reads settings and placement, then builds the
 * top bar with its command and mode buttons, the tool frames, the lists, the coordinate readout,
 * the left-hand frames, the help picture, the logo, the canvas, the prompt and the hidden
 * dynamic-zoom form. It attaches the window to the program state only at the end. Button, list and
 * top-bar clicks go to commands_, and canvas mouse events and menu items go to mouse_. The canvas
 * draws into the off-screen drawing_, and each paint copies that drawing and inverts the pick
 * lines over it.
 */
#include "planeframe/ui/plane_main_window.h"

#include <algorithm>
#include <cmath>

#include "controls/localize_form.h"
#include "controls/main_mode_button.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/ui/plane_command_table.h"
#include "planeframe/ui/plane_main_window_placement.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/desktop.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/dialogs.h"

namespace kiv1 {
namespace {

constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kDarkGrey = 0x808080;
constexpr platform::Colour kPromptColour = 0x000080;      // dark red
constexpr platform::Colour kReadOutText = 0x800000;       // dark blue
constexpr platform::Colour kReadOutBack = 0xFFF8F0;       // very light blue
constexpr platform::Colour kHoverBack = 0xE1FFFF;         // light yellow
constexpr int kLeftButton = platform::MouseButton::Left;

// The short captions the buttons carry in place of icons.
const char* ButtonCaption(int index)
{
    // Indexes with no case here (2, 3, 4, 5, 9 and anything above 28) get an empty caption;
    // MakeCommand gives button 2 its table text instead.
    switch (index) {
    case 0: return "ZA";
    case 1: return "ZW";
    case 6: return "#";
    case 7: return "S";
    case 8: return "S=";
    case 10: return "P";
    case 11: return "G";
    case 12: return "GB";
    case 13: return "E";
    case 14: return "Y";
    case 15: return "N";
    case 16: return "?";
    case 17: return "K";
    case 18: return "M";
    case 19: return "X";
    case 20: return "C";
    case 21: return "O";
    case 22: return "W";
    case 23: return "ES";
    case 24: return "D";
    case 25: return "MO";
    case 26: return "PR";
    case 27: return "NK";
    case 28: return "PE";
    default: return "";
    }
}

// The caption is set as given, and the English text is kept in the tag.
std::unique_ptr<platform::Label> MakeLabel(platform::Window& parent, const std::string& caption, const std::string& english,
                                           int left, int top, int width, int height)
{
    auto label = std::make_unique<platform::Label>(&parent);
    label->setCaption(caption);
    label->setTag(english);
    label->setTransparent(true);
    label->setGeometry(left, top, width, height);
    return label;
}

// Offsets run from −width/2 to width/2: width 3 gives three one-pixel lines at −1, 0 and +1, and
// width 2 also gives three. Steep lines shift in x and flat lines in y, so the offsets go across
// the line.
void InvertThickLine(platform::Surface& surface, int x1, int y1, int x2, int y2, int width)
{
    if (width <= 1) {
        surface.invertLine(x1, y1, x2, y2);
        return;
    }
    // A wide line as parallel one-pixel lines across its direction.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int k = -(width / 2); k <= width / 2; ++k) {
        if (steep)
            surface.invertLine(x1 + k, y1, x2 + k, y2);
        else
            surface.invertLine(x1, y1 + k, x2, y2 + k);
    }
}

}  // namespace

// Settings come from the "Settings" section. The task bar is derived from how the work area
// differs from the full screen.
PlaneMainWindow::Environment PlaneMainWindow::DesktopEnvironment()
{
    platform::ensureApplication();
    Environment env;
    env.readSetting = [](const std::string& key, const std::string& fallback) {
        return platform::getSetting("Settings", key, fallback);
    };
    const platform::Size screen = platform::screenSize();
    env.screenWidth = screen.width;
    env.screenHeight = screen.height;
    const platform::Rect area = platform::workArea();
    env.taskBar = platform::TaskBarFromWorkArea(screen.width, screen.height,
                                                {area.left, area.top, area.width(), area.height()});
    return env;
}

PlaneMainWindow::PlaneMainWindow(PlaneProgramState& s, const Environment& env)
    : s_(s), commands_(s, *this, *this), mouse_(s, *this, *this, commands_)
{
    platform::ensureApplication();
    // EndProgram is the hook the rest of the program uses to quit the application with an exit
    // code.
    EndProgram = [](int code) { platform::quitApplication(code); };
    form_ = std::make_unique<platform::Form>();
    form_->setName("KivMain");
    form_->setCaption("Kiv1");
    form_->setFrameless(true);  // the top bar stands in for the title bar
    form_->setBackColor(platform::ButtonFaceRef);
    // The window manager's close (Alt+F4, a close box, a task bar's close) asks as the top bar's close does: the
    // exit confirmation shows and the program goes on, so that an unsaved model is not lost without a word;
    // only the confirmation's OK ends the program.
    form_->onQueryUnload = [this](bool& cancel) {
        // cancel is set before the top bar's close runs, so the window stays open whatever the
        // confirmation does; ending the program is left to that path.
        cancel = true;
        commands_.TopBarClick(0);
    };

    // Load, step 1 to 6: screen, settings, size, language.
    s_.PiConstant = 4 * std::atan(1.0);
    // With 15 twips to the pixel, PixelFactor is 1.
    s_.PixelFactor = 15.0 / platform::TwipsPerPixel;
    // Without a reader, every key gets its fallback, so the defaults in ReadMainWindowSettings
    // apply.
    const platform::MainWindowSettings settings = platform::ReadMainWindowSettings(
        env.readSetting ? env.readSetting : [](const std::string&, const std::string& fallback) { return fallback; },
        env.screenWidth, env.screenHeight);
    placement_ = PlaneStartPlacement(settings, env.screenWidth, env.screenHeight, env.taskBar);
    fixedSize_ = settings.FixedSizeMode == 1;
    s_.ScreenPixels = {placement_.Width, placement_.Height};
    form_->setGeometry(placement_.Left, placement_.Top, placement_.Width, placement_.Height);
    // A fixed size: the window is laid out once, for this size, so a window manager must not resize or
    // maximise it; its top bar minimises it.
    form_->setWindowKind(platform::WindowKind::FixedMain);
    s_.LanguageFlag = settings.Language;
    platform::setDialogLanguage(s_.LanguageFlag != 0);

    // The bar must exist before the frames, which are parented on it. LocalizeForm comes after
    // every control is built, so that it reaches them all.
    BuildTopBar();
    BuildFrames();
    BuildCanvas();
    BuildMenus();
    controls::LocalizeForm(s_.LanguageFlag != 0, *form_);

    if (fixedSize_) {
        // A frame line along the last row and column of the stored area.
        platform::Surface& surface = form_->surface();
        surface.drawLine(0, placement_.Height - 1, placement_.Width - 1, placement_.Height - 1, kDarkGrey);
        surface.drawLine(placement_.Width - 1, 0, placement_.Width - 1, placement_.Height - 1, kDarkGrey);
    }
    // The state points at this window only after every control exists, so the form and the
    // commands that call showMessage or setCaseList never find a half-built window.
    s_.MainWindow = this;
}

PlaneMainWindow::~PlaneMainWindow()
{
    // The query handler is cleared so that destroying form_ does not call commands_. The state's
    // pointer is cleared only if it still names this window.
    form_->onQueryUnload = nullptr;
    if (s_.MainWindow == this) s_.MainWindow = nullptr;
}

// ---- building ----

controls::Button& PlaneMainWindow::MakeCommand(platform::Window& parent, int index, int style, int left, int top,
                                               int width, int height)
{
    // Check behaviour and the starting pressed state come from the command table. Button 2 shows
    // its full Turkish text, and the others show a short caption with the Turkish text as a
    // tooltip.
    const PlaneCommandInfo& info = PlaneCommand(index);
    auto button = std::make_unique<controls::Button>(&parent);
    controls::Button& b = *button;
    b.setName("Command");
    b.setIndex(index);
    b.initProperties();
    b.setWhatsThisHelpId(2);
    b.setStyle(style);
    b.setCheckBoxBehaviour(info.Toggle);
    b.setValue(info.StartsPressed);
    if (index == 2) {
        b.setCaption(info.Turkish);
        b.window().setTag(info.English);
    } else {
        b.setCaption(ButtonCaption(index));
        b.window().setToolTipText(info.Turkish);
        b.window().setTag(info.English);
    }
    b.window().setGeometry(left, top, width, height);
    b.onClick = [this, index] { commands_.CommandClick(index); };
    // The button is owned by command_ at its own index, which is how commandPressed and the
    // setters reach it.
    command_[static_cast<std::size_t>(index)] = std::move(button);
    return b;
}

controls::ButFrm& PlaneMainWindow::MakeFrame(platform::Window& parent, int index, const char* caption, const char* english,
                                             int border, int left, int top, int width, int height)
{
    auto frame = std::make_unique<controls::ButFrm>(&parent);
    frame->setName("Frame");
    frame->setIndex(index);
    frame->initProperties();
    frame->SetBorderType(static_cast<std::uint8_t>(border));
    frame->SetCaption(caption);
    frame->window().setTag(english);
    frame->window().setGeometry(left, top, width, height);
    controls::ButFrm& f = *frame;
    frames_[static_cast<std::size_t>(index)] = std::move(frame);
    return f;
}

void PlaneMainWindow::BuildTopBar()
{
    // The bar spans the full stored width and is 80 px high; the tool frames below sit inside its
    // band.
    topBar_ = std::make_unique<controls::OutTopBar>(form_.get(), "KivTopBar1");
    topBar_->initProperties();
    topBar_->SetPrnOff(true);
    topBar_->window().setGeometry(0, 0, s_.ScreenPixels[0], 80);
    topBar_->ButtonClick = [this](std::int16_t& button) { commands_.TopBarClick(button); };
    platform::Window& bar = topBar_->window();

    // Commands 20, 21 and 22 are 30 wide with a 32 px pitch.
    MakeCommand(bar, 20, 12, 154, 3, 30, 25);
    MakeCommand(bar, 21, 12, 186, 3, 30, 25);
    MakeCommand(bar, 22, 12, 218, 3, 30, 25);
    const char* modes[2][2] = {{"BILGI GIRISI", "DATA INPUT"}, {"ANALIZ SONUCLARI", "ANALYSIS RESULTS"}};
    for (int i = 0; i < 2; ++i) {
        auto button = controls::MakeMainModeButton(bar, i, modes[i][0], modes[i][1],
                                                   platform::Rect::fromSize(i == 0 ? 312 : 394, 3, 78, 25));
        button->onClick = [this, i] { commands_.ModeClick(i); };
        mainOps_[static_cast<std::size_t>(i)] = std::move(button);
    }
    // Button 2 sits 200 px from the right edge, clamped to 0 on a narrower screen.
    MakeCommand(bar, 2, 12, std::max(0, s_.ScreenPixels[0] - 200), 3, 111, 26);
}

void PlaneMainWindow::BuildFrames()
{
    platform::Window& bar = topBar_->window();
    // The horizontal tool frames in the top bar's band: the frame packs its buttons and sizes itself
    // around them, as a designer's action would.
    const auto row = [this](controls::ButFrm& frame, PlaneCommandFrame which) {
        // Buttons start 6 px in, every 30 px (28 wide with 2 of space). With four buttons, left
        // ends at 126 and the frame is 130 wide before Pack arranges them with the same sizes.
        int left = 6;
        for (const int index : PlaneFrameButtons(which)) {
            MakeCommand(frame.window(), index, 10, left, 14, 28, 26);
            left += 30;
        }
        frame.window().setWidth(left + 4);
        frame.SetSizeControl(true);
        frame.SetSpaceButton(2);
        frame.SetWidthButton(28);
        frame.SetHeightButton(26);
        frame.ArrangeAsDesigned(controls::ArrangeRequest::Pack);
    };
    row(MakeFrame(bar, 2, "VERI", "DATA ", 8, 5, 34, 142, 44), PlaneCommandFrame::Data);
    row(MakeFrame(bar, 5, "EDIT", "EDIT", 8, 150, 34, 170, 44), PlaneCommandFrame::Edit);
    row(MakeFrame(bar, 3, "ANALIZ SONUCLARI MENUSU", "ANALYSIS RESULTS MENU", 8, 75, 34, 160, 44), PlaneCommandFrame::Results);
    // The window opens in data input, so the results frame starts hidden.
    frames_[3]->window().hide();

    controls::ButFrm& lists = MakeFrame(bar, 4, "", "", 2, 430, 34, 135, 40);
    label2Case_ = MakeLabel(lists.window(), "KOMBINASYON", "LOAD CASE  ", 4, 4, 81, 12);
    label2Font_ = MakeLabel(lists.window(), "FONT", "FONT", 88, 4, 43, 12);
    label2Case_->setFontSize(6.75);
    label2Font_->setFontSize(6.75);
    combo2_ = std::make_unique<platform::ComboBox>(&lists.window());
    combo2_->setGeometry(4, 16, 81, 19);
    combo2_->onChoose = [this] {
        // fillingLists_ is set around changes made by code, so only a user's choice reaches
        // LoadCaseClick. The tag records the chosen index, and focus returns to the canvas so that
        // the wheel acts on the drawing.
        if (fillingLists_) return;
        combo2_->setTag(std::to_string(combo2_->listIndex()));
        if (scr_->enabled()) scr_->setFocus();
        commands_.LoadCaseClick(combo2_->listIndex());
    };
    combo1_ = std::make_unique<platform::ComboBox>(&lists.window());
    combo1_->setGeometry(88, 16, 43, 19);
    for (const char* size : {"5", "6", "7", "8", "9", "10"}) combo1_->addItem(size);
    // Entry 1 ("6") is the starting text size, set under the guard so that FontSizeClick does not
    // run.
    fillingLists_ = true;
    combo1_->setListIndex(1);
    fillingLists_ = false;
    combo1_->onChoose = [this] {
        if (!fillingLists_) commands_.FontSizeClick(combo1_->text());
    };

    butFrm2_ = std::make_unique<controls::ButFrm>(&bar);
    butFrm2_->setName("ButFrm2");
    butFrm2_->initProperties();
    butFrm2_->SetBorderType(4);
    butFrm2_->SetCaption("KOORDINAT");
    butFrm2_->window().setTag("COORDINATES");
    butFrm2_->window().setGeometry(667, 33, 69, 45);
    for (auto* slot : {&koorx_, &koory_}) {
        // X reads on the upper line at 12 and Y on the lower line at 28.
        const int top = slot == &koorx_ ? 12 : 28;
        *slot = MakeLabel(butFrm2_->window(), "", "", 0, top, 69, 15);
        (*slot)->setTransparent(false);
        (*slot)->setLabelBackColor(kReadOutBack);
        (*slot)->setForeColor(kReadOutText);
    }
    koorx_->setName("koorx");
    koory_->setName("koory");

    // The two frames along the left edge.
    const auto column = [this](controls::ButFrm& frame, PlaneCommandFrame which) {
        frame.SetMenuDir(1);
        // Buttons run down from 18 every 30 px (28 high with 2 of space), and the frame height
        // becomes top + 4.
        int top = 18;
        for (const int index : PlaneFrameButtons(which)) {
            MakeCommand(frame.window(), index, 11, 8, top, 32, 28);
            top += 30;
        }
        frame.window().setHeight(top + 4);
        frame.SetSizeControl(true);
        frame.SetSpaceButton(2);
        frame.SetWidthButton(32);
        frame.SetHeightButton(28);
        frame.ArrangeAsDesigned(controls::ArrangeRequest::Pack);
    };
    // The hidden zoom buttons of the VIEW frame stand outside the packing.
    column(MakeFrame(*form_, 0, "VIEW", "VIEW", 8, 1, 83, 49, 71), PlaneCommandFrame::View);
    // These buttons are created after the VIEW frame was packed, so they stay out of its layout:
    // all sit at 8, 16 and start hidden.
    for (const int index : PlaneFrameButtons(PlaneCommandFrame::Hidden)) {
        MakeCommand(frames_[0]->window(), index, 11, 8, 16, 32, 24).window().hide();
    }
    // This is read after VIEW is packed, so the library frame starts 2 px below VIEW's final
    // bottom edge.
    const int libraryTop = frames_[0]->window().top() + frames_[0]->window().height() + 2;
    column(MakeFrame(*form_, 1, "KUTUPHANE", "LIBRARY", 8, 1, libraryTop, 49, 139), PlaneCommandFrame::Library);

    helpimg_ = std::make_unique<platform::Window>(form_.get());
    helpimg_->setName("Helpimg");
    helpimg_->setGeometry(5, 418, 26, 26);
    helpimg_->setBackColor(0xC0C0C0);
    helpimg_->surface().clear();
    helpimg_->surface().frameRect({3, 3, 23, 23}, 0x800000);
    helpimg_->surface().drawText(8, 6, "?", 0x800000);
    helpimg_->setToolTipText("celik proje ornegi");
    helpimg_->setTag("celik proje ornegi");
    helpimg_->setMousePointer(platform::MousePointer::UpArrow);
    helpimg_->onClick = [this] { commands_.SampleProjectClick(); };

    cadLogo_ = std::make_unique<controls::CadLogo>(form_.get(), "CadLogo1");
    cadLogo_->initProperties();
    cadLogo_->SetCaption("KIV1^DUZLEM CERCEVE");
    // The logo strip starts PlaneLogoStripHeight above the window's foot, clamped to 0 on a very
    // low screen.
    cadLogo_->window().setGeometry(-1, std::max(0, s_.ScreenPixels[1] - PlaneLogoStripHeight), controls::CadLogo::kWidth,
                                   PlaneLogoStripHeight);
}

void PlaneMainWindow::BuildCanvas()
{
    scr_ = std::make_unique<platform::Window>(form_.get());
    scr_->setName("SCR");
    scr_->setBackColor(kBlack);
    scr_->setCanFocus(true);
    scr_->onPaint = [this] { ComposeCanvas(); };
    scr_->onMouseDown = [this](platform::MouseEvent& e) {
        mouse_.MouseDown(e.button, e.shift, static_cast<int>(e.x), static_cast<int>(e.y));
    };
    scr_->onMouseMove = [this](platform::MouseEvent& e) {
        mouse_.MouseMove(e.button, e.shift, static_cast<int>(e.x), static_cast<int>(e.y));
    };
    scr_->onMouseUp = [this](platform::MouseEvent& e) {
        mouse_.MouseUp(e.button, e.shift, static_cast<int>(e.x), static_cast<int>(e.y));
    };
    // The wheel turned away from the user zooms in (a negative rotation).
    scr_->onMouseWheel = [this](platform::WheelEvent& e) { mouse_.Wheel(-e.delta); };

    label1_ = std::make_unique<platform::Label>(scr_.get());
    label1_->setName("Label1");
    label1_->setTransparent(false);
    label1_->setLabelBackColor(kHoverBack);
    label1_->setForeColor(kBlack);
    // The hover label lets mouse events through, so the canvas keeps getting moves under it.
    label1_->setAutoSize(true);
    label1_->setFontSize(8.25);
    label1_->setTakesMouse(false);
    label1_->hide();

    altnot_ = MakeLabel(*form_, "", "", 44, 755, 600, 15);
    altnot_->setName("ALTNOT");
    altnot_->setForeColor(kPromptColour);
    platform::Font bold = altnot_->font();
    bold.bold = true;
    altnot_->setFont(bold);

    // A separate fixed dialog owned by the main form; its canvas carries the overview drawing.
    dynzoom_ = std::make_unique<platform::Form>();
    dynzoom_->setName("DYNZOOM");
    dynzoom_->setCaption("           DYNAMIC    ZOOM");
    dynzoom_->setOwner(form_.get());
    dynzoom_->setWindowKind(platform::WindowKind::FixedDialog);
    dynzoomCanvas_ = std::make_unique<platform::Window>(dynzoom_.get());
    dynzoomCanvas_->setBackColor(kBlack);

    // Until the start-up lays the window out, the canvas has the design's size.
    ResizeCanvas(975, 673);
}

void PlaneMainWindow::BuildMenus()
{
    memberMenu_.addItem("Member Data", [this] { mouse_.MemberDataItem(); });
    memberMenu_.addItem("Member Delete", [this] { mouse_.MemberDeleteItem(); });
    memberMenu_.addItem("Member Copy", [this] { mouse_.MemberCopyItem(); });
    memberMenu_.addItem("Member Move", [this] { mouse_.MemberMoveItem(); });
    jointMenu_.addItem("Joint Data", [this] { mouse_.JointDataItem(); });
    jointMenu_.addItem("Joint Move", [this] { mouse_.JointMoveItem(); });
}

void PlaneMainWindow::ResizeCanvas(int width, int height)
{
    // Sizes are clamped to 1 pixel. drawing_ is recreated at the new size, so whatever it held is
    // gone until the next redraw. The listener repaints the canvas whenever the drawing changes.
    width = std::max(1, width);
    height = std::max(1, height);
    scr_->setGeometry(50, 80, width, height);
    drawing_ = std::make_unique<SurfacePlaneCanvas>(width, height);
    drawing_->surface().setChangeListener([this] { scr_->invalidate(); });
    // The overview is a fifth of the canvas: 975 × 673 gives 195 × 134.
    const int thumbWidth = std::max(1, width / 5), thumbHeight = std::max(1, height / 5);
    dynzoom_->setGeometry(0, 0, thumbWidth, thumbHeight);
    dynzoomCanvas_->setGeometry(0, 0, thumbWidth, thumbHeight);
    overviewCanvas_ = std::make_unique<SurfacePlaneCanvas>(dynzoomCanvas_->surface());
    scr_->invalidate();
}

// The canvas shows the drawing with the lines of the picks inverted over it.
void PlaneMainWindow::ComposeCanvas()
{
    platform::Surface& shown = scr_->surface();
    const platform::Surface& picture = drawing_->surface();
    // Each paint starts from a clean copy of the drawing, so hiding a pick line needs only an
    // invalidate, not a second inversion.
    shown.copyFrom(picture, {0, 0, picture.width(), picture.height()}, 0, 0);
    if (line1Visible_)
        for (int k = 0; k < windowLineCount_; ++k) {
            const Line& l = windowLines_[static_cast<std::size_t>(k)];
            InvertThickLine(shown, l.x1, l.y1, l.x2, l.y2, l.width);
        }
    if (panLineVisible_) InvertThickLine(shown, panLine_.x1, panLine_.y1, panLine_.x2, panLine_.y2, 3);
    for (const RubberBand& band : rubberBands_)
        InvertThickLine(shown, static_cast<int>(band.fromX), static_cast<int>(band.fromY), static_cast<int>(band.toX),
                        static_cast<int>(band.toY), band.width);
}

// ---- PlaneMainWindowPort ----

void PlaneMainWindow::layoutControls(const PlaneWindowLayout& layout)
{
    // Resizing first recreates drawing_ at the laid-out size; the moves that follow do not alter
    // it.
    ResizeCanvas(layout.canvasWidth, layout.canvasHeight);
    scr_->move(layout.canvasLeft, layout.canvasTop);
    altnot_->move(44, layout.promptTop);
    // The prompt runs from x = 44 to 4 px short of the right edge, with width 0 on a screen that
    // narrow.
    altnot_->setWidth(std::max(0, s_.ScreenPixels[0] - 44 - 4));
    // The logo strip sits at the bottom of the left edge, but never over a key of the left-hand frames:
    // on a low screen it is shorter, so that it still ends at the foot of the window.
    const platform::Window& library = frames_[1]->window();
    // keysBottom is 2 px below the lower of the library frame and the help picture.
    const int keysBottom = std::max(library.top() + library.height(), helpimg_->top() + helpimg_->height()) + 2;
    const LogoStripPlace logo = PlaceLogoStrip(s_.ScreenPixels[1], keysBottom, PlaneLogoStripHeight,
                                                    layout.logoTopFromBottom, cadLogo_->Picture1().height());
    cadLogo_->window().setGeometry(layout.logoLeft, logo.Top, controls::CadLogo::kWidth, logo.Height);
    cadLogo_->window().setVisible(logo.Shown);
    frames_[2]->window().move(layout.dataFrameLeft, layout.dataFrameTop);
    frames_[3]->window().move(layout.resultsFrameLeft, layout.resultsFrameTop);
    // Laying out resets the view to data input with no pick showing: results frame hidden, hover
    // label, lines and bands cleared, prompt empty, readout at zero.
    frames_[3]->window().hide();
    frames_[4]->window().move(layout.casesFrameLeft, layout.casesFrameTop);
    command_[2]->window().setLeft(layout.helpButtonLeft);
    label1_->hide();
    hideWindowLines();
    showRubberBands({});
    altnot_->setCaption("");
    koorx_->setCaption("X=0");
    koory_->setCaption("Y=0");
    fillingLists_ = true;
    // The font list is set under the guard so that no FontSizeClick is triggered.
    combo1_->setListIndex(layout.labelFontItem);
    fillingLists_ = false;
}

void PlaneMainWindow::showAndRefresh()
{
    form_->show();
    form_->refresh();
}

void PlaneMainWindow::setCaseList(const std::vector<std::string>& items, int shownItem)
{
    // Refilling under the guard keeps clear, addItem and setListIndex from calling LoadCaseClick.
    fillingLists_ = true;
    combo2_->clear();
    for (const std::string& item : items) combo2_->addItem(item);
    combo2_->setListIndex(shownItem);
    combo2_->setTag("1");
    fillingLists_ = false;
}

// This delegates to the free FitAndRedraw with this window as its host; UpdateOverviewThumbnail
// below is called the same way.
void PlaneMainWindow::fitAndRedraw() { FitAndRedraw(s_, *this); }

void PlaneMainWindow::prepareOverview() { UpdateOverviewThumbnail(s_, *this); }

void PlaneMainWindow::enable() { form_->setEnabled(true); }

// A modal box with only OK, titled "Kiv1".
void PlaneMainWindow::showMessage(const std::string& text) { platform::messageBox(text, platform::MessageStyle::OkOnly, "Kiv1"); }

// ---- PlaneCanvasHost ----

void PlaneMainWindow::setOverviewVisible(bool)
{
    // The overview only receives a copy of the drawing; it is never shown, so it does not flash.
}

kiv1::PixelRect PlaneMainWindow::canvasPlacement() const
{
    // Right and bottom are left + width and top + height in the form's pixel coordinates.
    return {scr_->left(), scr_->top(), scr_->left() + scr_->width(), scr_->top() + scr_->height()};
}

void PlaneMainWindow::clipCursor(const kiv1::PixelRect&)
{
    // The desktop offers no confinement of the pointer to a rectangle; the pointer stays free.
}

// Mode button 1 is the analysis-results mode.
void PlaneMainWindow::setAnalysisEnabled(bool enabled) { mainOps_[1]->setEnabled(enabled); }

void PlaneMainWindow::setPrompt(const std::string& text) { altnot_->setCaption(text); }

void PlaneMainWindow::showRubberBands(const std::vector<RubberBand>& lines)
{
    rubberBands_ = lines;
    scr_->invalidate();
}

// ---- PlaneWindowControls ----

bool PlaneMainWindow::commandPressed(int index) const
{
    // An index out of range, or a slot with no button, reads as not pressed; the setters below
    // ignore such an index.
    return index >= 0 && index < CommandCount && command_[static_cast<std::size_t>(index)] &&
           command_[static_cast<std::size_t>(index)]->value();
}

void PlaneMainWindow::setCommandPressed(int index, bool pressed)
{
    if (index >= 0 && index < CommandCount && command_[static_cast<std::size_t>(index)])
        command_[static_cast<std::size_t>(index)]->setValue(pressed);
}

void PlaneMainWindow::setCommandEnabled(int index, bool enabled)
{
    if (index >= 0 && index < CommandCount && command_[static_cast<std::size_t>(index)])
        command_[static_cast<std::size_t>(index)]->setEnabled(enabled);
}

// at() throws std::out_of_range for any index other than 0 or 1.
bool PlaneMainWindow::modePressed(int index) const { return mainOps_.at(static_cast<std::size_t>(index))->value(); }

void PlaneMainWindow::setModePressed(int index, bool pressed) { mainOps_.at(static_cast<std::size_t>(index))->setValue(pressed); }

void PlaneMainWindow::setFrameVisible(int frame, bool visible)
{
    // Frames 0 to 5 are the ones MakeFrame fills; other indexes are ignored.
    if (frame >= 0 && frame < 6 && frames_[static_cast<std::size_t>(frame)])
        frames_[static_cast<std::size_t>(frame)]->window().setVisible(visible);
}

void PlaneMainWindow::setBusyCursor(bool busy)
{
    platform::setScreenPointer(busy ? platform::MousePointer::Hourglass : platform::MousePointer::Default);
}

void PlaneMainWindow::refreshWindow() { form_->refresh(); }

void PlaneMainWindow::showCaseEntry(int entry)
{
    fillingLists_ = true;
    combo2_->setListIndex(entry);
    combo2_->setTag(std::to_string(entry));
    fillingLists_ = false;
}

void PlaneMainWindow::showZoomRectangle(int x1, int y1, int x2, int y2)
{
    // The four one-pixel edges of the rectangle, top, bottom, left and right, are drawn in that
    // order.
    windowLines_[0] = {x1, y1, x2, y1, 1};
    windowLines_[1] = {x1, y2, x2, y2, 1};
    windowLines_[2] = {x1, y1, x1, y2, 1};
    windowLines_[3] = {x2, y1, x2, y2, 1};
    windowLineCount_ = 4;
    line1Visible_ = true;
    scr_->invalidate();
}

void PlaneMainWindow::showMemberRubberBand(int x1, int y1, int x2, int y2)
{
    // A member being drawn shows as one 3-pixel line from its first joint to the pointer.
    windowLines_[0] = {x1, y1, x2, y2, 3};
    windowLineCount_ = 1;
    line1Visible_ = true;
    scr_->invalidate();
}

void PlaneMainWindow::hideWindowLines()
{
    line1Visible_ = false;
    windowLineCount_ = 0;
    windowLines_[0].width = 1;
    scr_->invalidate();
}

void PlaneMainWindow::showPanLine(int x1, int y1, int x2, int y2)
{
    panLine_ = {x1, y1, x2, y2, 3};
    panLineVisible_ = true;
    scr_->invalidate();
}

void PlaneMainWindow::hidePanLine()
{
    // If the line is already hidden, this returns without another repaint.
    if (!panLineVisible_) return;
    panLineVisible_ = false;
    scr_->invalidate();
}

void PlaneMainWindow::setPanPointer(bool on)
{
    panPointer_ = on;
    // The four-way pointer shows while a pan is in progress.
    scr_->setMousePointer(on ? platform::MousePointer::SizeAll : platform::MousePointer::Default);
}

void PlaneMainWindow::showHoverLabel(const std::string& text, int left, int top)
{
    label1_->setCaption(text);
    label1_->move(left, top);
    label1_->show();
}

void PlaneMainWindow::hideHoverLabel() { label1_->hide(); }

void PlaneMainWindow::setCoordinates(const std::string& x, const std::string& y)
{
    koorx_->setCaption(x);
    koory_->setCaption(y);
}

void PlaneMainWindow::popupMemberMenu(const std::string& firstItem, int x, int y)
{
    memberMenu_.setItemCaption(0, firstItem);
    memberMenu_.popup(*scr_, {x, y});
}

void PlaneMainWindow::popupJointMenu(const std::string& firstItem, int x, int y)
{
    jointMenu_.setItemCaption(0, firstItem);
    jointMenu_.popup(*scr_, {x, y});
}

void PlaneMainWindow::focusAfterWheel()
{
    // Focus goes back to the canvas unless a data page is showing. Pending events are processed
    // before the wheel handling continues.
    if (!(DataPageShown && DataPageShown())) scr_->setFocus();
    platform::doEvents();
}

void PlaneMainWindow::minimise()
{
    // Result windows are hidden first, so they do not stay on screen over a minimised main window.
    if (HideResultWindows) HideResultWindows();
    form_->minimise();
}

// The path goes to the platform as a narrow string.
bool PlaneMainWindow::openDocument(const std::filesystem::path& path) { return platform::openDocument(path.string()); }

}  // namespace kiv1
