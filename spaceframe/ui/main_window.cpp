/*
 * Builds and runs the main window. The constructor creates the frameless form, its four regions
 * (top, left, bottom, client), every bar's controls and the three view panes, and wires each
 * control's event to MainCommands. It then attaches itself to ProgramState as host and calls Load,
 * which reads the settings, places, localizes and DPI-scales the form. The first Activate, guarded
 * by StartupDone, tiles and shows the views and runs the start-up. LayoutBars sets every bar's
 * geometry from the form's size on each resize, and Resized retiles the views only once start-up
 * has settled.
 */
#include "spaceframe/ui/main_window.h"

#include <cmath>

#include "controls/logo_strip_place.h"
#include "controls/main_mode_button.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/geometry.h"
#include "spaceframe/model/start_up.h"
#include "spaceframe/ui/empty_view_pane.h"
#include "spaceframe/ui/localize_form.h"
#include "spaceframe/ui/main_command_table.h"
#include "spaceframe/ui/main_window_pictures.h"
#include "spaceframe/ui/scale_form_for_dpi.h"

namespace kiv3d {
namespace {

constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kPromptColour = 0x0000C0;  // dark red
constexpr platform::Colour kCoordinateColour = 0xFF0000;  // blue
constexpr int kMenuTop = 4;                               // the menus' top inside the band (34 pixels down)
constexpr int kMenuHeight = 44;
constexpr int kInputsWidth = 322;
constexpr int kLogoStripHeight = 300;  // the logo strip's height as designed (pixels)

// Rounds twips to the nearest whole pixel, e.g. with 15 twips per pixel 1200 twips give 80 pixels.
int Px(double twips) { return static_cast<int>(std::lround(twips / platform::TwipsPerPixel)); }

std::unique_ptr<platform::Label> MakeLabel(platform::Window& parent, const std::string& caption,
                                           const std::string& english, int left, int top, int width, int height)
{
    auto label = std::make_unique<platform::Label>(&parent);
    label->setCaption(caption);
    // The English text travels in the tag, next to the caption that is shown.
    label->setTag(english);
    label->setTransparent(true);
    label->setGeometry(left, top, width, height);
    return label;
}

}  // namespace

KivMain::KivMain(ProgramState& s, AnalysisState& a, std::filesystem::path executableFolder, MainWindowDialogs dialogs,
                 ViewPaneFactory panes)
    : s_(s), a_(a), executableFolder_(std::move(executableFolder)), dialogs_(std::move(dialogs)), commands_(s, a, *this)
{
    // The application object is ensured before any form or window is created.
    platform::ensureApplication();
    // The default ending leaves the event loop; the program may replace EndProgram.
    EndProgram = [](int code) { platform::quitApplication(code); };
    form_ = std::make_unique<platform::Form>();
    form_->setName("KivMain");
    form_->setCaption("Kiv3D");
    form_->setFrameless(true);  // the top bar replaces caption and border
    form_->setBackColor(0x808080);
    // The program ends through the exit confirmation or a failed start-up only.
    form_->onQueryUnload = [this](bool& cancel) { cancel = !ending_; };
    form_->onActivate = [this] { Activate(); };
    form_->onResize = [this] { Resized(); };

    // The four regions are children of the form and get their geometry only in LayoutBars.
    pictureTop_ = std::make_unique<platform::Window>(form_.get());
    pictureTop_->setBackColor(kWhite);
    pictureLeft_ = std::make_unique<platform::Window>(form_.get());
    pictureBottom_ = std::make_unique<platform::Window>(form_.get());
    clientArea_ = std::make_unique<platform::Window>(form_.get());
    clientArea_->setBackColor(0x808080);
    // The bottom bar is built last of the bars; LayoutBars returns early while butFrm2_ is
    // missing, so a resize raised during building touches no unbuilt frame.
    BuildTopBar();
    BuildLeftStrip();
    BuildBottomBar();
    // An empty factory falls back to the empty view panes.
    BuildViews(panes ? std::move(panes) : EmptyViewPaneFactory());
    splitGrips_ = std::make_unique<ViewSplitGrips>(s_, *clientArea_);

    // The result windows reach the main window only through this host: they can disable the form
    // and refresh a view's pane window.
    ResultWindowHost resultHost;
    resultHost.Owner = form_.get();
    resultHost.SetMainWindowEnabled = [this](bool on) { form_->setEnabled(on); };
    resultHost.RefreshViewSurface = [this](ViewWindow view) {
        // A view whose pane is not loaded gives null, and nothing is refreshed.
        if (ViewPane* pane = LoadedPane(view)) pane->PaneWindow().refresh();
    };
    analysis_ = std::make_unique<AnalysisWindow>(s_, resultHost);
    memberResults_ = std::make_unique<MemberResultsWindow>(s_, a_, resultHost);

    // Attached before Load, so the state can call this window's ViewHost methods from then on; the
    // destructor detaches it.
    s_.AttachHost(this);
    Load();
}

KivMain::~KivMain()
{
    // Detached first so that no call from the state reaches a window being torn down; ending_ lets
    // any unload query raised now go through.
    s_.AttachHost(nullptr);
    ending_ = true;
}

// ---- Load and first activation ----

void KivMain::Load()
{
    s_.RefillingCaseList = 1;
    s_.PiConstant = 4 * std::atan(1.0);
    // With 15 twips per pixel the factor is 1.0; with 12 it is 1.25.
    s_.PixelFactor = static_cast<float>(15.0 / platform::TwipsPerPixel);
    const platform::Size screen = platform::screenSize();
    // The full screen is stored first and then replaced by the placed window's size once
    // StartPlacement has chosen it.
    s_.ScreenPixels = {screen.width, screen.height};

    const MainWindowSettings settings = ReadMainWindowSettings(
        [](const std::string& key, const std::string& fallback) { return platform::getSetting("Settings", key, fallback); },
        screen.width, screen.height);
    s_.FixedSizeMode = settings.FixedSizeMode;
    s_.TaskBarMode = settings.TaskBarMode;
    const PixelRect place = StartPlacement(settings, screen.width, screen.height, DesktopTaskBar());
    s_.ScreenPixels = {place.Width, place.Height};
    form_->setGeometry(place.Left, place.Top, place.Width, place.Height);

    s_.LanguageFlag = settings.Language;
    // Dialogs take the second language for any nonzero language flag.
    platform::setDialogLanguage(s_.LanguageFlag != 0);
    LocalizeForm(s_, *form_);
    ScaleFormForDpi(*form_);

    // The bars are laid out for the placed size after localizing and scaling.
    LayoutBars();
    s_.WindowLayout[0] = 2;
    // A StartupDone of 0 lets the first Activate run the start-up.
    s_.StartupDone = 0;
    altnot_->setCaption("");
    // The coordinate read-out starts at zero on all three axes.
    koor_[0]->setCaption("X=0");
    koor_[1]->setCaption("Y=0");
    koor_[2]->setCaption("Z=0");
    s_.TilingState = 0;
}

void KivMain::Show()
{
    form_->show();
    // Pending events run first so the form appears before the start-up; Activate is also raised by
    // onActivate, and the StartupDone guard makes whichever call comes second return at once.
    platform::doEvents();
    Activate();
}

void KivMain::Activate()
{
    if (s_.StartupDone != 0) return;
    s_.StartupDone = -1;  // set first: the start-up's own messages activate the window again
    s_.ViewFlags = {1, 1, 1};
    s_.WindowLayout[0] = 2;
    // Each view child starts at half the inner size, rounded to nearest, e.g. an inner width of
    // 1001 gives 500.
    s_.ChildWidth = std::nearbyint(InnerWidth() / 2);
    s_.ChildHeight = std::nearbyint(InnerHeight() / 2);
    // WindowLayout[0] is held at 2 while tiling and showing the views and reset to 0 afterwards;
    // Resized retiles only when it is 0, so resizes raised by this opening do not retile.
    TileViewWindows(s_);
    s_.WindowLayout[0] = 2;
    for (const ViewWindow view : {ViewWindow::Plan, ViewWindow::Section, ViewWindow::View3D}) ShowView(view);
    s_.WindowLayout[0] = 0;
    // ending_ is set before EndProgram so that the unload query does not cancel the close.
    if (!RunStartUp(s_, executableFolder_)) {
        // The message naming the file has been shown.
        ending_ = true;
        if (EndProgram) EndProgram(1);
        return;
    }
    // Runs only after a successful start-up.
    commands_.ApplyPrintViewerRule();
}

MainWindowServices KivMain::Services()
{
    // The services capture this; they must not be called once the window is gone.
    MainWindowServices services;
    services.Owner = form_.get();
    services.EnterDataInput = [this] { commands_.EnterDataInput(); };
    services.UnloadResultWindows = [this] { UnloadResultWindows(); };
    return services;
}

// ---- Building the bars ----

controls::Button& KivMain::MakeCommandButton(platform::Window& parent, int index, int style)
{
    // index must name a command in the table, since the lookup is dereferenced without a check.
    const CommandInfo& command = *FindCommand(index);
    auto button = std::make_unique<controls::Button>(&parent);
    controls::Button& b = *button;
    b.setName("Button1");
    b.setIndex(index);
    b.initProperties();
    b.setWhatsThisHelpId(2);
    b.setStyle(style);
    b.setCheckBoxBehaviour(command.Toggle);
    b.setValue(command.StartsPressed);
    // Help-frame commands show their Turkish caption; all others show a masked picture, with the
    // Turkish text as tooltip.
    if (command.Frame == CommandFrame::Help) {
        b.setCaption(command.Turkish);
        b.window().setTag(command.English);
    } else {
        b.setCaption("");
        b.setPicture(CommandPicture(index));
        b.setMaskColor(kCommandPictureMask);
        b.setUseMaskColor(true);
        b.window().setToolTipText(command.Turkish);
        b.window().setTag(command.English);
    }
    b.onClick = [this, index] { commands_.CommandClick(index); };
    // The button is kept at its command index, so index must be below kCommandCount.
    button1_[static_cast<std::size_t>(index)] = std::move(button);
    return b;
}

void KivMain::ArrangeMenu(controls::ButFrm& frame, CommandFrame which, int left, int top)
{
    // MenuDir 1 lays the buttons out in a column; any other value gives a row.
    const bool column = frame.MenuDir() == 1;
    const std::vector<int> order = FrameButtonOrder(which);
    const int size = column ? 32 : 28;
    const int count = static_cast<int>(order.size());
    // A column of 4 buttons is 22 + 4 * 34 = 158 pixels high; a row of 5 is 10 + 5 * 30 = 160
    // pixels wide.
    if (column)
        frame.window().setGeometry(left, top, 49, 22 + count * (size + 2));
    else
        frame.window().setGeometry(left, top, 10 + count * (size + 2), kMenuHeight);
    int at = 0;
    for (const int index : order) {
        // Each button goes into the frame's own window, in the order the frame's table gives.
        controls::Button& b = MakeCommandButton(frame.window(), index, column ? 11 : 10);
        if (column)
            b.window().setGeometry(8, 18 + at * (size + 2), size, 28);
        else
            b.window().setGeometry(6 + at * (size + 2), 14, size, 26);
        ++at;
    }
    // The frame is told the button metrics used above before it packs them.
    frame.SetSizeControl(true);
    frame.SetSpaceButton(2);
    frame.SetWidthButton(static_cast<std::uint8_t>(size));
    frame.SetHeightButton(static_cast<std::uint8_t>(column ? 28 : 26));
    frame.ArrangeAsDesigned(controls::ArrangeRequest::Pack);
}

void KivMain::BuildTopBar()
{
    topBar_ = std::make_unique<controls::OutTopBar>(pictureTop_.get(), "KivTopBar1");
    topBar_->initProperties();
    topBar_->SetPrnOff(true);
    topBar_->ButtonClick = [this](std::int16_t& button) { commands_.TopBarClick(button); };
    platform::Window& bar = topBar_->window();

    const char* modes[3][2] = {{"BILGI GIRISI", "DATA INPUT"}, {"ANALIZ", "ANALYSIS"},
                               {"ANALIZ SONUCLARI", "ANALYSIS RESULTS"}};
    const int modeWidths[3] = {104, 80, 136};
    // The mode buttons stand at 190, 298 and 382, the last ending at 518; with the 4-pixel gap and
    // 12 more, the file buttons start at 534 and step 28 pixels.
    int left = 190;
    for (int i = 0; i < 3; ++i) {
        auto button =
            controls::MakeMainModeButton(bar, i, modes[i][0], modes[i][1], platform::Rect::fromSize(left, 4, modeWidths[i], 22));
        left += modeWidths[i] + 4;
        button->onClick = [this, i] { commands_.ModeClick(i); };
        mainOps_[static_cast<std::size_t>(i)] = std::move(button);
    }
    left += 12;
    for (const int index : FrameButtonOrder(CommandFrame::TopBar)) {
        controls::Button& b = MakeCommandButton(bar, index, 12);
        b.window().setGeometry(left, 3, 26, 24);
        left += 28;
    }
    // Command 29 is made with the bar's button style, but hidden at the bar's left edge.
    controls::Button& help = MakeCommandButton(bar, 29, 12);
    help.window().setGeometry(0, 4, 60, 22);
    help.window().hide();

    // The tool menus stand in the band under the strip.
    const struct {
        int index;
        const char* caption;
        const char* english;
        CommandFrame frame;
    } menus[] = {
        {2, "BILGI GIRISI MENUSU", "DATA/EDIT MENU", CommandFrame::DataEdit},
        {3, "ANALIZ SONUCLARI MENUSU", "ANALYSIS RESULT MENU", CommandFrame::AnalysisResults},
        {5, "SECIM OPSIYONU", "SELECT OPTION", CommandFrame::SelectOption},
    };
    // The tool menus fill frames_ at 2, 3 and 5; the inputs take 4 and the left strip 0 and 1, so
    // all six slots exist once the constructor's building is done.
    for (const auto& menu : menus) {
        auto frame = std::make_unique<controls::ButFrm>(&bar);
        frame->setName("Frame");
        frame->setIndex(menu.index);
        frame->initProperties();
        frame->SetBorderType(8);
        frame->SetMenuDir(0);
        frame->SetMenuEnabled(true);
        frame->SetCaption(menu.caption);
        frame->window().setTag(menu.english);
        frames_[static_cast<std::size_t>(menu.index)] = std::move(frame);
    }
    // The menus start kMenuTop pixels below the top bar's strip.
    const int menusTop = controls::OutTopBar::kStripHeight + kMenuTop;
    // The data and results menus share one place, with the results menu hidden; the select option
    // menu stands 8 pixels right of the data menu.
    ArrangeMenu(*frames_[2], CommandFrame::DataEdit, 4, menusTop);
    ArrangeMenu(*frames_[3], CommandFrame::AnalysisResults, 4, menusTop);
    ArrangeMenu(*frames_[5], CommandFrame::SelectOption, frames_[2]->window().left() + frames_[2]->window().width() + 8,
                menusTop);
    frames_[3]->window().hide();

    // The inputs: load case, text size, scale, and the view switches.
    auto inputs = std::make_unique<controls::ButFrm>(&bar);
    inputs->setName("Frame");
    inputs->setIndex(4);
    inputs->initProperties();
    inputs->SetBorderType(2);
    inputs->SetCaption("");
    inputs->window().setGeometry(0, menusTop, kInputsWidth, kMenuHeight);
    platform::Window& box = inputs->window();
    label2_[1] = MakeLabel(box, "YUKLEME TIPI", "LOADING TYPE", 6, 3, 110, 13);
    label2_[0] = MakeLabel(box, "FONT", "FONT", 120, 3, 44, 13);
    label2_[2] = MakeLabel(box, "YUK OLCEGI", "LOAD SCALE", 168, 3, 120, 13);
    // All three labels exist at this point, so every slot is set.
    for (auto& label : label2_) label->setFontSize(7);
    combo2_ = std::make_unique<platform::ComboBox>(&box);
    combo2_->setGeometry(6, 17, 110, 22);
    combo2_->onChoose = [this] {
        // fillingLists_ keeps selections made from code from reaching the commands.
        if (!fillingLists_) commands_.LoadCaseClick(combo2_->listIndex());
    };
    combo1_ = std::make_unique<platform::ComboBox>(&box);
    combo1_->setGeometry(120, 17, 44, 22);
    combo1_->onChoose = [this] {
        if (!fillingLists_) commands_.FontSizeClick(combo1_->text());
    };
    txtScale_ = std::make_unique<platform::TextBox>(&box);
    txtScale_->setGeometry(168, 17, 54, 22);
    txtScale_->setText("1");
    txtScale_->onKeyDown = [this](platform::KeyEvent& e) {
        // Key code 13 is Enter; leaving the box also hands its text on, through ScaleLostFocus.
        if (e.keyCode == 13) commands_.ScaleEntered(txtScale_->text());
    };
    txtScale_->onLostFocus = [this] { commands_.ScaleLostFocus(txtScale_->text()); };
    const char* views[3][2] = {{"P", "PLAN"}, {"K", "KESIT"}, {"3D", "3D"}};
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_unique<controls::Button>(&box);
        button->setName("ViewBut");
        button->setIndex(i);
        button->initProperties();
        button->setStyle(7);
        button->setCaption(views[i][0]);
        button->window().setToolTipText(views[i][1]);
        button->setCheckBoxBehaviour(true);
        // The switches start pressed, as Activate sets all three view flags to 1; at 228, 258 and
        // 288, 28 wide, they end at 316, inside the 322-pixel frame.
        button->setValue(true);
        button->window().setGeometry(228 + 30 * i, 15, 28, 25);
        button->onClick = [this, i] { commands_.ViewSwitchClick(i); };
        viewBut_[static_cast<std::size_t>(i)] = std::move(button);
    }
    frames_[4] = std::move(inputs);
}

