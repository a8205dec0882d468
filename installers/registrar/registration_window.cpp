#include "installers/registrar/registration_window.h"

#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/geometry.h"

namespace installers::registrar {
namespace {

using platform::twipsToPixels;

platform::Font FontOf(const char* name, double size, bool bold)
{
    platform::Font f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    return f;
}

struct BoxPlace {
    int left, top;  // twips, inside the frame
    bool ticked;
};

constexpr std::array<BoxPlace, kEntryCount> kBoxes = {{{120, 360, false},  {120, 675, false},  {120, 975, true},
                                                       {120, 1290, true},  {120, 1605, false}, {120, 1920, false},
                                                       {120, 2220, false}, {120, 2535, false}, {120, 2850, false},
                                                       {135, 3180, true},  {135, 3495, false}, {150, 3840, false}}};

}  // namespace

RegistrationWindow::RegistrationWindow(std::filesystem::path installFolder,
                                       const platform::textfile::RegistryStore& settings)
    : installFolder_(std::move(installFolder)),
      settings_(settings),
      frame_(this, controls::ButFrmVariant::Installer),
      install_(this, controls::ButtonVariant::Older)
{
    setName("Form1");
    setCaption("KIV4 OCX REGISTERY");
    setWidth(twipsToPixels(2850));
    setHeight(twipsToPixels(5205));
    setFixedSingleBorder(true);
    onUnload = [this] {
        closed_ = true;
        if (Closed) Closed();
    };

    frame_.setName("ButFrm1");
    frame_.SetCaption("Windows  Library Registry");
    frame_.SetFont(FontOf("Arial", 8.25, true));
    frame_.SetSizeControl(false);
    frame_.SetSpaceButton(0);
    frame_.SetWidthButton(0);
    frame_.SetHeightButton(0);
    frame_.SetBorderType(2);
    // Placed after its settings: a change of border type fits the frame around its buttons.
    frame_.window().setGeometry(twipsToPixels(60), twipsToPixels(30), twipsToPixels(2700), twipsToPixels(4185));

    for (int i = 0; i < kEntryCount; ++i) {
        auto box = std::make_unique<controls::Schk>(&frame_.window());
        box->setName("Schk1");
        box->setIndex(i);
        box->SetCaption(EntryCaptions()[i]);
        box->SetFont(i < 10 ? FontOf("Tahoma", 8.25, false) : FontOf("Arial", 8.25, i == 11));
        box->SetOverColor(0x808000);
        box->window().setGeometry(twipsToPixels(kBoxes[i].left), twipsToPixels(kBoxes[i].top), twipsToPixels(1995),
                                  twipsToPixels(285));
        box->SetValue(kBoxes[i].ticked);
        box->window().show();
        fileNames_[i] = box->Caption();
        boxes_[i] = std::move(box);
    }

    const char* selectCaptions[2] = {"All", "None"};
    for (int index = 0; index < 2; ++index) {
        auto b = std::make_unique<controls::Button>(this, controls::ButtonVariant::Older);
        b->setName("Button1");
        b->setIndex(index);
        b->initProperties();
        b->window().setGeometry(twipsToPixels(index == 0 ? 120 : 1560), twipsToPixels(4755), twipsToPixels(1125),
                                twipsToPixels(345));
        b->setButtonType(3);
        b->setBackColor(15790320);
        b->setBackOver(15790320);
        b->setForeColor(0);
        b->setFont(FontOf("MS Sans Serif", 8.25, false));
        b->setCaption(selectCaptions[index]);
        b->setHandPointer(true);
        b->onClick = [this, index] {
            for (auto& box : boxes_) box->SetValue(index == 0);
        };
        selectButtons_[index] = std::move(b);
    }

    install_.setName("INSTALL");
    install_.initProperties();
    install_.window().setGeometry(twipsToPixels(75), twipsToPixels(4290), twipsToPixels(2670), twipsToPixels(375));
    install_.setButtonType(2);
    install_.setBackColor(14215660);
    install_.setBackOver(14215660);
    install_.setFont(FontOf("Tahoma", 9, true));
    install_.setCaption("Registry");
    install_.onClick = [this] { RegisterSelected(); };
}

void RegistrationWindow::RegisterSelected()
{
    for (const std::string& problem : {InstallFolderProblem(installFolder_), SettingsProblem(settings_)}) {
        if (problem.empty()) continue;
        platform::messageBox(problem, platform::MessageStyle::Exclamation, caption());
        return;
    }
    std::vector<std::string> report;
    // An end of the program during the pass (a signal, the display gone) names the steps done, as a close does.
    PassUnderWay pass;
    // The window gone, so is the pass, without a message: the lines of the steps done (what failed, what runs on)
    // and what the close ended are heard instead.
    const auto sayClosed = [this, &report] {
        if (!EndedOnClose) return;
        for (const std::string& line : report) EndedOnClose(line);
    };
    const StopWaiting windowClosed = [this] { return closed_; };
    for (int i = 0; i < kEntryCount; ++i) {
        if (closed_) {
            sayClosed();
            return;
        }
        if (!boxes_[i]->Value()) continue;  // read as the pass comes to it
        const RegistrationStep step = PlanStep(fileNames_[i], installFolder_, settings_);
        CommandEnd end;
        if (!step.arguments.empty()) end = RunAndWait(step.arguments, step.folder, platform::waitForEvents, windowClosed);
        if (closed_) {
            // The command ended by itself as the window closed: its line as the report would have shown it.
            if (!end.ended.empty() || !end.stillRunning.empty())
                report.push_back(ClosedDuringStepText(step, end));
            else if (end.exitCode)
                report.push_back(StepResultText(step, end));
            sayClosed();
            return;
        }
        report.push_back(StepResultText(step, end));
        pass.StepDone(report.back());
    }
    std::string text;
    for (const std::string& line : report) text += line + "\n";
    if (!text.empty()) platform::messageBox(text, platform::MessageStyle::Information, caption());
}

}  // namespace installers::registrar
