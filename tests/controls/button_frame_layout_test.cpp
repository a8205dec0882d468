// Layout rules of the button frame on a stand-in for the controls placed in it:
// margins and fixed coordinates, the frame's size, the buttons' look, packing.
#include "controls/button_frame_layout.h"
#include "platform/text/ascii_letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace controls;

namespace {

std::string Lower(std::string_view s) { return platform::text::AsciiLowerCase(std::string(s)); }

// Contained controls as plain property maps; a missing property fails to read
// and to write, as on a control that lacks it.
class FakeContained : public ContainedControls {
public:
    struct Item {
        std::map<std::string, std::int64_t> props;
    };

    // A frame button (marker 2, Style 3) at the given placement in twips.
    Item& AddButton(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
    {
        Item& i = Add(left, top, width, height);
        i.props["whatsthishelpid"] = 2;
        i.props["style"] = 3;
        i.props["bartype"] = 1;
        i.props["backcolor"] = 0;
        i.props["backover"] = 0;
        return i;
    }
    // A control that only has placement and a marker.
    Item& Add(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, std::int64_t marker = 0)
    {
        items.push_back({});
        Item& i = items.back();
        i.props = {{"left", left}, {"top", top}, {"width", width}, {"height", height}, {"whatsthishelpid", marker}};
        return i;
    }

    int Count() const override { return static_cast<int>(items.size()); }
    std::optional<std::int64_t> Get(int index, std::string_view name) const override
    {
        const auto& p = items.at(static_cast<std::size_t>(index)).props;
        const auto it = p.find(Lower(name));
        if (it == p.end()) return std::nullopt;
        return it->second;
    }
    bool Set(int index, std::string_view name, std::int64_t value) override
    {
        auto& p = items.at(static_cast<std::size_t>(index)).props;
        const auto it = p.find(Lower(name));
        if (it == p.end()) return false;
        it->second = value;
        writes.push_back(std::to_string(index) + " " + std::string(name));
        return true;
    }

    std::int64_t At(int index, const char* name) const { return *Get(index, name); }

    std::vector<Item> items;
    std::vector<std::string> writes;
};

FrameLayoutSettings Frame(std::int32_t borderType, std::uint8_t menuDir, std::int64_t width, std::int64_t height)
{
    FrameLayoutSettings f;
    f.designMode = true;
    f.borderType = borderType;
    f.menuDir = menuDir;
    f.sizeControl = true;
    f.width = width;
    f.height = height;
    f.twipsPerPixel = 15;
    return f;
}

struct Resized {
    bool called = false;
    std::int64_t width = 0, height = 0;
};

ArrangeResult Arrange(FakeContained& c, const FrameLayoutSettings& f, ArrangeRequest request, Resized* resized = nullptr,
                      ArrangeRequest* requestAfter = nullptr)
{
    const ArrangeResult r = ArrangeContainedControls(c, f, request, [resized](std::int64_t w, std::int64_t h) {
        if (resized) *resized = {true, w, h};
    });
    if (requestAfter) *requestAfter = request;
    return r;
}

}  // namespace

// ---- the margin table ---------------------------------------------------------------

TEST(ButtonFrameMargins, RowsOfTheMarginTable)
{
    ContainedStatistics s;
    s.maxWidth = 450;
    s.maxHeight = 375;
    struct Case {
        std::int32_t type;
        std::uint8_t dir;
        bool caption, menu;
        std::optional<MarginRow> row;
    };
    // T = 15: 17 px = 255, 14 px = 210, 19 px = 285, 15 px = 225 twips.
    const Case cases[] = {
        {1, 0, false, false, MarginRow{false, 255 + 375, 120, 60, 195}},
        {6, 0, false, false, MarginRow{false, 210 + 375, 150, 75, 195}},
        {1, 1, false, false, MarginRow{true, 255 + 450, 120, 60, 195}},
        {6, 1, false, false, MarginRow{true, 210 + 450, 150, 75, 195}},
        {1, 2, false, false, MarginRow{true, 285 + 450, 120, 60, 75}},
        {6, 2, false, false, MarginRow{true, 225 + 450, 150, 75, 15}},
        {7, 0, false, false, MarginRow{false, 660, 150, 75, 45}},
        {8, 0, true, false, MarginRow{false, 660, 150, 75, 45}},
        {8, 0, false, true, MarginRow{false, 660, 150, 75, 45}},
        {8, 0, false, false, MarginRow{false, 480, 150, 75, 45}},
        {7, 1, false, false, MarginRow{true, 705, 150, 75, 30}},
        {7, 3, false, false, MarginRow{true, 705, 150, 75, 30}},
        {8, 2, true, false, MarginRow{true, 705, 150, 75, 30}},
        {8, 1, false, false, MarginRow{true, 540, 150, 75, 30}},
        {1, 3, false, false, std::nullopt},
        {6, 4, false, false, std::nullopt},
        {2, 0, false, false, std::nullopt},
        {3, 0, false, false, std::nullopt},
        {4, 0, false, false, std::nullopt},
        {5, 0, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        FrameLayoutSettings f = Frame(c.type, c.dir, 3000, 600);
        f.hasCaption = c.caption;
        f.menuEnabled = c.menu;
        const auto row = MarginRowFor(f, s);
        SCOPED_TRACE("BorderType " + std::to_string(c.type) + " MenuDir " + std::to_string(c.dir));
        ASSERT_EQ(row.has_value(), c.row.has_value());
        if (!row) continue;
        EXPECT_EQ(row->column, c.row->column);
        EXPECT_EQ(row->crossSize, c.row->crossSize);
        EXPECT_EQ(row->lengthAllowance, c.row->lengthAllowance);
        EXPECT_EQ(row->margin, c.row->margin);
        EXPECT_EQ(row->fixed, c.row->fixed);
    }
}

TEST(ButtonFrameMargins, MenuBarThicknessIsFixedTwipsWhatEverTheDensity)
{
    // At 12 twips per pixel the pixel margins scale, the bar's 660 twips do not.
    FrameLayoutSettings f = Frame(8, 0, 3000, 600);
    f.twipsPerPixel = 12;
    f.hasCaption = true;
    const auto row = MarginRowFor(f, ContainedStatistics{});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->crossSize, 660);
    EXPECT_EQ(row->margin, 60);
    EXPECT_EQ(row->fixed, 36);
    EXPECT_EQ(row->lengthAllowance, 120);
}

// ---- layout runs ----------------------------------------------------------------------

TEST(ButtonFrameArrange, HorizontalBlueBarPacksNineButtons)
{
    // SpaceButton 1, WidthButton 30, HeightButton 25 at 15 twips per pixel:
    // Lefts 75 + 465 i, each 450 x 375, Top 45, frame 660 high, 4980 wide kept.
    FakeContained c;
    for (int i = 0; i < 9; ++i) c.AddButton(100 + 430 * i, 120, 400, 300);
    FrameLayoutSettings f = Frame(8, 0, 4980, 600);
    f.hasCaption = true;
    f.spaceButton = 1;
    f.widthButton = 30;
    f.heightButton = 25;
    Resized resized;
    const ArrangeResult r = Arrange(c, f, ArrangeRequest::Pack, &resized);
    EXPECT_TRUE(r.placed);
    EXPECT_TRUE(r.packed);
    ASSERT_TRUE(resized.called);
    EXPECT_EQ(resized.width, 4980);
    EXPECT_EQ(resized.height, 660);
    const std::int64_t lefts[] = {75, 540, 1005, 1470, 1935, 2400, 2865, 3330, 3795};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.At(i, "Left"), lefts[i]);
        EXPECT_EQ(c.At(i, "Top"), 45);
        EXPECT_EQ(c.At(i, "Width"), 450);
        EXPECT_EQ(c.At(i, "Height"), 375);
        EXPECT_EQ(c.At(i, "Style"), 10);
        EXPECT_EQ(c.At(i, "BarType"), 4);
        EXPECT_EQ(c.At(i, "BackColor"), 0xFFE0C0);
        EXPECT_EQ(c.At(i, "BackOver"), 0xC0E0FF);
    }
}

