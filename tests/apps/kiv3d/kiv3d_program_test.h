// The fixture of the tests that drive the running Kiv3D: the program object the executable uses, on a
// scratch program folder with its own settings file, every message box answered with `answer` and kept in
// `messages`, and the result windows unloaded before the program goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/analysis/results/open_file_table.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/ui/data_cleanup_dialog.h"
#include "tests/apps/kiv3d/when_shown.h"
#include "tests/support/test_program_folder.h"

namespace kiv3d {

// A click in the middle of `w`.
inline void ClickCentre(platform::Window& w) { platform::testing::click(w, {w.width() / 2, w.height() / 2}); }

class Kiv3DProgramTest : public ::testing::Test {
protected:
    // `area` names the test's scratch folder.
    explicit Kiv3DProgramTest(std::string area) : area_(std::move(area)) {}

    void SetUp() override
    {
        platform::ensureApplication();
        platform::testing::moveMouseAway();
        const test_support::TestProgramFolders folders =
            test_support::PrepareTestProgramFolder(area_, messages, {}, [this] { return answer; });
        programFolder = folders.programFolder;
        modelFolder = programFolder / "KIV1";
    }
    void TearDown() override
    {
        if (program) {
            CloseOpenWindows();
            program->Window().Analysis().Unload();
            program->Window().MemberResults().Unload();
        }
        program.reset();
        platform::setDialogResponder({});
        platform::testing::flush();
    }
    // What a test leaves open besides the result windows, closed before they are.
    virtual void CloseOpenWindows() {}

    // The program on the scratch program folder, shown, its start-up done without a message.
    void StartProgram()
    {
        program = std::make_unique<Kiv3DProgram>(programFolder);
        program->OnEnd = [this](int code) { endCodes.push_back(code); };
        program->Show();
        ASSERT_TRUE(platform::testing::waitUntil([&] { return S().StartupDone == -1; }));
        platform::testing::flush();
        ASSERT_TRUE(messages.empty()) << messages.front();
    }

    // Writes the model that `build` makes into the model folder as `name`.KV3.
    void WriteModel(const std::string& name, const std::function<void(testing::ModelBuilder&)>& build)
    {
        ProgramState model;
        testing::ModelBuilder b(model, (modelFolder / name).string());
        build(b);
        model.ResultsMode = 0;
        std::filesystem::create_directories(modelFolder);
        ASSERT_TRUE(SaveModelFile(model, modelFolder / (name + ".KV3")));
    }
    // An L-shaped frame in the plane y = 0, fixed at joint 1 only (statically determinate): a 3 m column
    // 1-2, a 6 m beam 2-3 and its unloaded 3 m extension 3-4 (the section view draws moment diagrams of
    // three members or more). Load case 1 pushes joint 2 along X by 100 t; load case 2 hangs 200 t on
    // joint 3 (loads large enough for the diagrams' scale, at most 0.01 m per t·m, to show them). The
    // members (100 cm², I and J 200000 cm⁴: EI = 42000 tm²) are stiff enough for a linear analysis to stand
    // for those loads: joint 4 moves 1.4 m (with 10000 cm⁴ it would move 27.6 m, beyond the frame's size).
    void WriteLFrame(const std::string& name)
    {
        WriteModel(name, [](testing::ModelBuilder& b) {
            const auto j1 = b.Joint(0, 0, 0, 1);
            const auto j2 = b.Joint(0, 0, 3);
            const auto j3 = b.Joint(6, 0, 3);
            const auto j4 = b.Joint(9, 0, 3);
            const testing::Section stiff{100, 200000, 200000, 200000};
            b.Member(j1, j2, stiff);
            b.Member(j2, j3, stiff);
            b.Member(j3, j4, stiff);
            b.JointLoad(j2, 1, 100, 0, 0);
            b.JointLoad(j3, 2, 0, 0, -200);
        });
    }

