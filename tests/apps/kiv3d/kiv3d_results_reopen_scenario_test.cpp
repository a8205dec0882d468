// Kiv3D as it runs: results reopened with the results switch are the run's own. They are taken for the model
// left unsaved, read again, saved and read again, and read again after the program was ended and started
// anew; and they print and show as the run did, hinges included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/print/print_files.h"
#include "platform/qt/testing/input_simulation.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using platform::print::PrintFileName;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

class Kiv3DResultsReopenTest : public Kiv3DProgramTest {
protected:
    Kiv3DResultsReopenTest() : Kiv3DProgramTest("kiv3d_results_reopen") {}
    void CloseOpenWindows() override
    {
        if (PrintDialog* d = program->Print().Dialog(); d && d->IsOpen()) d->Close();
    }

    // A portal with hinges, in the plane y = 0: columns 1-2 and 4-3 of 3 m fixed at their feet; beam 2-3,
    // an IPE300 hinged at joint 2 (release type 1) whose area and torsion constant are left 0 for the run to
    // take from the section library; cantilever 3-5 of 3 m hinged at its free end (type 2); brace 1-3 hinged
    // at both ends (type 5). Load case 1 pushes joint 2 along X by 10 t and hangs 2 t/m on the beam; load
    // case 2 hangs 5 t on joint 5.
    void WriteHingedPortal(const std::string& name)
    {
        WriteModel(name, [](testing::ModelBuilder& b) {
            const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(0, 0, 3), j3 = b.Joint(6, 0, 3), j4 = b.Joint(6, 0, 0, 1);
            const auto j5 = b.Joint(9, 0, 3);
            b.Member(j1, j2, {}, 0, 0, 0, "C");
            const auto beam = b.Member(j2, j3, {0, 8356, 604, 0}, 0, 1, 0, "B");
            b.State().MemberTable[beam].Section = "IPE300";
            b.Member(j4, j3, {}, 0, 0, 0, "C");
            b.Member(j3, j5, {}, 0, 0, 1, "B");
            b.Member(j1, j3, {}, 0, 1, 1, "D");
            b.JointLoad(j2, 1, 10, 0, 0);
            b.JointLoad(j5, 2, 0, 0, -5);
            b.MemberLoad(beam, 1, 2, 1, -2, -2, 0, 6);
        });
    }

    // The analysis button; the analysis window closed with its close button.
    void Analyse()
    {
        ASSERT_TRUE(W().ModeButton(1).enabled());
        ClickCentre(W().ModeButton(1).window());
        ASSERT_EQ(S().ResultsMode, 1) << (W().Analysis().List1().listCount() > 0 ? W().Analysis().List1().list(0) : "");
        sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
    }

    // The data input button, then the results switch: the results are shown without a message.
    void ResultsSwitchTakesTheResults()
    {
        ClickCentre(W().ModeButton(0).window());
        ASSERT_EQ(S().ResultsMode, 0);
        ASSERT_TRUE(W().ModeButton(2).enabled());
        ClickCentre(W().ModeButton(2).window());
        ASSERT_TRUE(messages.empty()) << messages.front();
        ASSERT_EQ(S().ResultsMode, 1);
        EXPECT_TRUE(W().ToolFrame(3).window().visible());
    }

    // The whole report to the ".PRN" file through the print button, read back; the file is then moved away
    // so that the next print writes a fresh one.
    std::string PrintReport()
    {
        // A click where the results menu is hidden would land on another menu's button.
        EXPECT_TRUE(W().ToolFrame(3).window().visible());
        if (!W().ToolFrame(3).window().visible()) return {};
        ClickCentre(W().Command(26).window());
        PrintDialog* d = program->Print().Dialog();
        EXPECT_NE(d, nullptr);
        if (!d) return {};
        EXPECT_TRUE(sim::waitUntil([&] { return d->Form().isShown(); }));
        if (!d->Target(1).value()) ClickCentre(d->Target(1));
        EXPECT_TRUE(d->Target(1).value());
        ClickCentre(d->PrintButton().window());
        EXPECT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
        const fs::path prn = PrintFileName(S().ModelPath, ".PRN");
        const std::string text = test_support::ReadBytes(prn);
        fs::remove(prn);
        return text;
    }