void KivMain::BuildLeftStrip()
{
    pictureLeft_->setBackColor(platform::ButtonFaceRef);
    const struct {
        int index;
        const char* caption;
        const char* english;
        CommandFrame frame;
    } menus[] = {{0, "VIEW", "VIEW", CommandFrame::View}, {1, "KUTUPHANE", "LIBRARY", CommandFrame::Library}};
    int top = 4;
    for (const auto& menu : menus) {
        auto frame = std::make_unique<controls::ButFrm>(pictureLeft_.get());
        frame->setName("Frame");
        frame->setIndex(menu.index);
        frame->initProperties();
        frame->SetBorderType(8);
        frame->SetMenuDir(1);
        frame->SetMenuEnabled(true);
        frame->SetCaption(menu.caption);
        frame->window().setTag(menu.english);
        // The left menus stack downwards from 4, each 8 pixels below the previous frame's bottom.
        ArrangeMenu(*frame, menu.frame, 2, top);
        top = frame->window().top() + frame->window().height() + 8;
        frames_[static_cast<std::size_t>(menu.index)] = std::move(frame);
    }
    helpimg_ = std::make_unique<platform::Window>(pictureLeft_.get());
    helpimg_->setName("Helpimg");
    // The sample-project picture sits under the last menu at the next stacked top.
    helpimg_->setGeometry(8, top, 36, 36);
    helpimg_->surface().drawPicture(*SampleProjectPicture(), 0, 0);
    helpimg_->setToolTipText("celik proje ornegi");
    helpimg_->setTag("steel project sample");
    helpimg_->setMousePointer(platform::MousePointer::UpArrow);
    helpimg_->onClick = [this] { commands_.SampleProjectClick(); };

    cadLogo_ = std::make_unique<controls::CadLogo>(pictureLeft_.get(), "CadLogo1");
    cadLogo_->initProperties();
    cadLogo_->SetCaption("KIV3D^UZAY CERCEVE");
    // The logo gets its designed height here; LayoutBars moves, shortens or hides it.
    cadLogo_->window().setGeometry(0, 0, controls::CadLogo::kWidth, kLogoStripHeight);
}

