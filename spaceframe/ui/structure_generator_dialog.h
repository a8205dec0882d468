// YAPILIB, the structure library: four picture buttons choose a frame grid or one of three roof trusses, a
// frame of parameter rows (caption and value) holds its spans, heights, counts and section names, and the
// title bar's OK replaces the model with the generated structure (generate_structure.h) and closes the
// dialog. A refused request leaves the dialog open on the values typed. Closing it releases the main
// toolbar's library button 9; the close button generates nothing.
#pragma once

#include <array>
#include <memory>

#include "controls/button.h"
#include "controls/kiv_form.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

class StructureGeneratorDialog {
public:
    // The main toolbar's button that opens the dialog.
    static constexpr int kCommandButton = 9;
    // Size in twips; the row frame TxtFrm is 5000 twips wide, each label 4000 and each text box 1000.
    static constexpr int kWidthTwips = 5160, kHeightTwips = 3735;
    static constexpr int kFrameWidthTwips = 5000, kLabelWidthTwips = 4000, kTextWidthTwips = 1000;
    static constexpr int kRowHeightTwips = 285;  // one text box high

    // `owner`: the main window, above which the dialog is kept (none in tests).
    explicit StructureGeneratorDialog(ProgramState& s, platform::Form* owner = nullptr);
    ~StructureGeneratorDialog();

    // Places the dialog, puts it into the chosen language and selects type 0 with its defaults.
    void Load();
    // Loads the dialog when needed and shows it until it closes.
    void ShowModal();
    // Closes the dialog as its close button does.
    void Unload();
    bool Loaded() const { return loaded_; }

    int SelectedType() const { return selectedType_; }
    // What the last OK came to.
    const GenerationResult& LastResult() const { return lastResult_; }

    // Parts, for the main window and tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    controls::Button& TypeButton(int type) { return *typeButtons_.at(static_cast<std::size_t>(type)); }
    platform::Window& TxtFrm() { return *txtFrm_; }
    platform::Label& Label1(int row) { return *labels_.at(static_cast<std::size_t>(row)); }
    platform::TextBox& Text1(int row) { return *texts_.at(static_cast<std::size_t>(row)); }

private:
    void OnTypeClick(int type);
    void FillRows(int type);
    void OnOk();
    void OnUnload();

    ProgramState& s_;
    DialogFrame frame_;
    std::array<std::unique_ptr<controls::Button>, StructureTypeCount> typeButtons_;
    std::unique_ptr<platform::Window> txtFrm_;
    std::array<std::unique_ptr<platform::Label>, GeneratorRowLimit> labels_;
    std::array<std::unique_ptr<platform::TextBox>, GeneratorRowLimit> texts_;
    int selectedType_ = 0;
    bool loaded_ = false;
    GenerationResult lastResult_;
};

}  // namespace kiv3d