TEST(ButtonFrameArrange, VerticalBlueBarTakesItsWidthAndKeepsALongerHeight)
{
    // Caption "VIEW", two buttons at Top 75 and 465, 375 high: Width 705, Left 30;
    // 930 twips of height stay (765 content + 150 = 915 needed).
    FakeContained c;
    c.AddButton(90, 75, 480, 375);
    c.AddButton(90, 465, 480, 375);
    FrameLayoutSettings f = Frame(8, 1, 600, 930);
    f.hasCaption = true;
    Resized resized;
    Arrange(c, f, ArrangeRequest::Check, &resized);
    ASSERT_TRUE(resized.called);
    EXPECT_EQ(resized.width, 705);
    EXPECT_EQ(resized.height, 930);
    EXPECT_EQ(c.At(0, "Left"), 30);
    EXPECT_EQ(c.At(1, "Left"), 30);
    EXPECT_EQ(c.At(0, "Top"), 75);
    EXPECT_EQ(c.At(1, "Top"), 465);
    EXPECT_EQ(c.At(0, "Style"), 11);

    // without caption and menu arrow the bar is slim; a shorter frame grows to 915
    FakeContained slim;
    slim.AddButton(90, 75, 480, 375);
    slim.AddButton(90, 465, 480, 375);
    FrameLayoutSettings g = Frame(8, 1, 600, 800);
    Resized slimResized;
    Arrange(slim, g, ArrangeRequest::Check, &slimResized);
    EXPECT_EQ(slimResized.width, 540);
    EXPECT_EQ(slimResized.height, 915);
}

