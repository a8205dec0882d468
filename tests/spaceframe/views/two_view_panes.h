// The plan and section panes of a PlanSectionViews on a test form, laid out as the main window lays them
// (plan on the left, section at the top right), shown and fitted to the model.
#pragma once

#include <memory>

#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window.h"
#include "spaceframe/ui/view_pane.h"
#include "spaceframe/views/plan_section_views.h"

namespace kiv3d::testing {

struct TwoViewPanes {
    platform::Form main;
    std::unique_ptr<platform::Window> client;
    std::unique_ptr<ViewPane> planPane, sectionPane;

    void Open(PlanSectionViews& views)
    {
        main.setGeometry(100, 100, 1200, 700);
        client = std::make_unique<platform::Window>(&main);
        client->setGeometry(0, 0, 1200, 700);
        ViewPaneFactory factory = views.Factory();
        planPane = factory(ViewWindow::Plan, *client);
        sectionPane = factory(ViewWindow::Section, *client);
        planPane->PaneWindow().setGeometry(0, 0, 600, 700);
        sectionPane->PaneWindow().setGeometry(600, 0, 600, 400);
        main.show();
        planPane->Show();
        sectionPane->Show();
        planPane->ZoomAll();
        sectionPane->ZoomAll();
    }
    void Close()
    {
        planPane.reset();
        sectionPane.reset();
        platform::testing::flush();
    }
};

}  // namespace kiv3d::testing
