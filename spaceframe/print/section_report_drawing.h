// The drawing section of a report: the section view's picture of the results, drawn again on its own canvas
// while every line, circle and text is repeated on the print target, then the screen picture restored.
#pragma once

#include "spaceframe/print/print_run.h"
#include "spaceframe/views/plan_section_views.h"

namespace kiv3d {

class SectionReportDrawing final : public ReportDrawing {
public:
    explicit SectionReportDrawing(PlanSectionViews& views) : views_(views) {}

    double ViewWidthPixels() const override;
    double ViewHeightPixels() const override;
    void DrawForPrint(ReportOutput& out, const std::string& title, double titleY) override;
    void Restore() override;

private:
    PlanSectionViews& views_;
};

}  // namespace kiv3d
