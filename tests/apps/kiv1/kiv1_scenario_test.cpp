// Kiv1 as a user drives it: members drawn with the mouse on the canvas, the model saved as ".KV1" and
// opened again, the analysis run from the mode button, the deformed shape and the moment diagram shown,
// and back to data input. The data pages (member, joint, loads) belong to another part of the program;
// here small stand-ins do what their stores do: count the member, set a support, set a load.
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/drawing/plane_view.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

// A 30 x 50 cm rectangle: A = 1500 cm², I = 30 · 50³ / 12 = 312500 cm⁴.
constexpr double RectArea = 1500, RectIx = 312500;

class Kiv1ScenarioTest : public Kiv1ProgramTest {
protected:
    Kiv1ScenarioTest() : Kiv1ProgramTest("kiv1_scenario") {}

    // The main window's picture for the gallery: something drawn and the top bar's title in white from
    // (24, 17) on.
    void SaveProgramPicture(const std::string& name)
    {
        const platform::Surface picture = platform::windowPicture(w().Form());
        gallery::save(picture, name);
        picture_checks::expectNotBlank(picture, name);
        const platform::Rect bar = picture_checks::placeIn(w().TopBar().window(), w().Form());
        picture_checks::expectCaptionIn(picture, {bar.left + 24, bar.top + 12, bar.left + 400, bar.top + 45}, 0xFFFFFFu,
                                        name + " top bar title");
    }
    void PrepareProgram() override
    {
        PlaneMainWindowDialogs launchers = program->Launchers();
        // The member page reopened after a member is placed: nothing to store yet.
        launchers.ShowPage = [this](int kind) { pagesShown.push_back(kind); };
        program->SetLaunchers(launchers);
    }

    platform::Point Pixel(double x, double y)
    {
        const PixelPosition p = ModelToCanvas(s(), x, y);
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }

    // The member page's store and its drawing key: a new member counted with its section, then its two
    // ends placed by two clicks on the canvas.
    int drawMember(double x1, double y1, double x2, double y2, double area = RectArea, double ix = RectIx,
                   const char* section = "30x50", int endCodeJ = 0)
    {
        const int m = s().MemberCount + 1;
        PlaneMemberRecord& r = s().PlaneMemberTable[m];
        r = PlaneMemberRecord{};
        r.Name = FitName("M" + std::to_string(m));
        r.Section = FitName(section);
        r.Area = static_cast<float>(area);
        r.Ix = static_cast<float>(ix);
        r.HingeJ = static_cast<std::int16_t>(endCodeJ);
        s().MemberCount = m;
        w().Mouse().StartMemberDrawing(m);
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            const platform::Point at = Pixel(x, y);
            sim::moveMouse(w().Canvas(), at);
            sim::click(w().Canvas(), at);
        }
        return m;
    }

    // The joint page's store of a support the user chose.
    void setSupport(int joint, int support)
    {
        s().PlaneJointTable[joint].Support = static_cast<std::int16_t>(support);
        s().PlaneJointTable[joint].SupportChanged = 1;
    }

    int jointAt(double x, double y)
    {
        for (int j = 1; j <= s().JointCount; ++j)
            if (std::abs(s().PlaneJointTable[j].X - x) < 1e-6 && std::abs(s().PlaneJointTable[j].Y - y) < 1e-6) return j;
        return 0;
    }

    void backToDataInput()
    {
        clickButton(w().ModeButton(0));
        EXPECT_EQ(s().ResultsMode, 0);
        EXPECT_TRUE(w().ToolFrame(2).window().visible());
        EXPECT_TRUE(w().ToolFrame(5).window().visible());
        EXPECT_FALSE(w().ToolFrame(3).window().visible());
    }

    std::vector<int> pagesShown;
};