TEST(ButtonFrameArrange, CheckActsOnlyWhileDesignedAndOnlyOnWhatIsOutOfPlace)
{
    // A type-1 panel whose buttons already sit at Left 4 px and Top 13 px, with a
    // frame that fits: nothing to do, not even the restyle.
    FakeContained c;
    c.AddButton(60, 195, 450, 375);
    c.AddButton(525, 195, 450, 375);
    FrameLayoutSettings f = Frame(1, 0, 1200, 255 + 375);
    ArrangeResult r = Arrange(c, f, ArrangeRequest::Check);
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.placed);
    EXPECT_TRUE(c.writes.empty());

    // one button off the row: the placement pass puts it back and restyles all
    c.items[1].props["top"] = 300;
    r = Arrange(c, f, ArrangeRequest::Check);
    EXPECT_TRUE(r.placed);
    EXPECT_EQ(c.At(1, "Top"), 195);
    EXPECT_EQ(c.At(0, "Style"), 3);
    EXPECT_EQ(c.At(0, "BackColor"), 0xFFE0C0);
    EXPECT_EQ(c.At(0, "BackOver"), 0xFFE0C0);

    // at run time a Check does nothing at all
    c.items[1].props["top"] = 300;
    c.writes.clear();
    f.designMode = false;
    r = Arrange(c, f, ArrangeRequest::Check);
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(c.writes.empty());
    // while Force places at run time too
    r = Arrange(c, f, ArrangeRequest::Force);
    EXPECT_TRUE(r.placed);
    EXPECT_EQ(c.At(1, "Top"), 195);
}

TEST(ButtonFrameArrange, PanelThatMayNotSizeItselfFallsBackToCheck)
{
    FakeContained c;
    c.AddButton(300, 300, 450, 375);
    c.AddButton(100, 250, 450, 375);
    const auto before = c.items;
    FrameLayoutSettings f = Frame(6, 0, 3000, 900);
    f.sizeControl = false;
    f.spaceButton = 2;
    f.widthButton = 30;
    Resized resized;
    ArrangeRequest after = ArrangeRequest::Pack;
    const ArrangeResult r = Arrange(c, f, ArrangeRequest::Pack, &resized, &after);
    EXPECT_EQ(after, ArrangeRequest::Check);
    EXPECT_FALSE(resized.called);
    EXPECT_FALSE(r.placed);
    EXPECT_FALSE(r.packed);
    EXPECT_TRUE(c.writes.empty());
}

