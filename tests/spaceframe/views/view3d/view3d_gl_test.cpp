// The 3D view drawn with OpenGL on the X server: pixels read back where the camera puts the members,
// supports, loads, the deformed shape and the plan-level strip; picks at known pixels; the pictures of
// the gallery.
#include "view3d_fixture.h"

#include "platform/qt/window_picture.h"
#include "spaceframe/views/view3d/scene_lists.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kiv3d::view3dtest {
namespace {

class View3DGlTest : public View3DFixture {
protected:
    void Portal()
    {
        BuildPortal(s);
    }
    // Results of a run: elements = members, the beam's joints 2 and 3 20 mm down.
    void PortalResults()
    {
        Portal();
        s.ResultsMode = 1;
        s.ShowDisplacements = 1;
        s.AnalysisElementCount = 3;
        for (int m = 1; m <= 3; ++m)
            s.AnalysisElementTable[m] = {m, s.MemberTable[m].JointI, s.MemberTable[m].JointJ};
        const auto path = test_support::ScratchFolderOfThisTest("view3d_gl_test") / "PORTAL.DEP";
        std::filesystem::remove(path);
        ASSERT_TRUE(a.Files.Open(DisplacementFileNumber, path, JointDisplacementRecordLength));
        JointDisplacementRecord none, down;
        down[3] = -0.02;
        for (int j = 1; j <= 4; ++j)
            a.Files.Find(DisplacementFileNumber)->Put(j, (j == 2 || j == 3) ? down : none);
    }
    void SavePicture(const std::string& name)
    {
        platform::Surface picture = platform::windowPicture(pane->PaneWindow());
        picture.drawPicture(pane->Host().LastFrame(), 0, 26);
        gallery::save(picture, name);
    }
};

TEST_F(View3DGlTest, MembersAndSupportsAreDrawnWhereTheCameraPutsThem)
{
    Portal();
    Open();
    EXPECT_EQ(pane->Scene()->ListCount(), 5);  // three members, two supports
    const platform::Surface frame = Frame();
    ASSERT_EQ(frame.width(), PaneWidth);
    ASSERT_EQ(frame.height(), PaneHeight - 26);
    // The beam's middle (on its top flange), each column's middle.
    EXPECT_TRUE(IsMemberColour(PixelAt(frame, 3, 0, 4.15)));
    EXPECT_TRUE(IsMemberColour(PixelAt(frame, 0, 0, 2)));
    EXPECT_TRUE(IsMemberColour(PixelAt(frame, 6, 0, 2)));
    // The supports' squares beside the column feet, towards the eye.
    EXPECT_TRUE(IsGlyphColour(PixelAt(frame, 0.22, 0.22, 0))) << PixelAt(frame, 0.22, 0.22, 0).R;
    EXPECT_TRUE(IsGlyphColour(PixelAt(frame, 5.78, 0.22, 0)));
    // Open sky in the middle of the portal, and below the beam's middle.
    EXPECT_TRUE(IsBackground(PixelAt(frame, 3, 0, 7)));
    EXPECT_FALSE(IsMemberColour(PixelAt(frame, 3, 0, 3.2)));
}

// The portal's members with a user profile that holds no sizes (the profile an import makes of a general
// section): each member reaches the drawing as its axis line in the members' colour, where the camera puts
// its axis; the sky beside it stays clear.
TEST_F(View3DGlTest, MembersWhoseProfileHasNoSizesAreDrawnAsTheirAxes)
{
    Portal();
    ProfileRecord& general = s.ProfileTable[++s.ProfileCount];
    general = ProfileRecord{};
    general.Name = "GENERAL";
    for (int m = 1; m <= 3; ++m) s.MemberTable[static_cast<std::size_t>(m)].Section = "GENERAL";
    Open();
    const platform::Surface frame = Frame();
    SavePicture("kiv3d_view3d_profiles_without_sizes");
    // A line two pixels wide: one of the pixels around the projected point is the line's.
    const auto lineNear = [&](double x, double y, double z) {
        const auto [px, py] = Project(x, y, z);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (IsMemberColour(ToRgb(frame.pixel(static_cast<int>(std::lround(px)) + dx,
                                                     static_cast<int>(std::lround(py)) + dy))))
                    return true;
        return false;
    };
    const struct {
        const char* where;
        double x, y, z;
    } onAxes[] = {{"left column", 0, 0, 2}, {"beam", 3, 0, 4}, {"right column", 6, 0, 2},
                  {"beam near its left end", 1, 0, 4}, {"right column near its foot", 6, 0, 0.5}};
    for (const auto& p : onAxes) EXPECT_TRUE(lineNear(p.x, p.y, p.z)) << p.where;
    // No body: the sky shows 35 cm above the beam's axis and beside the columns' axes.
    EXPECT_TRUE(IsBackground(PixelAt(frame, 3, 0, 4.35)));
    EXPECT_TRUE(IsBackground(PixelAt(frame, 0.35, 0, 2)));
}

TEST_F(View3DGlTest, BuildingPicture)
{
    BuildGrid(s, 4, 3, 4, 1000);
    Open();
    // Turned a little, so that both beam directions show.
    pane->HostMouseDown(1, 0, 200, 150);
    pane->HostMouseMove(1, 0, 240, 170);
    pane->HostMouseUp(1, 0, 240, 170);
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().RotationY, 20);
    const platform::Surface frame = Frame();
    int memberPixels = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) memberPixels += IsMemberColour(ToRgb(frame.pixel(x, y)));
    EXPECT_GT(memberPixels, 300);
    SavePicture("kiv3d_view3d_model");
}