TEST_F(Kiv1ScenarioTest, DrawsAPortalSavesAndOpensItAndAnalysesItToTheHandResult)
{
    clickButton(w().Command(7));  // snap to the 1 m grid
    ASSERT_EQ(s().SnapOn, 1);
    drawMember(0, 0, 0, 3);
    drawMember(0, 3, 6, 3);
    drawMember(6, 3, 6, 0);
    EXPECT_EQ(pagesShown, (std::vector<int>{13, 13, 13}));
    ASSERT_EQ(s().MemberCount, 3);
    ASSERT_EQ(s().JointCount, 4) << "the beam's ends are the columns' heads";
    const int footL = jointAt(0, 0), kneeL = jointAt(0, 3), kneeR = jointAt(6, 3), footR = jointAt(6, 0);
    ASSERT_TRUE(footL && kneeL && kneeR && footR);
    EXPECT_EQ(s().PlaneJointTable[footL].Support, 1) << "a joint of one rigid member end is held fixed";
    EXPECT_EQ(s().PlaneJointTable[kneeL].Support, 0);
    // The joint page's loads: H/2 to the right at each knee in load case 1, a sway load that the
    // symmetric portal answers antisymmetrically.
    const double H = 1, h = 3, L = 6;
    s().PlaneJointLoadTable[kneeL].Px[1] = static_cast<float>(H / 2);
    s().PlaneJointLoadTable[kneeR].Px[1] = static_cast<float>(H / 2);
    SaveProgramPicture("kiv1_scenario_portal");

    // Saved under a name typed in the save-name box.
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("PORTAL", saved));
    const auto joints = s().PlaneJointTable;
    const auto members = s().PlaneMemberTable;
    const auto loads = s().PlaneJointLoadTable;

    // All cleared, then opened again through the open-file dialog.
    clickButton(w().Command(20));
    ASSERT_EQ(s().MemberCount, 0);
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().JointCount, 4);
    ASSERT_EQ(s().MemberCount, 3);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(s().PlaneJointTable[j], joints[j]) << j;
        EXPECT_EQ(s().PlaneJointLoadTable[j], loads[j]) << j;
    }
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(s().PlaneMemberTable[m], members[m]) << m;
    EXPECT_EQ(s().FileName, "PORTAL");

    analyse();
    // A symmetric portal under an antisymmetric sway load: each foot takes H/2 across, so each column
    // carries H·h/2 of moment between its foot and its head. With both feet fixed and k = (Ib·h)/(Ic·L) = 0.5 the head
    // takes H·h/2 · 3k/(6k + 1) and the foot H·h/2 · (3k + 1)/(6k + 1); the columns' shortening changes
    // this by well under a percent.
    const PlaneAnalysisElementRecord& left = s().PlaneAnalysisElementTable[1];
    const PlaneAnalysisElementRecord& right = s().PlaneAnalysisElementTable[3];
    EXPECT_NEAR(std::abs(left.ShearI[1]), H / 2, 1e-4);
    EXPECT_NEAR(std::abs(right.ShearJ[1]), H / 2, 1e-4);
    EXPECT_NEAR(std::abs(left.MomentI[1]) + std::abs(left.MomentJ[1]), H * h / 2, 1e-4);
    const double k = 1.0 * h / L;
    EXPECT_NEAR(std::abs(left.MomentJ[1]), H * h / 2 * 3 * k / (6 * k + 1), 0.01 * H * h / 2);
    EXPECT_NEAR(std::abs(left.MomentI[1]), H * h / 2 * (3 * k + 1) / (6 * k + 1), 0.01 * H * h / 2);
    EXPECT_NEAR(std::abs(right.MomentI[1]), std::abs(left.MomentJ[1]), 1e-4);

    clickButton(w().Command(24));
    EXPECT_EQ(s().ShowDisplacements, 1);
    SaveProgramPicture("kiv1_scenario_deformed_shape");
    clickButton(w().Command(25));
    EXPECT_EQ(s().ShowMoments, 1);
    EXPECT_EQ(s().ShowDisplacements, 0);
    SaveProgramPicture("kiv1_scenario_moment_diagram");
    backToDataInput();
}

TEST_F(Kiv1ScenarioTest, DrawsABeamOnAnElasticFoundationThatSettlesByTheHandResult)
{
    clickButton(w().Command(7));
    // A foundation beam 6 m long, 1 m wide, free at its ends, held along its axis by a bar to a pin.
    const int beam = drawMember(0, 0, 6, 0);
    drawMember(6, 0, 7, 0, 10, 0, "");
    ASSERT_EQ(s().JointCount, 3);
    s().PlaneMemberTable[beam].WinklerWidth = 1;
    setSupport(jointAt(0, 0), 0);
    setSupport(jointAt(7, 0), 2);
    // The member-load page: 3 t/m along the beam in load case 1.
    const double q = 3, width = 1;
    s().PlaneLoadTypeCount = 1;
    s().PlaneLoadTypeTable[1] = PlaneLoadTypeRecord{};
    s().PlaneLoadTypeTable[1].Q = static_cast<float>(q);
    s().PlaneMemberTable[beam].LoadType[1] = 1;

    analyse();
    // A free beam on springs k = Ko·b under a uniform load sinks by q/k everywhere and does not bend.
    const double settlement = q / (s().SubgradeModulus * width);
    for (const double x : {0.0, 6.0}) {
        const JointDisplacement d = PlaneJointDisplacement(s(), jointAt(x, 0), 1);
        EXPECT_NEAR(d.y, settlement, 1e-9) << x;
        EXPECT_NEAR(d.rotation, 0, 1e-9) << x;
    }
    EXPECT_NEAR(s().PlaneAnalysisElementTable[1].MomentI[1], 0, 1e-6);
    EXPECT_NEAR(s().PlaneAnalysisElementTable[1].MomentJ[1], 0, 1e-6);

    clickButton(w().Command(25));  // the moment diagram is on after the run: this turns it off
    clickButton(w().Command(24));
    EXPECT_EQ(s().ShowDisplacements, 1);
    backToDataInput();
}

