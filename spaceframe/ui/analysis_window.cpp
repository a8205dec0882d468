#include "spaceframe/ui/analysis_window.h"

#include <algorithm>

#include "platform/qt/application.h"
#include "platform/qt/colour.h"
#include "platform/text/report_font_glyphs.h"
#include "spaceframe/ui/localize_form.h"

namespace kiv3d {
namespace {

// The list's place and size on the window, in twips.
constexpr int kListLeft = 30, kListTop = 450, kListWidth = 12060, kListHeight = 7800;
constexpr int kHorizontalExtent = 1000;  // pixels

platform::Colour ColourOfIndex(const ProfilePicture& picture, int x, int y)
{
    return platform::paletteColour(std::max(0, picture.ColourAt(x, y)));
}

}  // namespace

AnalysisWindow::AnalysisWindow(ProgramState& s, ResultWindowHost host) : s_(s), host_(std::move(host))
{
    form_ = std::make_unique<platform::Form>();
    form_->setFrameless(true);
    // A dialog of fixed size, narrowed only to fit a small screen (it lays itself out again, see onResize).
    form_->setWindowKind(platform::WindowKind::FixedDialog);
    // The caption the window manager lists, in the chosen language as the title bar's.
    form_->setCaption("GENEL STATIK SONUCLAR");
    form_->setTag("GENERAL STATIC RESULTS");
    // A tool window of the main window: kept above it, without a task-bar entry of its own.
    if (host_.Owner) form_->setOwner(host_.Owner);
    // It keeps the main window disabled while it is open: it takes the keyboard, and a click on the main
    // window gives the keyboard back to it.
    form_->setTakesFocusWhenShown(true);
    form_->setGeometry(platform::twipsToPixels(kLeftTwips), platform::twipsToPixels(kTopTwips),
                       platform::twipsToPixels(kWidthTwips), platform::twipsToPixels(kHeightTwips));

    kivForm1_ = std::make_unique<controls::KivForm>(form_.get(), "KivForm1");
    kivForm1_->SetCaption("GENEL STATIK SONUCLAR");
    kivForm1_->window().setTag("GENERAL STATIC RESULTS");
    kivForm1_->window().setGeometry(0, 0, form_->width(), controls::KivForm::kOkHeight);

    list1_ = std::make_unique<platform::ListBox>(form_.get());
    list1_->setGeometry(platform::twipsToPixels(kListLeft), platform::twipsToPixels(kListTop),
                        platform::twipsToPixels(kListWidth), platform::twipsToPixels(kListHeight));
    platform::Font listFont;
    listFont.name = "Courier Kiv";
    listFont.size = 8.25;
    listFont.bold = true;
    listFont.charset = 162;
    list1_->setFont(listFont);

    scr_ = std::make_unique<platform::Window>(form_.get());
    scr_->setBackColor(0x000000);
    scr_->hide();
    // Narrowed to fit a small screen (it is 808 pixels wide), the window lays its title bar and list out to the
    // size it has, so that its close box and the list's edge stay inside it.
    form_->onResize = [this] { LayOut(); };

    timer1_.setEnabled(false);
    timer1_.onTick = [this] {
        ShowList();
        timer1_.setEnabled(false);
    };
    form_->onQueryUnload = [this](bool& cancel) {
        // A second run could start before the first returns: the window stays while a run is in progress.
        if (running_) cancel = true;
    };
    form_->onUnload = [this] { OnUnload(); };
    // Escape closes the window as its close button does (not while a run is in progress).
    form_->setDialogKeys(nullptr, [this] {
        if (!running_) Unload();
    });
}

AnalysisWindow::~AnalysisWindow()
{
    timer1_.setEnabled(false);
    if (form_) {
        form_->onQueryUnload = nullptr;
        form_->onUnload = nullptr;
    }
}

void AnalysisWindow::Load()
{
    if (loaded_) return;
    loaded_ = true;
    OnLoad();
}

void AnalysisWindow::OnLoad()
{
    LocalizeForm(s_, *form_);
    list1_->setHorizontalExtent(kHorizontalExtent);
    LayOut();
    list1_->clear();
}

void AnalysisWindow::LayOut()
{
    const int width = form_->width(), height = form_->height();
    kivForm1_->window().setGeometry(0, 0, width, controls::KivForm::kOkHeight);
    // The list keeps its margins; it is never made larger than it was laid out.
    const int left = platform::twipsToPixels(kListLeft), top = platform::twipsToPixels(kListTop);
    const int listWidth = std::max(0, std::min(platform::twipsToPixels(kListWidth), width - 2 * left));
    const int listHeight = std::max(0, std::min(platform::twipsToPixels(kListHeight), height - top - left));
    list1_->setGeometry(left, top, listWidth, listHeight);
    scr_->setGeometry(left, top, listWidth, listHeight);
}

bool AnalysisWindow::Unload()
{
    if (!loaded_) return true;
    return form_->unload();
}

void AnalysisWindow::OnUnload()
{
    loaded_ = false;
    timer1_.setEnabled(false);
    if (host_.SetMainWindowEnabled) host_.SetMainWindowEnabled(true);
    RefreshOpenViewSurfaces(s_, host_);
}

void AnalysisWindow::BeginRun()
{
    Load();
    running_ = true;
    kivForm1_->CloseButton().setEnabled(false);
    form_->move(platform::twipsToPixels(kLeftTwips), platform::twipsToPixels(kTopTwips));
    form_->show();
    if (host_.SetMainWindowEnabled) host_.SetMainWindowEnabled(false);
    lineVisible_ = false;
    picture_ = platform::Surface(scr_->width(), scr_->height(), 0x000000);
    ComposePicture();
    scr_->show();
    list1_->hide();
}

void AnalysisWindow::ProcessEvents()
{
    platform::doEvents();
}

void AnalysisWindow::AddLine(const std::string& line)
{
    // The report's box characters are shown as the lines they stand for.
    list1_->addItem(platform::text::ReportFontGlyphs(line));
}

void AnalysisWindow::ClearList()
{
    list1_->clear();
}

int AnalysisWindow::PictureWidth() const
{
    return scr_->width();
}

int AnalysisWindow::PictureHeight() const
{
    return scr_->height();
}

void AnalysisWindow::ShowProfilePicture(const ProfilePicture& picture)
{
    picture_ = platform::Surface(scr_->width(), scr_->height(), 0x000000);
    const int w = std::min(picture.Width(), picture_.width());
    const int h = std::min(picture.Height(), picture_.height());
    std::vector<platform::Colour> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                ColourOfIndex(picture, x, y);
    picture_.writePixels({0, 0, w, h}, pixels);
    ComposePicture();
}

void AnalysisWindow::MoveProgressLine(int x1, int x2, int y)
{
    lineVisible_ = true;
    lineX1_ = x1;
    lineX2_ = x2;
    lineY_ = y;
    ComposePicture();
    scr_->refresh();
}

// The kept picture with the progress line drawn over it, inverting what lies under it.
void AnalysisWindow::ComposePicture()
{
    platform::Surface& s = scr_->surface();
    s.copyFrom(picture_, {0, 0, picture_.width(), picture_.height()}, 0, 0);
    if (!lineVisible_) return;
    // Only the part of the line on the picture is inverted (a line of any length ends at once).
    const int from = std::max(0, std::min(lineX1_, lineX2_));
    const int to = std::min(s.width(), std::max(lineX1_, lineX2_));
    for (int x = from; x < to; ++x) {
        const platform::Colour under = s.pixel(x, lineY_);
        if (under != platform::NoPixel) s.setPixel(x, lineY_, ~under & 0xFFFFFFu);
    }
}

void AnalysisWindow::ShowList()
{
    scr_->hide();
    list1_->show();
}

void AnalysisWindow::RunEnded()
{
    running_ = false;
    kivForm1_->CloseButton().setEnabled(true);
}

void AnalysisWindow::FinishSuccess()
{
    timer1_.setEnabled(true);
    RunEnded();
}

void AnalysisWindow::FinishFailure()
{
    ShowList();
    RunEnded();
}

}  // namespace kiv3d