TEST_F(View3DGlTest, LoadGlyphsStandAboveTheBeam)
{
    Portal();
    MemberLoadRecord& q = s.MemberLoadTable[++s.MemberLoadCount];
    q = {2, 1, 2, 1, 2, 2, 0, 1000};  // beam, case 1, local Y, uniform 2 t/m over the whole beam
    JointLoadRecord& p = s.JointLoadTable[1];
    p = {2, 1, 5, 0, 0, 0, 0, 0};
    Open();
    EXPECT_EQ(pane->Scene()->ListCount(), 7);
    const platform::Surface frame = Frame();
    // The trapezoid from 0.2 m (0.15 m half depth + 0.05 m) to 1.2 m above the beam's axis, blended onto
    // the background: (0.3, 0.024, 0.016) added.
    const Rgb glyph = PixelAt(frame, 3, 0, 4.7);
    EXPECT_NEAR(glyph.R, 77 + 77, 4);
    EXPECT_NEAR(glyph.G, 153 + 6, 4);
    EXPECT_NEAR(glyph.B, 179 + 4, 4);
    // Nothing above the glyph's top.
    EXPECT_TRUE(IsBackground(PixelAt(frame, 3, 0, 5.6)));
    SavePicture("kiv3d_view3d_loads");
}

TEST_F(View3DGlTest, DeformedShapeIsDrawnAtTheDisplacementScale)
{
    PortalResults();
    Open();
    const platform::Surface frame = Frame();
    // The beam drawn 0.5 m lower: its middle at 3.5 m, nothing left at its own place (4 m ± 0.15).
    EXPECT_TRUE(IsMemberColour(PixelAt(frame, 3, 0, 3.5)));
    EXPECT_FALSE(IsMemberColour(PixelAt(frame, 3, 0, 4.1)));
    // Supports stay where they are.
    EXPECT_TRUE(IsGlyphColour(PixelAt(frame, 0.22, 0.22, 0)));
    SavePicture("kiv3d_view3d_deformed");
}

TEST_F(View3DGlTest, ResultsOfAnotherModelStateAreNotShown)
{
    PortalResults();
    s.JointTable[5] = JointRecord{10, 0, 0};
    s.JointCount = 5;  // a joint added after the run: the file holds four joints' records
    Open();
    const platform::Surface frame = Frame();
    EXPECT_TRUE(IsMemberColour(PixelAt(frame, 3, 0, 4.1)));
    EXPECT_FALSE(IsMemberColour(PixelAt(frame, 3, 0, 3.5)));
}

TEST_F(View3DGlTest, PlanLevelStripAndSectionPlaneMark)
{
    Portal();
    ShowPlanLevelAndSectionPlane(s);
    Open();
    EXPECT_EQ(pane->Scene()->ListCount(), 7);
    const platform::Surface frame = Frame();
    // The strip, 1 m in front of the beam at its level: (0.1, 0.1, 0.1) added to the background.
    const Rgb strip = PixelAt(frame, 1.5, 0.8, 4);
    EXPECT_NEAR(strip.R, 77 + 26, 5);
    EXPECT_NEAR(strip.G, 153 + 26, 5);
    EXPECT_NEAR(strip.B, 179 + 26, 5);
    // Beyond the strip's front edge the background shows again.
    EXPECT_TRUE(IsBackground(PixelAt(frame, 1.5, 1.6, 4)));
    SavePicture("kiv3d_view3d_planes");
}

TEST_F(View3DGlTest, PickAtAKnownPixel)
{
    Portal();
    Open();
    Frame();
    pane->ViewState().PickTool = 2;
    pane->Scene()->SetInteractionMode(PickMode);
    Hover(3, 0, 4.15);
    EXPECT_EQ(pane->ViewState().PickedName, "B2");
    const auto& flags = pane->Scene()->SelectedFlags();
    ASSERT_EQ(flags.size(), 5u);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[0] + flags[2] + flags[3] + flags[4], 0);
    Hover(0, 0, 2);
    EXPECT_EQ(pane->ViewState().PickedName, "C1");
    Hover(3, 0, 7);
    EXPECT_EQ(pane->ViewState().PickedName, "");
    // A support is not a member: nothing is named over it.
    Hover(0.22, 0.22, 0);
    EXPECT_EQ(pane->ViewState().PickedName, "");
    // A committing click on the beam (the pointer moved away first) opens its page.
    const auto [px, py] = Project(3, 0, 4.15);
    pane->HostMouseDown(1, 0, static_cast<float>(px), static_cast<float>(py));
    EXPECT_EQ(openedMembers, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(pane->ViewState().PickTool, 0);
    EXPECT_EQ(s.WindowLayout[1], 2);
}