void KivMain::BuildBottomBar()
{
    pictureBottom_->setBackColor(platform::ButtonFaceRef);
    taskBar_ = std::make_unique<controls::Button>(pictureBottom_.get());
    taskBar_->setName("TaskBar");
    taskBar_->initProperties();
    taskBar_->setStyle(2);
    taskBar_->setCaption("Taskbar");
    taskBar_->window().setGeometry(2, 1, 60, 20);
    // The task-bar button toggles the room left for the desktop's task bar.
    taskBar_->onClick = [this] { ToggleTaskBarRoom(); };

    // The prompt line's width is set again in LayoutBars, stopping short of the coordinates frame.
    altnot_ = MakeLabel(*pictureBottom_, "", "", 70, 3, 400, 16);
    altnot_->setForeColor(kPromptColour);
    platform::Font bold = altnot_->font();
    bold.bold = true;
    altnot_->setFont(bold);

    butFrm2_ = std::make_unique<controls::ButFrm>(pictureBottom_.get());
    butFrm2_->setName("ButFrm2");
    butFrm2_->initProperties();
    butFrm2_->SetBorderType(2);
    butFrm2_->SetCaption("KOORDINAT");
    butFrm2_->window().setTag("COORDINATES");
    // Wide enough for the unit "m" after the three coordinates to stand clear of the frame's edge.
    butFrm2_->window().setGeometry(0, 2, 308, 20);
    platform::Window& box = butFrm2_->window();
    for (int axis = 0; axis < 3; ++axis) {
        // Each label starts 62 wide, 64 apart from 96; FitCoordinateLabels then sizes them to
        // their text.
        koor_[static_cast<std::size_t>(axis)] = MakeLabel(box, "", "", 96 + 64 * axis, 3, 62, 15);
        platform::Label& label = *koor_[static_cast<std::size_t>(axis)];
        label.setForeColor(kCoordinateColour);
        platform::Font font = label.font();
        font.bold = true;
        label.setFont(font);
    }
    label4_ = MakeLabel(box, "m", "m", 290, 3, 14, 15);
    static const char* names[3] = {"koorx", "koory", "koorz"};
    for (int axis = 0; axis < 3; ++axis) koor_[static_cast<std::size_t>(axis)]->setName(names[axis]);
    FitCoordinateLabels();
}

