#include "spaceframe/ui/structure_generator_dialog.h"

#include <map>
#include <string>

#include "platform/qt/control.h"
#include "platform/qt/geometry.h"
#include "spaceframe/model/pick_language_text.h"

// Made by the resource compiler for images/structure_generator_images.qrc; calling it registers the pictures
// and keeps them in the static library.
int qInitResources_structure_generator_images();

namespace kiv3d {
namespace {

// The type buttons' place (pixels): a row under the title bar.
constexpr int kButtonTop = 24, kButtonWidth = 80, kButtonHeight = 56, kButtonGap = 6, kButtonsLeft = 3;
constexpr int kFrameTop = kButtonTop + kButtonHeight + kButtonGap;

platform::Picture TypePicture(int type)
{
    static const int registered = qInitResources_structure_generator_images();
    (void)registered;
    static std::map<int, platform::Picture> loaded;
    if (auto it = loaded.find(type); it != loaded.end()) return it->second;
    platform::Picture picture =
        platform::loadPicture(":/kiv3d/ui/structure/structure_type_" + std::to_string(type) + ".png");
    if (!picture) picture = std::make_shared<platform::Surface>(1, 1, 0xC0C0C0);
    loaded.emplace(type, picture);
    return picture;
}

}  // namespace

StructureGeneratorDialog::StructureGeneratorDialog(ProgramState& s, platform::Form* owner)
    : s_(s), frame_(MakeDialogFrame(kWidthTwips, kHeightTwips, "YAPI KUTUPHANESI", "BUILDING LIBRARAY"))
{
    frame_.Form->setName("YAPILIB");
    if (owner) frame_.Form->setOwner(owner);
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { OnOk(); };

    for (int type = 0; type < StructureTypeCount; ++type) {
        auto& button = typeButtons_[static_cast<std::size_t>(type)];
        button = std::make_unique<controls::Button>(frame_.Form.get());
        button->setName("Button1");
        button->setIndex(type);
        platform::loadAsDesigned(*button);
        button->window().setGeometry(kButtonsLeft + type * (kButtonWidth + kButtonGap), kButtonTop, kButtonWidth,
                                     kButtonHeight);
        button->setCaption("");
        button->setCheckBoxBehaviour(true);
        button->setPicture(TypePicture(type));
        button->onClick = [this, type] { OnTypeClick(type); };
    }

    txtFrm_ = std::make_unique<platform::Window>(frame_.Form.get());
    txtFrm_->setName("TxtFrm");
    const int frameWidth = platform::twipsToPixels(kFrameWidthTwips);
    txtFrm_->setGeometry((frame_.Form->width() - frameWidth) / 2, kFrameTop, frameWidth, 0);
    // Each row: a label at the left margin (one pixel) and a text box whose left edge is one pixel short of
    // the label's width, one text box high.
    const int margin = 1, rowHeight = platform::twipsToPixels(kRowHeightTwips);
    const int labelWidth = platform::twipsToPixels(kLabelWidthTwips);
    for (int row = 0; row < GeneratorRowLimit; ++row) {
        auto& label = labels_[static_cast<std::size_t>(row)];
        label = std::make_unique<platform::Label>(txtFrm_.get());
        label->setName("Label1");
        label->setGeometry(margin, row * rowHeight, labelWidth, rowHeight);
        auto& text = texts_[static_cast<std::size_t>(row)];
        text = std::make_unique<platform::TextBox>(txtFrm_.get());
        text->setName("Text1");
        text->setGeometry(labelWidth - margin, row * rowHeight, platform::twipsToPixels(kTextWidthTwips), rowHeight);
    }

    frame_.Form->onUnload = [this] { OnUnload(); };
}

StructureGeneratorDialog::~StructureGeneratorDialog()
{
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void StructureGeneratorDialog::Load()
{
    if (loaded_) return;
    loaded_ = true;
    LoadDialogFrame(s_, frame_);
    for (int type = 0; type < StructureTypeCount; ++type)
        TypeButton(type).setValue(type == 0);
    selectedType_ = 0;
    FillRows(0);
}

void StructureGeneratorDialog::ShowModal()
{
    Load();
    frame_.Form->showModal();
}

void StructureGeneratorDialog::Unload()
{
    if (loaded_) frame_.Form->unload();
}

void StructureGeneratorDialog::OnTypeClick(int type)
{
    controls::Button& button = TypeButton(type);
    if (!button.value()) {
        // The chosen type stays chosen: one type button is always pressed.
        button.setValue(true);
        return;
    }
    if (type != selectedType_) TypeButton(selectedType_).setValue(false);
    selectedType_ = type;
    FillRows(type);
}

void StructureGeneratorDialog::FillRows(int type)
{
    const std::vector<GeneratorRow>& rows = GeneratorRows(type);
    s_.GeneratorRowCount = static_cast<std::int32_t>(rows.size());
    for (std::size_t row = 0; row < labels_.size(); ++row) {
        const bool used = row < rows.size();
        labels_[row]->setCaption(used ? PickLanguageText(s_, rows[row].Turkish, rows[row].English) : "");
        texts_[row]->setText(used ? rows[row].Default : "");
        // A row the type does not use is hidden as well as left below the frame's bottom edge: clipped only,
        // its box still took the focus on Tab from the last row, and rows 8 and 9 ran past the dialog's
        // bottom edge.
        labels_[row]->setVisible(used);
        texts_[row]->setVisible(used);
    }
    // The frame shows exactly the type's rows; the others lie below its bottom edge.
    txtFrm_->setHeight(s_.GeneratorRowCount * platform::twipsToPixels(kRowHeightTwips));
}

void StructureGeneratorDialog::OnOk()
{
    std::array<std::string, GeneratorRowLimit> rows;
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = texts_[row]->text();
    // Refusals and warnings reach the user through the host's messages.
    lastResult_ = GenerateStructure(s_, selectedType_, rows);
    if (lastResult_.Generated) Unload();
}

void StructureGeneratorDialog::OnUnload()
{
    loaded_ = false;
    s_.Host().SetCommandButtonPressed(kCommandButton, false);
}

}  // namespace kiv3d
