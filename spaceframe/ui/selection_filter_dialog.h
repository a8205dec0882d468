// SelOps, the selection filter: shows which kinds of member (by the first letter of their names) and which
// axis directions occur among the selected members, each as a ticked box; OK deselects the selected members
// whose kind or direction the user has unticked, and redraws the views. Opened modally by the views' tool
// list.
#pragma once

#include <array>
#include <memory>

#include "controls/button_frame.h"
#include "platform/qt/check_box.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/model/selection_filter.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

class SelectionFilterDialog {
public:
    // Inner size in twips.
    static constexpr int kWidthTwips = 8400, kHeightTwips = 3510;

    // `owner`: the main window, which the dialog stands over and is minimised and restored with.
    explicit SelectionFilterDialog(ProgramState& s, platform::Form* owner = nullptr);
    ~SelectionFilterDialog();
    SelectionFilterDialog(const SelectionFilterDialog&) = delete;
    SelectionFilterDialog& operator=(const SelectionFilterDialog&) = delete;

    // Places the dialog, puts it into the chosen language and ticks the boxes of the selected members.
    void Load();
    // Loads the dialog and shows it until it closes.
    void ShowModal();
    // The ticks of the boxes.
    SelectionFilterBoxes Boxes() const;

    // Parts, for tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    controls::ButFrm& NameFrame() { return *nameFrame_; }
    controls::ButFrm& DirectionFrame() { return *directionFrame_; }
    // The name boxes 0..7 (B, C, O, U, D, V, A, K) and the direction boxes 0..2 (X, Y, Z).
    platform::CheckBox& Check1(int index) { return *check1_.at(static_cast<std::size_t>(index)); }
    platform::CheckBox& Check2(int index) { return *check2_.at(static_cast<std::size_t>(index)); }

private:
    void OnOk();

    ProgramState& s_;
    DialogFrame frame_;
    std::unique_ptr<controls::ButFrm> nameFrame_;
    std::unique_ptr<controls::ButFrm> directionFrame_;
    std::array<std::unique_ptr<platform::CheckBox>, 8> check1_;
    std::array<std::unique_ptr<platform::CheckBox>, 3> check2_;
};

}  // namespace kiv3d