bool KivMain::FitCoordinateLabels()
{
    // Each label holds at least a coordinate ten kilometres out to the millimetre, and grows (never shrinks,
    // so the read-out does not jump about) for a longer one; the unit follows the last label.
    constexpr int kFirstLeft = 96, kGap = 2, kUnitWidth = 14;
    platform::Surface measure(1, 1);
    int left = kFirstLeft;
    for (int axis = 0; axis < 3; ++axis) {
        platform::Label& label = *koor_[static_cast<std::size_t>(axis)];
        measure.setFont(label.font());
        // The sample picks its axis letter, e.g. "Y=-9999.999" for the second label.
        const std::string widest = std::string(1, "XYZ"[axis]) + "=-9999.999";
        // The wider of the sample and the current caption is taken, with 2 pixels of margin.
        const int needed = std::max(measure.textWidth(widest), measure.textWidth(label.caption())) + 2;
        label.setGeometry(left, label.top(), std::max(label.width(), needed), label.height());
        left += label.width() + kGap;
    }
    label4_->setLeft(left);
    platform::Window& frame = butFrm2_->window();
    // Three labels of 62 end at 288 with their gaps, so the frame needs 288 + 14 + 4 = 306 and its
    // 308 stands unchanged; only a wider need grows it.
    const int width = std::max(frame.width(), left + kUnitWidth + 4);
    if (width == frame.width()) return false;
    frame.setWidth(width);
    return true;
}