TEST_F(View3DGlTest, NarrowedPicksGiveTheSameResultsAsFullReplays)
{
    BuildGrid(s, 5, 4, 3, 1000);
    Open();
    Frame();
    SceneObject& scene = *pane->Scene();
    scene.SetInteractionMode(PickMode);
    int named = 0;
    for (int y = 5; y < 300; y += 9) {
        for (int x = 5; x < 400; x += 11) {
            scene.SetPickNarrowing(false);
            pane->HostMouseMove(0, 0, static_cast<float>(x), static_cast<float>(y));
            const std::string full = pane->ViewState().PickedName;
            const auto fullFlags = scene.SelectedFlags();
            scene.SetPickNarrowing(true);
            pane->HostMouseMove(0, 0, static_cast<float>(x), static_cast<float>(y));
            ASSERT_EQ(pane->ViewState().PickedName, full) << x << "," << y;
            ASSERT_EQ(scene.SelectedFlags(), fullFlags) << x << "," << y;
            EXPECT_LT(scene.LastPickReplayCount(), scene.ListCount());
            if (!full.empty()) ++named;
        }
    }
    EXPECT_GT(named, 50);  // the comparison covered many members, not only empty sky
}

// The member lists hold their faces packed into flat-shaded strips; the frame is the one that lists of
// the same faces given vertex by vertex as plain quadrilaterals draw, colour level for colour level.
TEST_F(View3DGlTest, PackedMemberFacesDrawTheFrameOfPlainQuadrilaterals)
{
    BuildGrid(s, 4, 3, 3, 1000);
    // Every third member of two IPE300 side by side: several strips in one list.
    const char* twin = AddTwinIpe300(s);
    for (int m = 1; m <= s.MemberCount; m += 3) s.MemberTable[static_cast<std::size_t>(m)].Section = twin;
    Open();
    const platform::Surface packed = Frame();
    ASSERT_TRUE(pane->Host().MakeCurrent());
    View3DState view = pane->ViewState();
    SceneListRecorder rec;
    BuildSceneLists(s, &a, view, rec);
    int replaced = 0;
    for (const RecordedList& l : rec.Lists) {
        if (l.Member == NotAMemberList) continue;
        glNewList(static_cast<GLuint>(l.Number), GL_COMPILE);
        for (const RecordedBatch& b : l.Batches) {
            ASSERT_EQ(b.Kind, BatchKind::Quads);
            glBegin(GL_QUADS);
            for (const auto& p : b.Points) {
                glColor4f(p.Colour.R, p.Colour.G, p.Colour.B, 1);
                glVertex3f(p.X, p.Y, p.Z);
            }
            glEnd();
        }
        glEndList();
        ++replaced;
    }
    ASSERT_EQ(replaced, s.MemberCount);
    ASSERT_EQ(rec.Lists[0].Batches[0].Points.size(), 2 * rec.Lists[1].Batches[0].Points.size());
    const platform::Surface plain = Frame();
    ASSERT_EQ(plain.size(), packed.size());
    int members = 0, big = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (IsMemberColour(ToRgb(plain.pixel(x, y)))) ++members;
            const Rgb a = ToRgb(plain.pixel(x, y)), b = ToRgb(packed.pixel(x, y));
            if (std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}) > 2) ++big;
        }
    // Flat shading gives each face its colour exactly, smooth shading of one colour within a level or two;
    // otherwise only a pixel here and there where the faces of two crossing members lie at equal depth.
    EXPECT_GT(members, 2000);
    EXPECT_LE(big, members / 500) << "of " << members << " member pixels";
}

// More lists than 50,000 (every member of a full table, then the supports): one selected flag per list,
// and a pick clears the flags of all of them.
TEST_F(View3DGlTest, SelectedFlagsCoverEveryListOfALargeModel)
{
    BuildGrid(s, 20, 20, 50, ProgramState::MemberBound, "10x10", "10x10");
    ASSERT_EQ(s.MemberCount, 50000);
    Open();
    SceneObject& scene = *pane->Scene();
    ASSERT_EQ(scene.ListCount(), 50400);
    ASSERT_EQ(scene.SelectedFlags().size(), 50400u);
    Frame();
    scene.SetInteractionMode(PickMode);
    pane->HostMouseMove(0, 0, 200, 150);
    ASSERT_FALSE(pane->ViewState().PickedName.empty());
    int set = 0;
    for (unsigned char f : scene.SelectedFlags()) set += f;
    EXPECT_EQ(set, 1);
}

}  // namespace
}  // namespace kiv3d::view3dtest
