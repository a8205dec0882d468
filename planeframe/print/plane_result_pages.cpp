/*
 * Opens the member results pages for one analysis element, but only while the stamped results
 * still match the model. Show checks PlaneResultsCurrent first; otherwise it closes any open panel
 * and returns the message in the chosen language. Otherwise it holds the element in range, makes
 * the panel on first use and shows the page.
 */
#include "planeframe/print/plane_result_pages.h"

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"

#include <algorithm>

namespace kiv1 {

PlaneResultPages::PlaneResultPages(PlaneProgramState& s, const PlaneResultStamp& stamp, platform::Form* owner)
    : s_(s), stamp_(stamp), owner_(owner)
{
}

PlaneResultPages::~PlaneResultPages() = default;

std::string PlaneResultPages::Show(int element)
{
    if (!PlaneResultsCurrent(s_, stamp_)) {
        // A panel left open from earlier results is closed, so its stale pages do not stay on
        // screen.
        if (panel_) panel_->unload();
        const std::string message = PickLanguageText(s_, "GUNCEL ANALIZ SONUCU YOK: MODELI ANALIZ EDIN",
                                                     "NO CURRENT ANALYSIS RESULTS: ANALYSE THE MODEL");
        if (s_.MainWindow) s_.MainWindow->showMessage(message);
        return message;
    }
    // The currency check ensured AnalysisElementCount is at least 1, so the range is never empty;
    // for example, element 0 with CurrentRecord 7 and 5 elements gives 5.
    s_.CurrentRecord = std::clamp(element > 0 ? element : s_.CurrentRecord, 1, s_.AnalysisElementCount);
    if (!panel_) panel_ = std::make_unique<MemberResultsPanel>(s_, owner_);
    PlaneShowMemberResults(*panel_, s_.CurrentRecord);
    return {};
}

}  // namespace kiv1