// A load type of the member-load page, used by `member` in load case 1.
void LoadMember(PlaneProgramState& s, int member, int kind, double q, double p = 0, double a = 0)
{
    s.PlaneLoadTypeCount = 1;
    PlaneLoadTypeRecord& type = s.PlaneLoadTypeTable[1];
    type = PlaneLoadTypeRecord{};
    type.LoadType = static_cast<std::int16_t>(kind);
    type.Q = static_cast<float>(q);
    type.P[1] = static_cast<float>(p);
    type.A[1] = static_cast<float>(a);
    s.PlaneMemberTable[member].LoadType[1] = 1;
}

TEST_F(Kiv1ScenarioTest, AnInclinedCantileverDrawnWithTheMouseKeepsItsFreeEndFree)
{
    clickButton(w().Command(7));
    // Root (0, 0), free end (4, 3) with end code 3: L = 5, cos a = 0.8, sin a = 0.6.
    const int m = drawMember(0, 0, 4, 3, RectArea, RectIx, "30x50", 3);
    const int root = jointAt(0, 0), tip = jointAt(4, 3);
    ASSERT_TRUE(root && tip);
    EXPECT_EQ(s().PlaneJointTable[root].Support, 1);
    EXPECT_EQ(s().PlaneJointTable[tip].Support, 0) << "a free end gets no automatic support";
    // q = 2 t/m over the horizontal projection (run 4 m): the root takes all of it.
    // Vertical 8 t; across the member 8 cos a = 6.4 t, along it 8 sin a = 4.8 t (compression);
    // moment q run^2 / 2 = 16 tm.
    const double q = 2, run = 4;
    LoadMember(s(), m, 1, q);
    analyse();
    const PlaneAnalysisElementRecord& e = s().PlaneAnalysisElementTable[1];
    EXPECT_NEAR(std::abs(e.ShearI[1]), q * run * 0.8, 1e-4);
    EXPECT_NEAR(e.NormalI[1], -q * run * 0.6, 1e-4);
    EXPECT_NEAR(std::abs(e.MomentI[1]), q * run * run / 2, 1e-4);
    EXPECT_NEAR(e.ShearJ[1], 0, 1e-4);
    EXPECT_NEAR(e.NormalJ[1], 0, 1e-4);
    EXPECT_NEAR(e.MomentJ[1], 0, 1e-4);
    backToDataInput();

    // A pinned support typed at the free end holds it along the member: the member is then a bar fixed
    // at both ends for its axial load, which splits half and half (2.4 t each); across, it is still a
    // cantilever from the root.
    setSupport(tip, 2);
    analyse();
    const PlaneAnalysisElementRecord& held = s().PlaneAnalysisElementTable[1];
    EXPECT_NEAR(held.NormalI[1], -q * run * 0.6 / 2, 1e-4);
    EXPECT_NEAR(std::abs(held.ShearI[1]), q * run * 0.8, 1e-4);
    EXPECT_NEAR(std::abs(held.MomentI[1]), q * run * run / 2, 1e-4);
    EXPECT_EQ(s().PlaneJointTable[tip].Support, 2);
}