    // The file browser opened with the toolbar's read (1) or save (2) button.
    FileBrowserDialog& OpenBrowser(int command)
    {
        platform::Window& button = W().Command(command).window();
        platform::testing::click(button, {button.width() / 2, button.height() / 2});
        FileBrowserDialog* b = program->Dialogs().FileBrowser();
        EXPECT_TRUE(b && b->Loaded());
        return *b;
    }
    // Reads `name` of the browser's kind `kind` (0 ".KV3", 1 ".S2K", 2 ".KV1") through the read button and OK.
    void ReadThroughBrowser(int kind, const std::string& name)
    {
        FileBrowserDialog& b = OpenBrowser(1);
        ASSERT_TRUE(b.Loaded());
        if (kind != 0) b.Combo1().setListIndex(kind);
        bool found = false;
        for (int k = 0; k < b.File1().listCount(); ++k)
            if (b.File1().list(k) == name) {
                b.File1().setListIndex(k);
                found = true;
            }
        ASSERT_TRUE(found) << name << " is not in the file list";
        platform::testing::click(b.TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(platform::testing::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
        platform::testing::flush();
        EXPECT_TRUE(W().Form().enabled());
    }

    // The structure library through its toolbar button: a type, one row typed, OK.
    void Generate(int type, int row, const std::string& value) { GenerateWith(type, {{row, value}}); }
    // The same with several rows typed over, each (row, text).
    void GenerateWith(int type, const std::vector<std::pair<int, std::string>>& rows)
    {
        namespace sim = platform::testing;
        test_support::WhenShown steps([this]() -> platform::Form* {
            auto* d = program->Dialogs().StructureGenerator();
            return d ? &d->Form() : nullptr;
        }, [&] {
            StructureGeneratorDialog& d = *program->Dialogs().StructureGenerator();
            if (type != 0) ClickCentre(d.TypeButton(type).window());
            for (const auto& [row, value] : rows) {
                platform::TextBox& box = d.Text1(row);
                ClickCentre(box);
                sim::pressKey(box, platform::KeyCode::End);
                for (std::size_t k = box.text().size(); k > 0; --k) sim::pressKey(box, platform::KeyCode::Back);
                for (const char digit : value) sim::pressKey(box, digit);
                EXPECT_EQ(box.text(), value);
            }
            ClickCentre(d.TitleBar().OkButton());
            EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
        });
        ClickCentre(W().Command(StructureGeneratorDialog::kCommandButton).window());
        ASSERT_TRUE(steps.Ran());
        sim::flush();
    }

    // The data clean-up through its toolbar button: the dialog opens with `ticks` when they are given, and its
    // OK runs the clean-up and closes it.
    void CleanUp(std::optional<DataCleanupTicks> ticks = std::nullopt)
    {
        namespace sim = platform::testing;
        test_support::WhenShown steps([this]() -> platform::Form* {
            auto* d = program->Dialogs().DataCleanup();
            return d ? &d->Form() : nullptr;
        }, [&] {
            DataCleanupDialog& d = *program->Dialogs().DataCleanup();
            if (ticks) {
                EXPECT_EQ(d.Ticks(), *ticks);
            }
            ClickCentre(d.TitleBar().OkButton());
            EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
        });
        ClickCentre(W().Command(DataCleanupDialog::kCommandButton).window());
        ASSERT_TRUE(steps.Ran());
    }

    // The analysis by its mode button; its window closed again once the run is over.
    void RunAnalysis()
    {
        namespace sim = platform::testing;
        platform::Window& run = W().ModeButton(1).window();
        ASSERT_TRUE(W().ModeButton(1).enabled());
        sim::click(run, {run.width() / 2, run.height() / 2});
        ASSERT_EQ(S().ResultsMode, 1) << (W().Analysis().List1().listCount() > 0 ? W().Analysis().List1().list(0) : "");
        ASSERT_TRUE(W().Analysis().Loaded());
        sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
        EXPECT_TRUE(W().Form().enabled());
    }
    // A joint's displacements in a load case from the open ".DEP" file: elements 1..6 are dx, dy, dz (m)
    // and rx, ry, rz.
    JointDisplacementRecord Displacement(int joint, int loadCase)
    {
        JointDisplacementRecord d{};
        auto* dep = program->Analysis().Files.Find(DisplacementFileNumber);
        EXPECT_NE(dep, nullptr);
        if (dep) dep->Get(DisplacementRecordNumber(joint, loadCase, S().LoadCaseCount), d);
        return d;
    }

    ProgramState& S() { return program->State(); }
    KivMain& W() { return program->Window(); }
    PlanSectionPane& Plan() { return *program->Views().Plan(); }
    PlanSectionPane& Section() { return *program->Views().Section(); }

    std::filesystem::path programFolder, modelFolder;
    std::vector<std::string> messages;
    int answer = 1;               // the answer every message box gets
    std::vector<int> endCodes;    // the codes the program ended with
    std::unique_ptr<Kiv3DProgram> program;

private:
    std::string area_;
};

}  // namespace kiv3d