void KivMain::BuildViews(ViewPaneFactory factory)
{
    for (const ViewWindow view : {ViewWindow::Plan, ViewWindow::Section, ViewWindow::View3D}) {
        // The factory must return a pane for each of the three views; its close request reaches
        // CloseView with the view's index.
        std::unique_ptr<ViewPane> pane = factory(view, *clientArea_);
        const int index = static_cast<int>(view);
        pane->CloseRequested = [this, index] { commands_.CloseView(index); };
        panes_[static_cast<std::size_t>(index)] = std::move(pane);
    }
}

// ---- Layout on a resize, and the task-bar button ----

void KivMain::LayoutBars()
{
    // Returns until the bars exist, since a resize can come while they are being built.
    if (!form_ || !butFrm2_ || !clientArea_) return;
    const int w = form_->width(), h = form_->height();
    const double tx = platform::TwipsPerPixel, ty = platform::TwipsPerPixel;
    // With any twips per pixel these give 80 and 53 pixels (795 / 15 = 53), the same as kTopHeight
    // and kLeftWidth.
    const int topHeight = Px(80 * ty), leftWidth = Px(795.0 / 15 * ty);
    pictureTop_->setGeometry(0, 0, w, topHeight);
    // The bottom bar never rises above the top bar's foot on a very low form.
    pictureBottom_->setGeometry(0, std::max(topHeight, h - kBottomHeight), w, kBottomHeight);
    // The left strip and client area fill the height between the bars, never below zero.
    const int leftHeight = std::max(0, h - topHeight - kBottomHeight);
    pictureLeft_->setGeometry(0, topHeight, leftWidth, leftHeight);
    clientArea_->setGeometry(leftWidth, topHeight, std::max(0, w - leftWidth), leftHeight);

    // The layout is computed in twips; each result is turned back into pixels with Px.
    const BarLayout layout = ComputeBarLayout(w * tx, leftHeight * ty, kLogoStripHeight * ty, w * tx,
                                              butFrm2_->window().width() * tx, ty);
    topBar_->window().setGeometry(0, 0, Px(layout.TopBarWidth), topHeight);
    // The logo strip stands at the foot of the left strip as designed, but never over a key above it: on a
    // low window it is shorter, and hidden when even its logo has no room (the rule Kiv1 keeps too).
    const platform::Window& library = frames_[1]->window();
    // The logo must stay below the lower of the library menu and the sample-project picture, with
    // 2 pixels of gap.
    const int keysBottom = std::max(library.top() + library.height(), helpimg_->top() + helpimg_->height()) + 2;
    const controls::LogoStripPlace logo =
        controls::PlaceLogoStrip(leftHeight, keysBottom, kLogoStripHeight, Px(layout.LogoTop) + kLogoStripHeight - leftHeight,
                                 cadLogo_->Picture1().height());
    cadLogo_->window().setGeometry(Px(layout.LogoLeft), logo.Top, controls::CadLogo::kWidth, logo.Height);
    cadLogo_->window().setVisible(logo.Shown);
    butFrm2_->window().move(Px(layout.CoordinatesLeft), Px(layout.CoordinatesTop));
    frames_[2]->window().setLeft(Px(layout.MenuLeft));
    frames_[3]->window().setLeft(Px(layout.MenuLeft));
    frames_[4]->window().setLeft(Px(layout.InputsFrameLeft));
    // The tool menus and the inputs frame share one top.
    for (const int f : {2, 3, 4, 5}) frames_[static_cast<std::size_t>(f)]->window().setTop(Px(layout.MenusTop));
    // The prompt line stretches to 8 pixels before the coordinates frame, and to zero width when
    // that frame is nearer.
    altnot_->setWidth(std::max(0, butFrm2_->window().left() - altnot_->left() - 8));
    if (splitGrips_) splitGrips_->Place();
}

