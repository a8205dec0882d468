#pragma once
// The main data form ("MAIN DATA"): project title, E, Ko, the four load-case names and ten load
// combinations of four factors. OK in the title bar stores everything (plane_main_data.h), refills the
// main window's load-case list and sets the number of load cases analysed; the close button stores
// nothing. Either way the main window is enabled again and told the form has gone.
//
// The main window wires it to its main-data command:
//   PlaneMainDataForm form(state, mainForm, [&] { /* release command button 12 */ });
//   form.Show();

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/dialog_frame.h"
#include "planeframe/model/plane_program_state.h"
#include "planeframe/ui/plane_main_data.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"

namespace kiv1 {

class PlaneMainDataForm {
public:
    static constexpr int WidthTwips = 7275, HeightTwips = 5145;

    PlaneMainDataForm(PlaneProgramState& s, platform::Form* owner, std::function<void()> closed = {});
    ~PlaneMainDataForm();
    PlaneMainDataForm(const PlaneMainDataForm&) = delete;
    PlaneMainDataForm& operator=(const PlaneMainDataForm&) = delete;

    // Fills the fields from the model and shows the form at 900, 1300 twips; the main window is disabled.
    void Show();
    bool Loaded() const { return loaded_; }
    // The title bar's OK: stores what was typed and closes (a box not typed in keeps the model's value, not
    // the rounded or cut text it shows); a value the model may not hold is refused with a message, its box
    // shows the old value again and the form stays open. Cancel: the close button, closes without storing.
    void Ok();
    void Cancel();

    // Refusals shown since the form was made (of values at OK, and of texts longer than a box takes).
    const std::vector<std::string>& Messages() const { return messages_; }

    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    // 0 project name, 1 E, 2 Ko.
    platform::TextBox& MainField(int i) { return *texa_[static_cast<std::size_t>(i)]; }
    // The caption before MainField(i).
    platform::Label& MainCaption(int i) { return *captions_[static_cast<std::size_t>(i)]; }
    // Load case c = 1..4.
    platform::TextBox& CaseNameField(int c) { return *texn_[static_cast<std::size_t>(c)]; }
    // Combination k = 1..10, load case c = 1..4.
    platform::TextBox& FactorField(int k, int c)
    {
        return *factors_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)];
    }

private:
    // A text longer than the box takes, typed or pasted, is refused with a message naming the box.
    void refuseTooLong(platform::TextBox& box, const std::string& where);
    void fill();
    void close();
    // The texts the boxes hold now.
    PlaneMainDataTexts boxTexts();

    PlaneProgramState& s_;
    platform::Form* owner_;
    std::function<void()> closed_;
    controls::DialogFrame frame_;
    std::unique_ptr<platform::Window> upperBlock_;
    std::array<std::unique_ptr<platform::Label>, 3> captions_;
    std::array<std::unique_ptr<platform::TextBox>, 3> texa_;
    std::array<std::unique_ptr<platform::TextBox>, LoadCases + 1> texn_;  // 0: the "LOAD CASE" heading
    std::array<std::unique_ptr<platform::TextBox>, Combinations> tex1_;
    std::array<std::array<std::unique_ptr<platform::TextBox>, LoadCases>, Combinations> factors_;
    bool loaded_ = false;
    std::vector<std::string> messages_;
    // The boxes' texts when the form was filled (a box cuts what it cannot hold): a box still showing its text
    // keeps the model's value on OK.
    PlaneMainDataTexts shown_;
};

}  // namespace kiv1