TEST(ButtonFrameArrange, BottomStripPanelGetsNoMarginsButPacksFromFourPixels)
{
    FakeContained c;
    c.AddButton(400, 100, 300, 300);
    c.AddButton(90, 130, 300, 300);
    FrameLayoutSettings f = Frame(1, 3, 3000, 900);
    f.spaceButton = 2;
    Resized resized;
    const ArrangeResult r = Arrange(c, f, ArrangeRequest::Pack, &resized);
    EXPECT_FALSE(resized.called);
    EXPECT_FALSE(r.placed);
    EXPECT_TRUE(r.packed);
    EXPECT_EQ(c.At(1, "Left"), 60);               // 4 px
    EXPECT_EQ(c.At(0, "Left"), 60 + 300 + 30);    // after it with a 2 px gap
    EXPECT_EQ(c.At(0, "Top"), 100);               // across the axis nothing moves
    EXPECT_EQ(c.At(1, "Top"), 130);
    EXPECT_EQ(c.At(0, "Style"), 3);               // not restyled
    EXPECT_EQ(c.At(0, "BarType"), 1);
}

TEST(ButtonFrameArrange, FramesWithoutButtonLayoutAreLeftAlone)
{
    for (std::int32_t type : {2, 3, 4, 5, 0, 9}) {
        FakeContained c;
        c.AddButton(400, 100, 300, 300);
        const ArrangeResult r = Arrange(c, Frame(type, 0, 3000, 900), ArrangeRequest::Pack);
        EXPECT_FALSE(r.ran) << type;
        EXPECT_TRUE(c.writes.empty()) << type;
    }
    FakeContained none;
    EXPECT_FALSE(Arrange(none, Frame(8, 0, 3000, 900), ArrangeRequest::Pack).ran);
}

TEST(ButtonFrameArrange, ShadedBarButtonsTakeTheBannerBarPicture)
{
    FakeContained c;
    c.AddButton(75, 45, 450, 375);
    c.AddButton(75, 500, 450, 375);
    FrameLayoutSettings f = Frame(7, 1, 705, 1500);
    f.bannerColor = 2;
    Arrange(c, f, ArrangeRequest::Force);
    EXPECT_EQ(c.At(0, "Style"), 11);
    EXPECT_EQ(c.At(0, "BarType"), 3);
    EXPECT_EQ(c.At(0, "Left"), 30);
    // the write order settles the button's own colour presets
    EXPECT_EQ(c.writes[0], "0 Style");
    EXPECT_EQ(c.writes[1], "0 BarType");
    EXPECT_EQ(c.writes[2], "0 BackColor");
    EXPECT_EQ(c.writes[3], "0 BackOver");
}

TEST(ButtonFrameArrange, ControlsThatAreNotFrameButtonsKeepPlaceAndLook)
{
    FakeContained c;
    c.AddButton(300, 300, 450, 375);
    auto& label = c.Add(900, 600, 600, 200);               // marker 0
    label.props["style"] = 5;
    auto& plain = c.AddButton(1600, 300, 450, 375);       // a button whose Style is 2 keeps its look
    plain.props["style"] = 2;
    Arrange(c, Frame(8, 0, 4000, 900), ArrangeRequest::Force);
    EXPECT_EQ(c.At(0, "Top"), 45);
    EXPECT_EQ(c.At(0, "Style"), 10);
    EXPECT_EQ(c.At(1, "Top"), 600);
    EXPECT_EQ(c.At(1, "Style"), 5);
    EXPECT_EQ(c.At(2, "Top"), 45);
    EXPECT_EQ(c.At(2, "Style"), 2);
}