TEST_F(Kiv1ScenarioTest, AVerticalPostDrawnWithTheMouseCarriesItsTipLoadToTheRoot)
{
    clickButton(w().Command(7));
    const int m = drawMember(0, 0, 0, 3, RectArea, RectIx, "30x50", 3);
    const int root = jointAt(0, 0), tip = jointAt(0, 3);
    ASSERT_TRUE(root && tip);
    EXPECT_EQ(s().PlaneJointTable[tip].Support, 0);
    // P = 1.5 t across the post at its tip (A = L = 3 m): V = 1.5 t, M = P L = 4.5 tm, N = 0 at the root.
    const double P = 1.5, L = 3;
    LoadMember(s(), m, 0, 0, P, L);
    analyse();
    const PlaneAnalysisElementRecord& e = s().PlaneAnalysisElementTable[1];
    EXPECT_NEAR(std::abs(e.ShearI[1]), P, 1e-4);
    EXPECT_NEAR(std::abs(e.MomentI[1]), P * L, 1e-4);
    EXPECT_NEAR(e.NormalI[1], 0, 1e-4);
    backToDataInput();

    // A load on the free end's joint cannot reach the post, whose end there is connected along its axis
    // only: the run says so by the joint's number instead of losing the load into a support.
    s().PlaneMemberTable[m].LoadType[1] = 0;
    s().PlaneJointLoadTable[tip].Px[1] = static_cast<float>(P);
    s().LanguageFlag = 1;
    messages.clear();
    clickButton(w().ModeButton(1));
    EXPECT_EQ(s().ResultsMode, 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Joint " + std::to_string(tip)), std::string::npos) << messages.back();
}

TEST_F(Kiv1ScenarioTest, ASnapSpacingBelowAMillimetreIsRefusedAndAMillimetreIsDrawnSparsely)
{
    clickButton(w().Command(7));
    drawMember(0, 0, 6, 0);
    auto typeSpacing = [&](const std::string& spacing) {
        clickButton(w().Command(8));
        ASSERT_TRUE(program->InputBox().Loaded());
        program->InputBox().Text1().setText("");
        sim::typeText(program->InputBox().Text1(), spacing);
        sim::click(program->InputBox().TitleBar().OkButton(), {10, 8});
    };
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(typeSpacing("0.0001"));
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("1 mm"), std::string::npos) << messages.back();
    EXPECT_TRUE(program->InputBox().Loaded());
    EXPECT_DOUBLE_EQ(s().SnapStep, 1);
    program->InputBox().Text1().setText("");
    sim::typeText(program->InputBox().Text1(), "0.001");
    sim::click(program->InputBox().TitleBar().OkButton(), {10, 8});
    ASSERT_FALSE(program->InputBox().Loaded());
    EXPECT_DOUBLE_EQ(s().SnapStep, 0.001f);
    gallery::save(platform::windowPicture(w().Form()), "kiv1_scenario_fine_snap");
}

TEST_F(Kiv1ScenarioTest, TheWheelZoomsTheMomentDiagram)
{
    clickButton(w().Command(7));
    const int m = drawMember(0, 0, 6, 0);
    setSupport(jointAt(0, 0), 2);
    setSupport(jointAt(6, 0), 3);
    LoadMember(s(), m, 0, 2);
    analyse();
    ASSERT_EQ(s().ShowMoments, 1);
    const double fitted = s().ViewScale;
    const PixelPosition middle = ModelToCanvas(s(), 3, 0);
    sim::rollWheel(w().Canvas(), {static_cast<int>(middle.x), static_cast<int>(middle.y)}, 120);
    EXPECT_NE(s().ViewScale, fitted) << "the diagram keeps the wheel's zoom";
    const double zoomed = s().ViewScale;
    clickButton(w().Command(0));  // zoom all fits it again
    EXPECT_DOUBLE_EQ(s().ViewScale, fitted);
    EXPECT_NE(zoomed, fitted);
}

TEST_F(Kiv1ScenarioTest, AFailedAnalysisLeavesNoWorkFileBesideTheModel)
{
    // A loaded beam on a single roller falls over: the run is refused. The analysis works in memory only,
    // so the model's folder holds the saved model and nothing else afterwards.
    clickButton(w().Command(7));
    const int m = drawMember(0, 0, 5, 0);
    setSupport(jointAt(0, 0), 3);
    setSupport(jointAt(5, 0), 0);
    LoadMember(s(), m, 0, 1);
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("ROLLERS", saved));
    messages.clear();
    clickButton(w().ModeButton(1));
    EXPECT_EQ(s().ResultsMode, 0);
    ASSERT_FALSE(messages.empty());
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(saved.parent_path())) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"ROLLERS.KV1"});
}

