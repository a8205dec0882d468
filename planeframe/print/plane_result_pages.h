// SON, Kiv1's result pages: one analysis element's end forces for every loading and combination per
// page, paged with its two keys and closed with a right click (the member results panel of
// planeframe/ui). This is its entry for the main window's member-results command and the click on an
// element of the result drawing: the pages open only on the results of a current, successful run.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "planeframe/print/plane_result_stamp.h"
#include "planeframe/ui/member_results_panel.h"

#include <memory>
#include <string>

namespace platform {
class Form;
}

namespace kiv1 {

class PlaneResultPages {
public:
    // stamp: the stamp of the last successful run (the print session's); owner: the main window or null.
    PlaneResultPages(PlaneProgramState& s, const PlaneResultStamp& stamp, platform::Form* owner);
    ~PlaneResultPages();

    // Shows the page of element (CurrentRecord when 0), held to 1..AnalysisElementCount; the window is
    // made on first use. Without current results nothing opens and the message saying so is returned
    // (and shown through the main window when there is one).
    std::string Show(int element = 0);
    // The window, once shown.
    MemberResultsPanel* Window() { return panel_.get(); }

private:
    PlaneProgramState& s_;
    const PlaneResultStamp& stamp_;
    platform::Form* owner_;
    std::unique_ptr<MemberResultsPanel> panel_;
};

}  // namespace kiv1