    // The member results window paged to `element`: the end pictures it shows for ends I and J.
    std::pair<int, int> EndPicturesOf(int element)
    {
        EXPECT_TRUE(W().ToolFrame(3).window().visible());
        if (!W().ToolFrame(3).window().visible()) return {};
        ClickCentre(W().Command(23).window());
        MemberResultsWindow& son = W().MemberResults();
        EXPECT_TRUE(son.Form().visible());
        for (int e = 1; e < element; ++e) ClickCentre(son.Key(1).window());
        EXPECT_EQ(son.CurrentRecord(), element);
        return {son.EndPictureI(), son.EndPictureJ()};
    }

    // The program ended and started anew on the same program folder.
    void Restart()
    {
        program->Window().Analysis().Unload();
        program->Window().MemberResults().Unload();
        program.reset();
        sim::flush();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
};

TEST_F(Kiv3DResultsReopenTest, ResultsAreTakenForTheModelUnsavedReadAgainSavedAndAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteHingedPortal("HINGED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
    ASSERT_EQ(S().MemberTable[2].Area, 0);
    ASSERT_NO_FATAL_FAILURE(Analyse());
    const float areaAsRun = S().MemberTable[2].Area;
    EXPECT_GT(areaAsRun, 50) << "the IPE300's area, taken from the library by the run";

    {
        SCOPED_TRACE("left unsaved");
        ASSERT_NO_FATAL_FAILURE(ResultsSwitchTakesTheResults());
    }
    {
        SCOPED_TRACE("read again as saved before the run");
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
        EXPECT_EQ(S().MemberTable[2].Area, 0);
        ASSERT_NO_FATAL_FAILURE(ResultsSwitchTakesTheResults());
    }
    {
        SCOPED_TRACE("read again after a restart");
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
        ASSERT_NO_FATAL_FAILURE(ResultsSwitchTakesTheResults());
    }
    {
        SCOPED_TRACE("saved after the switch and read again");
        ClickCentre(W().ModeButton(0).window());
        FileBrowserDialog& b = OpenBrowser(2);
        ASSERT_TRUE(b.Loaded());
        b.Text1().setText("HINGED");
        sim::click(b.TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
        EXPECT_EQ(S().MemberTable[2].Area, areaAsRun) << "the file keeps the section values of the run";
        ASSERT_NO_FATAL_FAILURE(ResultsSwitchTakesTheResults());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

TEST_F(Kiv3DResultsReopenTest, ResultsReopenedPrintAndShowAsTheRunDid)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteHingedPortal("HINGED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
    ASSERT_NO_FATAL_FAILURE(Analyse());
    std::vector<int> types;
    for (int e = 1; e <= S().AnalysisElementCount; ++e) types.push_back(S().AnalysisElementTable[e].ReleaseType);
    ASSERT_EQ(types, (std::vector<int>{0, 1, 0, 2, 5}));
    const std::string asRun = PrintReport();
    ASSERT_NE(asRun.find("MEMBER PROPERTIES"), std::string::npos);
    ASSERT_NE(asRun.find("MEMBER FORCES FOR LOADING"), std::string::npos);
    // The beam hinged at end I shows the hinge picture there (hinge case 1 + 1) and the held end J (5); the
    // cantilever hinged at end J shows the held end I (1) and the hinge at J (hinge case 1 + 5).
    const auto beamAsRun = EndPicturesOf(2), cantileverAsRun = EndPicturesOf(4);
    EXPECT_EQ(beamAsRun, std::make_pair(2, 5));
    EXPECT_EQ(cantileverAsRun, std::make_pair(1, 6));
    W().MemberResults().Unload();

    ClickCentre(W().ModeButton(0).window());
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
    ASSERT_NO_FATAL_FAILURE(ResultsSwitchTakesTheResults());
    const std::string reopened = PrintReport();
    // The report of the reopened results is the run's, line by line (the first differing line shown).
    const std::vector<std::string> runLines = Lines(asRun), reopenedLines = Lines(reopened);
    EXPECT_EQ(reopenedLines.size(), runLines.size());
    for (std::size_t k = 0; k < std::min(runLines.size(), reopenedLines.size()); ++k)
        if (reopenedLines[k] != runLines[k]) {
            ADD_FAILURE() << "line " << k + 1 << " reads\n" << reopenedLines[k] << "\nwhere the run printed\n" << runLines[k];
            break;
        }
    EXPECT_EQ(EndPicturesOf(2), beamAsRun);
    EXPECT_EQ(EndPicturesOf(4), cantileverAsRun);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d