// A file of an earlier version keeps the automatic pinned support it gave the free end (end code 3) of an
// arm: joint 3 holds "2,0". Opened through the open button and analysed, the run holds that end by
// nothing; the data-input view and the moment diagram on the screen draw no support at joint 3, and both
// draw the fixed foot of joint 1. The frame: columns 1 (0, 0) - 2 (0, 4) and 4 (3, 0) - 5 (3, 4), an arm
// 2 - 3 (6, 4) through joint 5 under 1 t/m; the overhang's moment at joint 5 is 1 · 3² / 2 = 4.5 t·m.
TEST_F(Kiv1ScenarioTest, AFreeEndOfAnOlderFileShowsNoSupportInTheDataInputViewNorInTheMomentDiagram)
{
    fs::create_directories(programFolder / "KIV1");
    test_support::WriteBytes(programFolder / "KIV1" / "ESKI.KV1",
                             std::string("T\r\n5,1,3,0,4,1000,2100000\r\n") +
                                 "1,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n" +
                                 "0,0,0,0,1,1\r\n0,4,0,0,0,0\r\n6,4,0,0,2,0\r\n3,0,0,0,1,1\r\n3,4,2,3,0,0\r\n" +
                                 "0,1,0,0,0,0,0,0,0,0,0,0\r\n" + "K1\r\n30x60\r\n1,2,0,0,0,0,0,1800,540000,0\r\n0,0,0,0\r\n" +
                                 "K2\r\n30x60\r\n2,3,0,3,0,0,0,1800,540000,0\r\n1,0,0,0\r\n" +
                                 "K3\r\n30x60\r\n4,5,0,0,0,0,0,1800,540000,0\r\n0,0,0,0\r\n" + "A\r\nB\r\nC\r\nD\r\n");
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().JointCount, 5);
    ASSERT_EQ(s().PlaneJointTable[3].Support, 2);
    // Support symbols near a joint's pixel, in `colour`, on the canvas as shown.
    const auto supportNear = [&](int joint, platform::Colour colour) {
        const platform::Surface picture = platform::windowPicture(w().Canvas());
        const PixelPosition at = JointPixel(s(), joint);
        const platform::Rect near{static_cast<int>(at.x) - 8, static_cast<int>(at.y) - 8, static_cast<int>(at.x) + 9,
                                  static_cast<int>(at.y) + 10};
        return picture_checks::count(picture, near, colour) > 0;
    };
    const platform::Colour dataSupport = platform::rgb(255, 255, 0), momentSupport = platform::rgb(128, 0, 128);
    EXPECT_FALSE(supportNear(3, dataSupport)) << "data input";
    EXPECT_TRUE(supportNear(1, dataSupport)) << "data input";

    analyse();
    ASSERT_EQ(s().ShowMoments, 1);
    bool overhang = false;
    for (int e = 1; e <= s().AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& element = s().PlaneAnalysisElementTable[e];
        if (element.JointI != 5 || element.JointJ != 3) continue;
        overhang = true;
        EXPECT_NEAR(std::fabs(element.MomentI[1]), 4.5, 1e-4);
        EXPECT_EQ(element.SolverJointJ, 0) << "the run leaves the free end out";
    }
    EXPECT_TRUE(overhang);
    SaveProgramPicture("kiv1_scenario_moment_diagram_free_end");
    EXPECT_FALSE(supportNear(3, momentSupport)) << "moment diagram";
    EXPECT_TRUE(supportNear(1, momentSupport)) << "moment diagram";
    backToDataInput();
}

TEST_F(Kiv1ScenarioTest, AFileThatCannotBeReadLeavesTheModelOnScreen)
{
    clickButton(w().Command(7));
    drawMember(0, 0, 0, 3);
    fs::create_directories(programFolder / "KIV1");
    test_support::WriteBytes(programFolder / "KIV1" / "BROKEN.KV1", "TITLE\r\n9999,0,0,0,4,1000,2100000\r\n");
    clickButton(w().Command(21));
    ASSERT_TRUE(program->OpenFileDialog().Loaded());
    sim::doubleClick(program->OpenFileDialog().File1(), {20, 8});
    EXPECT_TRUE(program->OpenFileDialog().Loaded()) << "the dialog stays open";
    EXPECT_EQ(s().MemberCount, 1);
    EXPECT_EQ(s().JointCount, 2);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("BROKEN.KV1"), std::string::npos);
    program->OpenFileDialog().Unload();
    EXPECT_TRUE(w().Form().enabled());
    EXPECT_FALSE(w().Command(21).value());
}

TEST_F(Kiv1ScenarioTest, LeavesThroughTheExitConfirmationAndItsCloseReturns)
{
    std::int16_t close = 0;
    w().TopBar().ButtonClick(close);
    ASSERT_TRUE(program->ExitConfirmation().Loaded());
    EXPECT_FALSE(w().Form().enabled());
    program->ExitConfirmation().Unload();
    EXPECT_TRUE(w().Form().enabled());
    EXPECT_FALSE(program->EndCode());
    w().TopBar().ButtonClick(close);
    sim::click(program->ExitConfirmation().TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(program->EndCode());
    EXPECT_EQ(*program->EndCode(), 0);
}

}  // namespace
}  // namespace kiv1
