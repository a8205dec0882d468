// GENELDATA, the general data form: the project title, the ten materials (name, E, Poisson ratio, thermal
// coefficient), the load cases in use and their names, and the combination factors in a grid of 10
// combinations × 4 load cases with two scroll bars. It works on copies (GeneralDataFormLogic); OK writes
// them into the model and rebuilds the main window's load-case list. While it is open the main window is
// disabled; closing it in any way recounts the combinations and releases the toolbar's button 12.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "controls/button.h"
#include "controls/kiv_form.h"
#include "controls/xscroll.h"
#include "controls/yscroll.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/dialog_frame.h"
#include "spaceframe/ui/general_data_form_logic.h"

namespace kiv3d {

class GeneralDataForm {
public:
    static constexpr int kCommandButton = 12;
    static constexpr int kWidthTwips = 7500, kHeightTwips = 6240;
    static constexpr int kBoxLength = 20;  // the title, the case names and the factors take 20 characters

    GeneralDataForm(ProgramState& s, MainWindowServices services = {});
    ~GeneralDataForm();

    // Fills the working copies and the boxes.
    void Load();
    // Loads the form and shows it, disabling the main window (not modal).
    void Show();
    // Closes the form without OK.
    void Unload();
    bool Loaded() const { return loaded_; }

    GeneralDataFormLogic& Logic() { return logic_; }

    // Parts, for tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::TextBox& Texa(int k) { return *texa_.at(static_cast<std::size_t>(k)); }
    platform::ComboBox& MaterialList() { return *combo_; }
    controls::Button& Sno(int k) { return *sno_.at(static_cast<std::size_t>(k)); }
    platform::TextBox& Texn(int column) { return *texn_.at(static_cast<std::size_t>(column - 1)); }
    platform::Label& Lab(int row) { return *lab_.at(static_cast<std::size_t>(row)); }
    // The material rows' captions (0 project name .. 4 modulus of elongation) and the load-case heading.
    platform::Label& MaterialLabel(int k) { return *label1_.at(static_cast<std::size_t>(k)); }
    platform::Label& CaseHeading() { return *label2_; }
    // The factor box of visible row r (0..9) and column j (1..4): Tex2..Tex5.
    platform::TextBox& Factor(int row, int column)
    {
        return *factors_.at(static_cast<std::size_t>(row * GeneralDataFormLogic::kColumns + column - 1));
    }
    controls::Yscroll& RowBar() { return *yscroll_; }
    controls::Xscroll& ColumnBar() { return *xscroll_; }

private:
    // A text longer than the box takes, typed or pasted, is refused with a message naming the box (`where`,
    // asked when it happens: the grid's boxes show other cells as it scrolls).
    void RefuseTooLong(platform::TextBox& box, std::function<std::string()> where);
    void ShowGrid();
    void ShowTick(controls::Button& button, bool ticked);
    void ShowMaterial();
    std::array<std::string, 3> MaterialTexts() const;
    void OnFactorKey(int row, int column, platform::KeyEvent& e);
    void OnOk();
    void OnUnload();

    ProgramState& s_;
    MainWindowServices services_;
    GeneralDataFormLogic logic_;
    DialogFrame frame_;
    std::unique_ptr<platform::Window> materialFrame_, combinationFrame_;
    std::array<std::unique_ptr<platform::Label>, 5> label1_;
    std::array<std::unique_ptr<platform::TextBox>, 4> texa_;
    std::unique_ptr<platform::ComboBox> combo_;
    std::unique_ptr<platform::Label> label2_;
    std::array<std::unique_ptr<controls::Button>, 4> sno_;
    std::array<std::unique_ptr<platform::TextBox>, 4> texn_;
    std::array<std::unique_ptr<platform::Label>, GeneralDataFormLogic::kRows> lab_;
    std::array<std::unique_ptr<platform::TextBox>, GeneralDataFormLogic::kRows * GeneralDataFormLogic::kColumns>
        factors_;
    std::unique_ptr<controls::Yscroll> yscroll_;
    std::unique_ptr<controls::Xscroll> xscroll_;
    bool loaded_ = false;
    platform::Font captionFont_;         // the combination labels' font before one is made smaller
    platform::Colour hoverColour_ = 0;  // the number buttons' hover colour as designed
    bool filling_ = false;
};

}  // namespace kiv3d