TEST(ButtonFrameArrange, UnreadableMarkerCountsAsFrameButtonAndFailedWritesAreSkipped)
{
    FakeContained c;
    c.AddButton(300, 300, 450, 375);
    // a control with placement only (no marker, no Style): taken for a frame
    // button, its look writes fail quietly, its placement is written
    FakeContained::Item& bare = c.Add(900, 500, 450, 375);
    bare.props.erase("whatsthishelpid");
    Arrange(c, Frame(8, 0, 4000, 900), ArrangeRequest::Force);
    EXPECT_EQ(c.At(1, "Top"), 45);
    EXPECT_FALSE(c.Get(1, "Style").has_value());
    EXPECT_EQ(c.At(0, "Top"), 45);
}

// ---- packing -------------------------------------------------------------------------

TEST(ButtonFramePack, EqualPositionsAreNeverExchangedWithEachOther)
{
    // Lefts 75, 75 and 45 in collection order end up third, second, first.
    FakeContained c;
    c.AddButton(75, 45, 300, 375);
    c.AddButton(75, 45, 330, 375);
    c.AddButton(45, 45, 360, 375);
    PackSettings p;
    p.first = 75;
    p.space = 15;
    PackTable table = FillPackTable(c, p);
    SortPackTable(table);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].index, 2);
    EXPECT_EQ(table[1].index, 1);
    EXPECT_EQ(table[2].index, 0);
    PlacePackRows(table, p);
    WritePackTable(c, table, p);
    EXPECT_EQ(c.At(2, "Left"), 75);
    EXPECT_EQ(c.At(1, "Left"), 75 + 360 + 15);
    EXPECT_EQ(c.At(0, "Left"), 75 + 360 + 15 + 330 + 15);
    EXPECT_EQ(c.At(0, "Width"), 300);  // WidthButton 0 keeps widths
}

TEST(ButtonFramePack, VerticalPackingSizesFrameButtonsAndMovesOthersAsTheyAre)
{
    FakeContained c;
    c.AddButton(30, 600, 300, 300);
    c.Add(30, 100, 500, 200);  // not a frame button: keeps its size, still moves
    PackSettings p;
    p.vertical = true;
    p.first = 75;
    p.space = 30;
    p.buttonWidth = 450;
    p.buttonHeight = 375;
    PackContained(c, p);
    EXPECT_EQ(c.At(1, "Top"), 75);
    EXPECT_EQ(c.At(1, "Height"), 200);
    EXPECT_EQ(c.At(1, "Width"), 500);
    EXPECT_EQ(c.At(0, "Top"), 75 + 200 + 30);
    EXPECT_EQ(c.At(0, "Height"), 375);
    EXPECT_EQ(c.At(0, "Width"), 450);
    EXPECT_EQ(c.At(0, "Left"), 30);
}

TEST(ButtonFramePack, TableTakesEveryChildBeyondTwenty)
{
    // More children than the twenty rows the frame once had room for: all are packed.
    FakeContained c;
    for (int i = 0; i < 27; ++i) c.AddButton(5000 - 100 * i, 45, 300, 375);
    FrameLayoutSettings f = Frame(8, 0, 20000, 660);
    f.hasCaption = true;
    f.spaceButton = 1;
    f.widthButton = 30;
    f.heightButton = 25;
    ArrangeRequest request = ArrangeRequest::Pack;
    ArrangeContainedControls(c, f, request, nullptr);
    // the collection is in descending Left order, so the last control comes first
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.At(26 - i, "Left"), 75 + 465 * i);
        EXPECT_EQ(c.At(26 - i, "Width"), 450);
    }
}

// ---- restyling -------------------------------------------------------------------------

