#include "spaceframe/ui/member_results_window.h"

#include <string>
#include <vector>

#include "platform/qt/colour.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/ui/localize_form.h"
#include "spaceframe/ui/result_window_pictures.h"

namespace kiv3d {
namespace {

platform::Rect TwipsRect(int left, int top, int width, int height)
{
    return platform::Rect::fromSize(platform::twipsToPixels(left), platform::twipsToPixels(top),
                                    platform::twipsToPixels(width), platform::twipsToPixels(height));
}

void Place(platform::Window& w, const platform::Rect& r)
{
    w.setGeometry(r.left, r.top, r.width(), r.height());
}

std::string Formatted(float value)
{
    return FormatNumber(value, "####0.0##");
}

}  // namespace

MemberResultsWindow::MemberResultsWindow(ProgramState& s, AnalysisState& a, ResultWindowHost host)
    : s_(s), a_(a), host_(std::move(host))
{
    form_ = std::make_unique<platform::Form>();
    form_->setFrameless(true);
    form_->setWindowKind(platform::WindowKind::FixedDialog);
    form_->setBackColor(platform::rgb(192, 192, 192));
    // A tool window of the main window: kept above it, without a task-bar entry of its own.
    if (host_.Owner) form_->setOwner(host_.Owner);
    Place(*form_, TwipsRect(kLeftTwips, kTopTwips, kWidthTwips, kHeightTwips));

    kivForm1_ = std::make_unique<controls::KivForm>(form_.get(), "KivForm1");
    kivForm1_->window().setGeometry(0, 0, form_->width(), controls::KivForm::kOkHeight);

    listView1_ = std::make_unique<platform::ListView>(form_.get());
    Place(*listView1_, TwipsRect(15, 435, 8550, 2010));

    const char* const tips[] = {"onceki sayfa", "sonraki sayfa"};
    const char* const icons[] = {"key_previous.png", "key_next.png"};
    const int lefts[] = {7725, 8100};
    for (int k = 0; k < 2; ++k) {
        auto& key = keys_[static_cast<std::size_t>(k)];
        key = std::make_unique<controls::Button>(form_.get());
        key->setName("KEY");
        key->setIndex(k);
        platform::loadAsDesigned(*key);
        Place(key->window(), TwipsRect(lefts[k], 2490, 375, 375));
        key->window().setToolTipText(tips[k]);
        key->setCaption("");
        key->setPicture(ResultWindowPicture(icons[k]));
        const int direction = k == 0 ? -1 : 1;
        key->onMouseDown = [this, direction](platform::MouseEvent& e) { Page(direction, e); };
    }

    image1_ = std::make_unique<platform::Window>(form_.get());
    image2_ = std::make_unique<platform::Window>(form_.get());
    Place(*image1_, TwipsRect(3735, 2460, 450, 450));
    Place(*image2_, TwipsRect(4185, 2460, 450, 450));

    scr_ = std::make_unique<platform::Window>(form_.get());
    scr_->setBackColor(0x000000);
    scr_->hide();

    auto closeOnRightRelease = [this](platform::MouseEvent& e) {
        if (e.button == platform::MouseButton::Right) Unload();
    };
    form_->onMouseUp = closeOnRightRelease;
    scr_->onMouseUp = closeOnRightRelease;
    form_->onUnload = [this] {
        s_.MemberResultsWindow = 0;
        RefreshOpenViewSurfaces(s_, host_);
    };
}

MemberResultsWindow::~MemberResultsWindow()
{
    if (form_) form_->onUnload = nullptr;
}

bool MemberResultsWindow::Unload()
{
    if (!form_->visible()) return true;
    return form_->unload();
}

void MemberResultsWindow::Page(int direction, platform::MouseEvent& e)
{
    if (e.button != platform::MouseButton::Left) return;
    const std::int32_t before = currentRecord_;
    if (direction < 0 && currentRecord_ > 1) --currentRecord_;
    if (direction > 0 && currentRecord_ < s_.AnalysisElementCount) ++currentRecord_;
    if (currentRecord_ != before) ShowMemberResults(currentRecord_);
}

void MemberResultsWindow::ShowEndPicture(platform::Window& image, int picture)
{
    const platform::Picture p = ResultWindowPicture("end_condition_" + std::to_string(picture) + ".png");
    image.surface().clear();
    image.surface().drawPicture(*p, 0, 0);
}

bool MemberResultsWindow::ShowMemberResults(std::int32_t e)
{
    RandomAccessFile* forces = a_.Files.Find(MemberForceFileNumber);
    const bool elementExists = e >= 1 && e <= s_.AnalysisElementCount &&
                               e < static_cast<std::int32_t>(s_.AnalysisElementTable.size());
    // Without the results of a successful analysis there is nothing to show.
    if (forces == nullptr || !elementExists) return false;

    s_.MomentUnitLabel = " (tm)";
    s_.ForceUnitLabel = " (t)";
    s_.MomentUnitFactor = 1;
    s_.ForceUnitFactor = 1;

    platform::ListView& list = *listView1_;
    list.clear();
    list.addColumn(PickLanguageText(s_, "Nokta", "Joint"), 45);
    list.addColumn(PickLanguageText(s_, "Kombinasyon", "Combination"), 90);
    for (const char* name : {"Nz", "Tx", "Ty"}) list.addColumn(name + s_.ForceUnitLabel, 60);
    for (const char* name : {"Mx", "My", "Mb"}) list.addColumn(name + s_.MomentUnitLabel, 60);
    list.addColumn("Mac" + s_.MomentUnitLabel, 65);
    list.setFullRowSelect(true);

    s_.CurrentElement = s_.AnalysisElementTable[static_cast<std::size_t>(e)];
    const std::int32_t member = s_.CurrentElement.Member;
    if (member >= 1 && member < static_cast<std::int32_t>(s_.MemberTable.size()))
        s_.CurrentMember = s_.MemberTable[static_cast<std::size_t>(member)];

    if (s_.MemberResultsWindow == 0) {
        s_.MemberResultsWindow = 1;
        form_->move(platform::twipsToPixels(kLeftTwips), platform::twipsToPixels(kTopTwips));
    }
    currentRecord_ = e;

    const std::string title = s_.CurrentMember.Name.trimmed() + " (" + std::to_string(s_.CurrentElement.JointI) + "-" +
                              std::to_string(s_.CurrentElement.JointJ) + ")" +
                              PickLanguageText(s_, " ELEMAN STATIK SONUCLARI", " MEMBER ANALYSIS RESULTS");
    kivForm1_->SetCaption(title);
    form_->setCaption(title);  // the name the window manager lists

    const int cases = s_.LoadCaseCount;
    for (int c = 1; c <= cases; ++c) {
        MemberForceRecord& f = a_.CurrentMemberForce;
        forces->Get(static_cast<std::int64_t>(e - 1) * cases + c, f);
        const std::string caseName = c < static_cast<int>(s_.LoadCaseNames.size()) ? s_.LoadCaseNames[c] : "";
        list.addRow({std::to_string(s_.CurrentElement.JointI), caseName, Formatted(f[Ni]), Formatted(f[Txi]),
                     Formatted(f[Tyi]), Formatted(f[Mxi]), Formatted(f[Myi]), Formatted(f[Mbi]),
                     Formatted(f[xMac])});
        list.addRow({std::to_string(s_.CurrentElement.JointJ), "", Formatted(f[Nj]), Formatted(f[Txj]),
                     Formatted(f[Tyj]), Formatted(f[Mxj]), Formatted(f[Myj]), Formatted(f[Mbj]),
                     Formatted(f[yMac])});
    }

    // End conditions: a hinge case outside 0..3 (from a damaged file) shows the held end.
    const int release = s_.CurrentElement.ReleaseType;
    const int hingeI = s_.CurrentMember.HingeI >= 0 && s_.CurrentMember.HingeI <= 3 ? s_.CurrentMember.HingeI : 0;
    const int hingeJ = s_.CurrentMember.HingeJ >= 0 && s_.CurrentMember.HingeJ <= 3 ? s_.CurrentMember.HingeJ : 0;
    pictureI_ = (release == 0 || release == 2 || release == 4) ? 1 : hingeI + 1;
    pictureJ_ = (release == 0 || release == 1 || release == 3) ? 5 : hingeJ + 5;
    ShowEndPicture(*image1_, pictureI_);
    ShowEndPicture(*image2_, pictureJ_);

    LocalizeForm(s_, *form_);
    // Kept above other windows from its first show: setting that on a shown window makes Qt make its window
    // anew, which the window manager then never showed.
    form_->setTopmost(true);
    form_->show();
    return true;
}

}  // namespace kiv3d
