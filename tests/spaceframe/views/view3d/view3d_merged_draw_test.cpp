// The 3D view draws the lists that are not selected merged from one vertex buffer and compiles each list's
// own display list only when a pick or the highlight needs it: the frame is the one that replaying every
// list gives, the highlight and the selection colour still show, and a pick after a rebuild never replays a
// list of the scene before.
#include "view3d_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace kiv3d::view3dtest {
namespace {

class View3DMergedDrawTest : public View3DFixture {
protected:
    // The portal with its right column of two IPE300 side by side, a distributed and a concentrated load
    // on the beam, a joint force and both view marks.
    void EveryKindOfList()
    {
        BuildPortal(s);
        s.MemberTable[3].Section = AddTwinIpe300(s);
        LoadPortalBeamAndJoint(s);
        ShowPlanLevelAndSectionPlane(s);
    }
    int CompiledLists()
    {
        int n = 0;
        for (int i = 1; i <= pane->Scene()->ListCount(); ++i) n += pane->Scene()->ListCompiled(i) ? 1 : 0;
        return n;
    }
};

// Lit in the highlight material with the light off: the global ambient 0.2 times (0.5, 1, 0.5).
bool IsHighlight(Rgb c) { return std::abs(c.R - 26) <= 3 && std::abs(c.G - 51) <= 3 && std::abs(c.B - 26) <= 3; }
// A selected member: pink (1, 0.6, 0.6) times a brightness of 0.45..0.84.
bool IsSelectedMemberColour(Rgb c)
{
    return c.R >= 110 && std::abs(c.G - c.B) <= 2 && std::abs(c.G - c.R * 0.6) <= 4;
}

TEST_F(View3DMergedDrawTest, MergedFrameIsTheFrameOfEveryListReplayed)
{
    EveryKindOfList();
    s.MemberTable[1].Selected = 1;
    Open();
    SceneObject& scene = *pane->Scene();
    ASSERT_EQ(scene.ListCount(), 10);
    // The beam highlighted by a hover pick, so that the merged draw leaves a gap in the members' strip.
    scene.SetInteractionMode(PickMode);
    Hover(3, 0, 4.15);
    ASSERT_EQ(pane->ViewState().PickedName, "B2");
    const platform::Surface merged = Frame();
    scene.SetMergedDrawing(false);
    const platform::Surface replayed = Frame();
    EXPECT_EQ(CompiledLists(), 10);
    ASSERT_EQ(merged.size(), replayed.size());
    int drawn = 0, big = 0;
    for (int y = 0; y < merged.height(); ++y)
        for (int x = 0; x < merged.width(); ++x) {
            const Rgb a = ToRgb(merged.pixel(x, y)), b = ToRgb(replayed.pixel(x, y));
            if (!IsBackground(b)) ++drawn;
            if (std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}) > 2) ++big;
        }
    // The same faces in the same colours; at most a pixel here and there where two faces meet at equal depth
    // and the quadrilaterals are split along the other diagonal.
    EXPECT_GT(drawn, 2000);
    EXPECT_LE(big, drawn / 500) << "of " << drawn << " pixels drawn";
}

TEST_F(View3DMergedDrawTest, HighlightAndSelectionColoursShowInTheMergedFrame)
{
    BuildPortal(s);
    s.MemberTable[1].Selected = 1;
    Open();
    const platform::Surface plain = Frame();
    EXPECT_TRUE(IsSelectedMemberColour(PixelAt(plain, 0, 0, 2)));
    EXPECT_TRUE(IsMemberColour(PixelAt(plain, 3, 0, 4.15)));
    EXPECT_TRUE(IsMemberColour(PixelAt(plain, 6, 0, 2)));
    pane->Scene()->SetInteractionMode(PickMode);
    Hover(3, 0, 4.15);
    ASSERT_EQ(pane->ViewState().PickedName, "B2");
    const platform::Surface lit = Frame();
    EXPECT_TRUE(IsHighlight(PixelAt(lit, 3, 0, 4.15)));
    EXPECT_TRUE(IsSelectedMemberColour(PixelAt(lit, 0, 0, 2)));
    EXPECT_TRUE(IsMemberColour(PixelAt(lit, 6, 0, 2)));
    // Over open sky the highlight goes and the beam is drawn merged again in its own colour.
    Hover(3, 0, 7);
    ASSERT_EQ(pane->ViewState().PickedName, "");
    const platform::Surface after = Frame();
    EXPECT_TRUE(IsMemberColour(PixelAt(after, 3, 0, 4.15)));
}

TEST_F(View3DMergedDrawTest, APickAfterARebuildNamesTheMemberDrawnThere)
{
    BuildPortal(s);
    Open();
    EXPECT_EQ(CompiledLists(), 0);  // drawing needs no display list
    pane->Scene()->SetInteractionMode(PickMode);
    Hover(3, 0, 4.15);
    ASSERT_EQ(pane->ViewState().PickedName, "B2");
    EXPECT_TRUE(pane->Scene()->ListCompiled(2));
    EXPECT_EQ(CompiledLists(), pane->Scene()->LastPickReplayCount());
    // The beam becomes member 1 and the first column member 2: list 2 of the new scene is the column.
    std::swap(s.MemberTable[1], s.MemberTable[2]);
    pane->RebuildScene();
    Frame();
    ASSERT_NE(pane->Scene(), nullptr);
    EXPECT_EQ(CompiledLists(), 0);
    pane->Scene()->SetInteractionMode(PickMode);
    Hover(3, 0, 4.15);
    EXPECT_EQ(pane->ViewState().PickedName, "B2");
    EXPECT_EQ(pane->Scene()->SelectedFlags(), (std::vector<unsigned char>{1, 0, 0, 0, 0}));
    Hover(0, 0, 2);
    EXPECT_EQ(pane->ViewState().PickedName, "C1");
    EXPECT_EQ(pane->Scene()->SelectedFlags(), (std::vector<unsigned char>{0, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace kiv3d::view3dtest