void KivMain::Resized()
{
    LayoutBars();
    // Once the views are open, they are tiled over the new client area and fitted to their panes, as after
    // a released split drag; the splits are held inside the new area's limits.
    if (s_.StartupDone == 0 || s_.WindowLayout[0] != 0) return;
    TileViewWindows(s_);
    if (splitGrips_) splitGrips_->Place();
}

TaskBar KivMain::DesktopTaskBar() const
{
    // A task bar set for testing replaces the desktop's.
    if (hasTestTaskBar_) return testTaskBar_;
    const platform::Size screen = platform::screenSize();
    const platform::Rect area = platform::workArea();
    // The task bar is taken from where the work area falls short of the screen.
    return TaskBarFromWorkArea(screen.width, screen.height, {area.left, area.top, area.width(), area.height()});
}

void KivMain::ToggleTaskBarRoom()
{
    const platform::Size screen = platform::screenSize();
    const PixelRect now{form_->left(), form_->top(), form_->width(), form_->height()};
    // The button's tag carries the toggle's state from one click to the next; the new tag is
    // stored below.
    const TaskBarToggle toggle =
        kiv3d::ToggleTaskBarRoom(taskBar_->window().tag(), now, screen.width, screen.height, DesktopTaskBar());
    // Nothing moves when the toggle finds no change to make.
    if (!toggle.Changed) return;
    form_->setGeometry(toggle.Window.Left, toggle.Window.Top, toggle.Window.Width, toggle.Window.Height);
    s_.WindowLayout[2] = toggle.WindowLayout2;
    taskBar_->window().setTag(toggle.Tag);
    // After the move the bars are laid out again, the left strip repainted and the views retiled
    // for the new size.
    LayoutBars();
    pictureLeft_->refresh();
    TileViewWindows(s_);
}

}  // namespace kiv3d
