#include "spaceframe/ui/selection_filter_dialog.h"

#include "platform/qt/geometry.h"

namespace kiv3d {
namespace {

struct BoxText {
    const char* turkish;
    const char* english;
};

constexpr std::array<BoxText, 8> kNameTexts{{
    {"B-KIRIS", "B-BEAM"},
    {"C-KOLON", "C-COLUMN"},
    {"O-UST BASLIK", "O-TRUSS TOP CHORD"},
    {"U-ALT BASLIK", "U-TRUSS BOTTOM CHORD"},
    {"D-DIYAONAL", "D-TRUSS DIAGONAL CHORD"},
    {"V-DIKME", "V-TRUSS VERTICAL CHORD"},
    {"A-ASIK", "A-FRAMEWORK BEAM"},
    {"K-KUSAK", "K-SIDE PLANE BEAM"},
}};

constexpr std::array<BoxText, 3> kDirectionTexts{{
    {"X2-X1>0, Y2-Y1=0, Z2-Z1=0  X YONU", "X2-X1>0, Y2-Y1=0, Z2-Z1=0  X DIR."},
    {"X2-X1=0, Y2-Y1>0, Z2-Z1=0 Y YONU", "X2-X1=0, Y2-Y1>0, Z2-Z1=0 Y DIR."},
    {"X2-X1=0, Y2-Y1=0, Z2-Z1>0  Z YONU", "X2-X1=0, Y2-Y1=0, Z2-Z1>0  Z DIR."},
}};

// Places of the group boxes and of the boxes in them, in twips.
constexpr int kFrameTop = 420, kFrameGap = 120, kNameFrameWidth = 3300;
constexpr int kBoxLeft = 150, kBoxTop = 330, kBoxPitch = 315, kBoxHeight = 285;

std::unique_ptr<controls::ButFrm> MakeGroupBox(platform::Form& form, const BoxText& caption, int left, int width,
                                               int height)
{
    auto frame = std::make_unique<controls::ButFrm>(&form);
    frame->SetBorderType(5);
    frame->SetCaption(caption.turkish);
    frame->window().setTag(caption.english);
    frame->window().setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(kFrameTop),
                                platform::twipsToPixels(width), platform::twipsToPixels(height));
    return frame;
}

std::unique_ptr<platform::CheckBox> MakeBox(controls::ButFrm& frame, const BoxText& text, int row)
{
    auto box = std::make_unique<platform::CheckBox>(&frame.window());
    box->setCaption(text.turkish);
    box->setTag(text.english);
    box->setGeometry(platform::twipsToPixels(kBoxLeft), platform::twipsToPixels(kBoxTop + row * kBoxPitch),
                     frame.window().width() - 2 * platform::twipsToPixels(kBoxLeft), platform::twipsToPixels(kBoxHeight));
    return box;
}

}  // namespace

SelectionFilterDialog::SelectionFilterDialog(ProgramState& s, platform::Form* owner)
    : s_(s), frame_(MakeDialogFrame(kWidthTwips, kHeightTwips, "SECIM FILTRESI", "SELECTION FILTER"))
{
    if (owner) frame_.Form->setOwner(owner);
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { OnOk(); };
    const int frameHeight = kHeightTwips - kFrameTop - kFrameGap;
    nameFrame_ = MakeGroupBox(*frame_.Form, {"Isme gore secimleri duzenle", "Edit selected acording to name"},
                              kFrameGap, kNameFrameWidth, frameHeight);
    directionFrame_ = MakeGroupBox(*frame_.Form,
                                   {"Yonlerine gore secimleri duzenle", "Edit selected acording to  direction"},
                                   2 * kFrameGap + kNameFrameWidth, kWidthTwips - 3 * kFrameGap - kNameFrameWidth,
                                   frameHeight);
    for (std::size_t i = 0; i < check1_.size(); ++i) {
        check1_[i] = MakeBox(*nameFrame_, kNameTexts[i], static_cast<int>(i));
        check1_[i]->setName("Check1(" + std::to_string(i) + ")");
    }
    for (std::size_t i = 0; i < check2_.size(); ++i) {
        check2_[i] = MakeBox(*directionFrame_, kDirectionTexts[i], static_cast<int>(i));
        check2_[i]->setName("Check2(" + std::to_string(i) + ")");
    }
}

SelectionFilterDialog::~SelectionFilterDialog() { frame_.TitleBar->OkClick = nullptr; }

void SelectionFilterDialog::Load()
{
    LoadDialogFrame(s_, frame_);
    const SelectionFilterBoxes boxes = PresetSelectionFilter(s_);
    for (std::size_t i = 0; i < check1_.size(); ++i) check1_[i]->setValue(boxes.Letters[i] ? 1 : 0);
    for (std::size_t i = 0; i < check2_.size(); ++i) check2_[i]->setValue(boxes.Directions[i] ? 1 : 0);
}

void SelectionFilterDialog::ShowModal()
{
    Load();
    frame_.Form->showModal();
}

SelectionFilterBoxes SelectionFilterDialog::Boxes() const
{
    SelectionFilterBoxes boxes;
    for (std::size_t i = 0; i < check1_.size(); ++i) boxes.Letters[i] = check1_[i]->value() != 0;
    for (std::size_t i = 0; i < check2_.size(); ++i) boxes.Directions[i] = check2_[i]->value() != 0;
    return boxes;
}

void SelectionFilterDialog::OnOk()
{
    ApplySelectionFilter(s_, Boxes());
    s_.Host().RedrawAllViews();
    frame_.Form->unload();
}

}  // namespace kiv3d