TEST(ButtonFrameRestyle, BannerChangeRestylesMenuBarButtons)
{
    FakeContained c;
    c.AddButton(75, 45, 450, 375);
    auto& low = c.AddButton(600, 45, 450, 375);
    low.props["style"] = 2;
    c.Add(1200, 45, 450, 375, 0).props["style"] = 10;
    RestyleForBanner(c, 7, 0, 2);
    EXPECT_EQ(c.At(0, "Style"), 10);
    EXPECT_EQ(c.At(0, "BarType"), 3);
    EXPECT_EQ(c.At(0, "BackColor"), 0xFFE0C0);
    EXPECT_EQ(c.At(0, "BackOver"), 0xC0E0FF);
    EXPECT_EQ(c.At(1, "Style"), 2);
    EXPECT_EQ(c.At(2, "Style"), 10);

    RestyleForBanner(c, 8, 2, 5);
    EXPECT_EQ(c.At(0, "Style"), 11);
    EXPECT_EQ(c.At(0, "BarType"), 4);
    EXPECT_EQ(c.At(0, "BackColor"), 0xFFCAA2);
    EXPECT_EQ(c.At(0, "BackOver"), 0xFFE0D0);

    c.writes.clear();
    RestyleForBanner(c, 1, 0, 5);  // only menu bars
    EXPECT_TRUE(c.writes.empty());
}

TEST(ButtonFrameRestyle, BannerChangeSkipsAChildLackingAPropertyAndGoesOn)
{
    // The older button has no Style and no BarType; a marked control may lack
    // BackOver. Neither stops the restyle of the buttons after it.
    FakeContained c;
    auto& older = c.AddButton(75, 45, 450, 375);
    older.props.erase("style");
    older.props.erase("bartype");
    auto& noHover = c.AddButton(600, 45, 450, 375);
    noHover.props.erase("backover");
    c.AddButton(1200, 45, 450, 375);
    RestyleForBanner(c, 7, 0, 1);
    EXPECT_FALSE(c.Get(0, "Style").has_value());
    EXPECT_EQ(c.At(0, "BackColor"), 0);       // untouched
    EXPECT_EQ(c.At(1, "Style"), 3);           // left whole, not half restyled
    EXPECT_EQ(c.At(1, "BarType"), 1);
    EXPECT_EQ(c.At(2, "Style"), 10);
    EXPECT_EQ(c.At(2, "BarType"), 2);
}

TEST(ButtonFrameRestyle, RepaintLooksWhileDesigned)
{
    EXPECT_EQ(RepaintRestyle(1, 1, 0), (ButtonRestyle{3, std::nullopt, 0xFFCAA2, 0xFFE0D0}));
    EXPECT_EQ(RepaintRestyle(6, 2, 0), (ButtonRestyle{11, 0, 0xFFE0C0, 0xC0E0FF}));
    EXPECT_EQ(RepaintRestyle(7, 3, 4), (ButtonRestyle{10, 5, 0xFFE0C0, 0xC0E0FF}));
    EXPECT_EQ(RepaintRestyle(8, 0, 4), (ButtonRestyle{10, 4, 0xFFCAA2, 0xC0E0FF}));
    EXPECT_FALSE(RepaintRestyle(4, 0, 0).has_value());

    FakeContained c;
    c.AddButton(75, 45, 450, 375);
    c.Add(600, 45, 450, 375, 2);  // marked, but without Style: skipped
    RestyleForRepaint(c, 1, 0, 0);
    EXPECT_EQ(c.At(0, "BackColor"), 0xFFCAA2);
    EXPECT_EQ(c.At(0, "BarType"), 1);  // BorderType 1 leaves the bar picture
    EXPECT_EQ(c.writes.size(), 3u);
}

TEST(ButtonFrameRestyle, PlacementLooks)
{
    EXPECT_EQ(PlacementRestyle(1, 2, 0), (ButtonRestyle{3, 1, 0xFFE0C0, 0xFFE0C0}));
    EXPECT_EQ(PlacementRestyle(6, 0, 0), (ButtonRestyle{10, 0, 0xFFE0C0, 0xC0E0FF}));
    EXPECT_EQ(PlacementRestyle(6, 1, 0), (ButtonRestyle{11, 0, 0xFFE0C0, 0xC0E0FF}));
    EXPECT_EQ(PlacementRestyle(7, 3, 0), (ButtonRestyle{11, 1, 0xFFE0C0, 0xC0E0FF}));
    EXPECT_EQ(PlacementRestyle(8, 3, 0), (ButtonRestyle{11, 4, 0xFFE0C0, 0xC0E0FF}));
}
