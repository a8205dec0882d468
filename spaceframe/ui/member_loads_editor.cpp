/*
 * Builds and runs the member loads window. The constructor creates every control once. LayoutGrid
 * and PlaceGrid lay out the grid of boxes, and each Load re-captions the headers, refills the case
 * list and asks MemberLoadsEditorLogic to open the member or the selection. Controls forward their
 * events to the On… handlers, which pass them to the logic and then redraw what it holds through
 * ShowBoxes, ShowCopyList and DrawDiagram. The filling_ flag is set whenever the window writes its
 * own controls, so the change events this raises are not taken as user edits. Command 3 deletes
 * the current line or copies the chosen list row, as copyChosen_ says.
 */
#include "spaceframe/ui/member_loads_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "controls/grid_box_keys.h"
#include "platform/qt/control.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/geometry.h"
#include "platform/qt/surface.h"
#include "spaceframe/ui/load_grid_header.h"
#include "spaceframe/model/member_load_editing.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

using Logic = MemberLoadsEditorLogic;

constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);
// Back colour of the box that has focus; OnBoxFocus sets it, and the box's lost-focus handler puts
// white back.
constexpr platform::Colour kFocusBack = platform::rgb(255, 224, 192);
constexpr platform::Colour kGridBack = platform::rgb(224, 224, 224);

// Header buttons: design widths (twips) and their Turkish and English captions.
struct Banner {
    int widthTwips;
    const char* turkish;
    const char* english;
};
// Order matches the grid's columns: banner 0 stands over the row labels, and banners 1 to 6 stand
// over the box columns that Logic::ColumnOf numbers 1 to 6.
constexpr Banner kBanners[7] = {{480, "SIRA No", "Line  no"},
                                {885, "LOKAL YUK YONU (X,Y)", "LOCAL LOAD DIR.(X,Y)"},
                                {570, "YUK TIP (0,1)", "LOAD TYPE  (0,1)"},
                                {750, "Q1", "Q1"},
                                {750, "Q2", "Q2"},
                                {750, "A1", "A1"},
                                {750, "A2", "A2"}};
constexpr int kGap = 1;  // one screen pixel between header, labels and boxes
constexpr int kBoxHeight = 15;  // with the designed header, the grid ends above the DELETE / COPY button
constexpr double kBannerFontSize = 6.75;
// Below the grid, as designed for the header's designed height: the DELETE / COPY button, the caption and unit
// label beside it, and the copy list (which ends where designed whatever the header's height).
constexpr int kCommand3TopTwips = 3555, kCaptionTopTwips = 3570, kUnitTopTwips = 3630;
// In CaptionHeaders the list's top moves with the header while its height shrinks by the same
// amount, so its foot stays at kListTopTwips + kListHeightTwips.
constexpr int kListTopTwips = 3885, kListHeightTwips = 2670;

int px(int twips) { return platform::twipsToPixels(twips); }

}  // namespace

// Creates each control once; Load later fills them for each opening. DrawIllustration is called
// only here, so its texts take the language set when the editor is built.
MemberLoadsEditor::MemberLoadsEditor(ProgramState& s, platform::Form* owner)
    : s_(s), logic_(s),
      frame_(MakeDialogFrame(kWidthTwips, kMemberHeightTwips, "ELEMAN ILAVE YUKLERI", "ELEMAN ILAVE YUKLERI"))
{
    platform::Form& form = *frame_.Form;
    form.setName("DISYUK");
    if (owner) form.setOwner(owner);
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { OnOk(); };
    // Return moves between the boxes; Escape closes the editor.
    controls::UseDialogKeys(frame_, false);

    combo_ = std::make_unique<platform::ComboBox>(&form);
    combo_->setName("Combo1");
    combo_->setGeometry(px(30), px(480), px(2850), px(315));
    combo_->onChoose = [this] { OnCaseChosen(); };

    // Places in twips for Commands 1 to 3; Command 3's top is the designed one, which
    // CaptionHeaders shifts with the header's height.
    const int commandPlaces[3][2] = {{2940, 480}, {4080, 480}, {3555, kCommand3TopTwips}};
    for (int k = 1; k <= 3; ++k) {
        auto& button = commands_[static_cast<std::size_t>(k - 1)];
        button = std::make_unique<controls::Button>(&form);
        button->setName("Command");
        button->setIndex(k);
        platform::loadAsDesigned(*button);
        button->window().setGeometry(px(commandPlaces[k - 1][0]), px(commandPlaces[k - 1][1]), px(1110), px(315));
        // k is 1-based to match setIndex and Command(k).
        button->onClick = [this, k] { OnCommand(k); };
    }

    txtFrm_ = std::make_unique<platform::Window>(&form);
    txtFrm_->setName("TxtFrm");
    txtFrm_->setBackColor(kGridBack);
    txtFrm_->move(px(15), px(840));
    LayoutGrid();

    scr_ = std::make_unique<platform::Window>(&form);
    scr_->setName("SCR");
    scr_->setBackColor(0);
    scr_->setGeometry(px(5220), px(450), px(4350), px(3030));
    scr_->surface().clear();

    picture_ = std::make_unique<platform::Window>(&form);
    picture_->setName("Picture1");
    picture_->setGeometry(px(5220), px(3480), px(4320), px(3090));
    DrawIllustration();

    caption_ = std::make_unique<platform::Label>(&form);
    caption_->setName("Texn");
    caption_->setGeometry(px(30), px(kCaptionTopTwips), px(3495), px(285));  // up to the DELETE / COPY button
    caption_->setForeColor(kWhite);
    caption_->setLabelBackColor(platform::rgb(0, 0, 128));
    unitLabel_ = std::make_unique<platform::Label>(&form);
    unitLabel_->setName("Label7");
    unitLabel_->setGeometry(px(4710), px(kUnitTopTwips), px(500), px(255));

    list_ = std::make_unique<platform::ListView>(&form);
    list_->setName("ListView1");
    list_->setGeometry(px(15), px(kListTopTwips), px(5175), px(kListHeightTwips));
    list_->setFullRowSelect(true);
    list_->setGridLines(true);
    // Selecting a row turns Command 3 into COPY, and OnBoxFocus turns it back to DELETE. The
    // filling_ test keeps ShowCopyList's own refill from doing this.
    list_->onChoose = [this] {
        if (filling_ || list_->selectedRow() < 0) return;
        copyChosen_ = true;
        Command(3).setCaption("COPY");
        Command(3).window().show();
    };

    const int optionLefts[2] = {90, 4920};
    for (int k = 0; k < 2; ++k) {
        auto& option = options_[static_cast<std::size_t>(k)];
        option = std::make_unique<platform::CheckBox>(&form, true);
        option->setName("Option1");
        option->setGeometry(px(optionLefts[k]), px(6645), px(k == 0 ? 4700 : 4500), px(300));
        // Both boxes are set here so they behave as a pair: the one clicked is ticked, the other
        // is cleared, and the mode stored is its index (0 for replacing, 1 for adding).
        option->onClick = [this, k] {
            s_.MemberLoadEditMode = static_cast<std::uint8_t>(k);
            options_[0]->setValue(k == 0 ? 1 : 0);
            options_[1]->setValue(k == 1 ? 1 : 0);
        };
    }
    // Kept before Load sets any caption, so each Load can start fitting from the designed font.
    optionFont_ = options_[0]->font();

    // The right mouse button closes the editor without storing the case shown.
    auto closeOnRight = [this](platform::MouseEvent& e) {
        if (e.button == platform::MouseButton::Right) Unload();
    };
    form.onMouseUp = closeOnRight;
    scr_->onMouseUp = closeOnRight;
    // Each activation puts focus on the first box while the editor is loaded.
    form.onActivate = [this] {
        if (loaded_) Text1(0).setFocus();
    };
    form.onUnload = [this] { loaded_ = false; };
}

MemberLoadsEditor::~MemberLoadsEditor()
{
    // The unload handler captures this; clearing it keeps an unload raised while the frame is
    // destroyed from writing into an editor that is going away.
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

// Creates the header buttons, row labels, boxes and scroll bar inside txtFrm_, then places them
// for the designed header height. CaptionHeaders later places them again for the captions' real
// height.
void MemberLoadsEditor::LayoutGrid()
{
    for (int c = 0; c < 7; ++c) {
        auto& banner = banners_[static_cast<std::size_t>(c)];
        banner = std::make_unique<controls::Button>(txtFrm_.get());
        banner->setName("Banner");
        banner->setIndex(c);
        platform::loadAsDesigned(*banner);
        banner->setStyle(4);
        banner->setFontSize(kBannerFontSize);
        // A header click returns focus to the box the logic last focused, with its text selected.
        banner->onClick = [this] { FocusBox(logic_.FocusBox(), Logic::Caret::All); };
    }
    for (int r = 0; r < Logic::kRows; ++r) {
        auto& label = rowLabels_[static_cast<std::size_t>(r)];
        label = std::make_unique<platform::Label>(txtFrm_.get());
        label->setName("Label1");
        label->setAlignment(2);
        label->setForeColor(kWhite);
        label->setLabelBackColor(platform::rgb(128, 128, 128));
    }
    for (int b = 0; b < Logic::kBoxes; ++b) {
        auto& box = boxes_[static_cast<std::size_t>(b)];
        box = std::make_unique<platform::TextBox>(txtFrm_.get());
        box->setName("Text1");
        box->setFont(platform::Font{"Tahoma", 9});
        // Each box forwards its events with its index b, which Logic::ColumnOf and RowOf turn into
        // a column and a row.
        box->onChange = [this, b] { OnBoxChange(b); };
        box->onGotFocus = [this, b] { OnBoxFocus(b); };
        box->onLostFocus = [this, b] { Text1(b).setFieldBackColor(kWhite); };
        box->onKeyDown = [this, b](platform::KeyEvent& e) { OnBoxKey(b, e); };
        box->onKeyPress = [](std::int16_t& key) {
            if (key == 13) key = 0;  // Enter moves; it types nothing
        };
    }
    // The bar's value is the first line shown, from 0 to kLastFirstLine, with a page of kRows
    // lines.
    yscroll_ = std::make_unique<controls::Yscroll>(txtFrm_.get(), "Yscroll1");
    yscroll_->SetMax(Logic::kLastFirstLine);
    yscroll_->SetLargeValue(Logic::kRows);
    yscroll_->Scroll = [this] { OnScroll(); };
    yscroll_->Change = [this] { OnScroll(); };
    PlaceGrid(LoadGridHeader::kDesignedHeight);
}

// Each row is kBoxHeight + kGap = 16 pixels high and starts below the header and one gap. For a
// header 40 pixels high, row 0 starts at y = 41 and row 1 at 57, and the grid is 40 + kRows × 16
// high. The scroll bar, 17 wide, stands right of the last banner, and the frame is one pixel wider
// and taller than that.
void MemberLoadsEditor::PlaceGrid(int headerHeight)
{
    // Header buttons side by side from x = gap; every column is its banner's width less the gap.
    int x = kGap;
    std::array<int, 7> columnLeft{}, columnWidth{};
    for (int c = 0; c < 7; ++c) {
        const int width = px(kBanners[c].widthTwips);
        banners_[static_cast<std::size_t>(c)]->window().setGeometry(x, 0, width, headerHeight);
        columnLeft[static_cast<std::size_t>(c)] = x;
        columnWidth[static_cast<std::size_t>(c)] = width - kGap;
        x += width;
    }
    for (int r = 0; r < Logic::kRows; ++r) {
        const int top = headerHeight + kGap + r * (kBoxHeight + kGap);
        // Row labels fill column 0 under banner 0, one gap narrower than the column.
        rowLabels_[static_cast<std::size_t>(r)]->setGeometry(kGap, top, columnWidth[0] - kGap, kBoxHeight);
    }
    for (int b = 0; b < Logic::kBoxes; ++b) {
        // RowOf counts rows from 1, hence row - 1 for the top.
        const int column = Logic::ColumnOf(b), row = Logic::RowOf(b);
        const int left = columnLeft[static_cast<std::size_t>(column)] + kGap;
        // left - kGap puts the box back at its column's left, so each box is as wide as its banner
        // less the gap.
        boxes_[static_cast<std::size_t>(b)]->setGeometry(left - kGap, headerHeight + kGap + (row - 1) * (kBoxHeight + kGap),
                                                         columnWidth[static_cast<std::size_t>(column)], kBoxHeight);
    }
    const int gridHeight = headerHeight + Logic::kRows * (kBoxHeight + kGap);
    yscroll_->window().setGeometry(x, 0, 17, gridHeight);
    txtFrm_->setGeometry(txtFrm_->left(), txtFrm_->top(), x + 17 + 1, gridHeight + 1);
}

void MemberLoadsEditor::CaptionHeaders()
{
    // A 1×1 surface serves only to measure text in the font chosen.
    platform::Surface measure(1, 1);
    int tallest = 0;
    for (int c = 0; c < 7; ++c) {
        controls::Button& banner = *banners_[static_cast<std::size_t>(c)];
        const std::string caption = PickLanguageText(s_, kBanners[c].turkish, kBanners[c].english);
        const int room = LoadGridHeader::CaptionWidth(px(kBanners[c].widthTwips));
        // A word wider than its column is written smaller, down to the least size that stays legible.
        platform::Font font = banner.font();
        font.size = kBannerFontSize;
        // Each space-separated word is tried alone. The font only shrinks, so it ends at the size
        // that fits the widest word. Runs of spaces, as in "Line  no", give empty words that are
        // skipped.
        std::size_t at = 0;
        while (at < caption.size()) {
            const std::size_t end = std::min(caption.find(' ', at), caption.size());
            if (end > at) {
                const platform::Font fits =
                    platform::FontToFit(font, std::string_view(caption).substr(at, end - at), room, platform::LeastLegibleFontSize);
                if (fits.size < font.size) font = fits;
            }
            at = end + 1;
        }
        measure.setFont(font);
        // The caption is broken at the chosen font's widths and joined with line breaks, which the
        // banner shows as separate lines.
        const std::vector<std::string> lines = LoadGridHeader::BreakIntoLines(
            caption, room, [&measure](std::string_view text) { return measure.textWidth(text); });
        std::string shown;
        for (const std::string& line : lines) shown += (shown.empty() ? "" : "\n") + line;
        banner.setFontSize(font.size);
        banner.setCaption(shown);
        // The tallest wrapped caption, measured in a box as wide as the room, sets the header
        // row's height for all seven banners.
        tallest = std::max(tallest, measure.measureText({0, 0, room, 1000}, shown, platform::TextWordBreak).height());
    }
    const int headerHeight = LoadGridHeader::Height(tallest);
    PlaceGrid(headerHeight);
    // What stands below the grid moves down with it; the copy list keeps its designed foot.
    const int lower = headerHeight - LoadGridHeader::kDesignedHeight;
    Command(3).window().move(Command(3).window().left(), px(kCommand3TopTwips) + lower);
    caption_->move(caption_->left(), px(kCaptionTopTwips) + lower);
    unitLabel_->move(unitLabel_->left(), px(kUnitTopTwips) + lower);
    list_->setGeometry(list_->left(), px(kListTopTwips) + lower, list_->width(), px(kListHeightTwips) - lower);
}

// member <= 0 opens the selection's pending list. The form is then made taller, because the option
// boxes, set at 6645 twips and 300 high, reach below the member editor's 6675-twip height.
void MemberLoadsEditor::Load(std::int32_t member, int leftTwips, int topTwips)
{
    const bool selection = member <= 0;
    s_.MemberLoadsEdited = 0;  // set again by the first edit of this opening
    frame_.Form->setHeight(px(selection ? kSelectionHeightTwips : kMemberHeightTwips));
    LoadDialogFrame(s_, frame_, leftTwips, topTwips);
    loaded_ = true;
    // Headers are captioned on each Load because the language can differ between openings, and
    // this also moves the controls below the grid.
    CaptionHeaders();
    caption_->setCaption(PickLanguageText(s_, "YAPI YUK BILGILERI", "STRUCTURAL LOAD DATA"));
    unitLabel_->setCaption(EditorUnitLabel(s_));
    options_[0]->setCaption(PickLanguageText(s_, "ELEMAN YUKLERININ SILINEREK, YENIDEN DUZENLEME",
                                             "DELETE OLD MEMBER LOADS AND NEW MEMBER LOADS  "));
    options_[1]->setCaption(
        PickLanguageText(s_, "ELEMAN YUKLERINE ILAVE EDILEREK DUZENLEME", "ADD MEMBER LOADS                         "));
    for (auto& option : options_) {
        // Each caption shows whole beside its box, in a smaller font where the design's is too wide (the first
        // needs 10 pixels more than its place in either language).
        option->setFont(optionFont_);
        option->fitCaption();
    }
    for (int k = 0; k < 2; ++k) {
        options_[static_cast<std::size_t>(k)]->setValue(s_.MemberLoadEditMode == k ? 1 : 0);
        // The options lie below a member's editor: only the selection's offers them.
        options_[static_cast<std::size_t>(k)]->setVisible(selection);
    }

    // The case list is refilled under filling_ so its choose event does not switch cases. Item n-1
    // is case n, and case 1 is shown, as Open also sets.
    filling_ = true;
    combo_->clear();
    for (int n = 1; n <= s_.LoadCaseCount; ++n) combo_->addItem(std::to_string(n) + "-" + s_.LoadCaseNames[n]);
    combo_->setListIndex(0);
    shownCase_ = 1;
    filling_ = false;

    // The logic fills its texts from the target's loads. The scroll bar is then reset, and the
    // window copies the texts, line labels and copy list from the logic.
    logic_.Open(MemberLoadEditTarget{member});
    yscroll_->SetValue(0);
    ShowBoxes();
    ShowCopyList();
    // No box has focus yet, so the quick buttons and the DELETE/COPY button stay hidden until
    // OnBoxFocus shows them.
    for (int k = 1; k <= 3; ++k) Command(k).window().hide();
    scr_->surface().clear();
}

void MemberLoadsEditor::ShowModal(std::int32_t member, int leftTwips, int topTwips)
{
    Load(member, leftTwips, topTwips);
    frame_.Form->showModal();
}

void MemberLoadsEditor::Unload()
{
    // Unloading raises the form's unload handler, which clears loaded_; nothing is stored.
    if (loaded_) frame_.Form->unload();
}

// Copies the logic's texts into the boxes under filling_, so OnBoxChange ignores them. Only boxes
// whose text differs are written, and the row labels show the buffer line each visible row holds.
// Setting the scroll bar here also raises OnScroll, which filling_ stops.
void MemberLoadsEditor::ShowBoxes()
{
    filling_ = true;
    for (int b = 0; b < Logic::kBoxes; ++b)
        if (Text1(b).text() != logic_.Text(b)) Text1(b).setText(logic_.Text(b));
    for (int r = 1; r <= Logic::kRows; ++r) RowLabel(r - 1).setCaption(" " + std::to_string(logic_.LineOfRow(r)));
    if (yscroll_->Value() != logic_.FirstLine()) yscroll_->SetValue(logic_.FirstLine());
    filling_ = false;
}

// Rebuilds the columns and rows from scratch. copyChosen_ is cleared, so Command 3 acts as DELETE
// until a row is chosen again.
void MemberLoadsEditor::ShowCopyList()
{
    filling_ = true;
    list_->clear();
    list_->addColumn("Mem.", 40);
    list_->addColumn(PickLanguageText(s_, "Yon", "Dir."), 40);
    list_->addColumn("G/L", 40);
    for (const char* name : {"Q1", "Q2", "A1", "A2"}) list_->addColumn(name, 50);
    for (const MemberLoadListItem& item : logic_.CopyList())
        list_->addRow({item.Texts.begin(), item.Texts.end()});
    copyChosen_ = false;
    filling_ = false;
}

// Clears the drawing and draws a visible row's load from the geometry DiagramOfRow works out for
// the window's size; an empty row leaves the drawing blank.
void MemberLoadsEditor::DrawDiagram(int row)
{
    platform::Surface& surface = scr_->surface();
    surface.clear();
    const Logic::Diagram d = logic_.DiagramOfRow(row, scr_->width(), scr_->height());
    if (d.Empty) return;
    surface.setFont(platform::Font{"Tahoma", 7});
    constexpr platform::Colour yellow = platform::rgb(255, 255, 0), red = platform::rgb(255, 0, 0);
    const int x2 = d.X1 + d.Width;
    // A span load is a filled trapezoid. A load of no length is drawn as an outline with an
    // arrowhead whose point is at (X1, Base).
    if (d.Span) {
        surface.drawPolygon({{d.X1, d.Y1}, {x2, d.Y2}, {x2, d.Base}, {d.X1, d.Base}}, kWhite,
                            platform::rgb(0, 0, 255));
    } else {
        surface.drawLine(d.X1, d.Y1, x2, d.Y2, yellow);
        surface.drawLine(d.X1, d.Base, d.X1, d.Y1, yellow);
        surface.drawLine(x2, d.Y2, x2, d.Base, yellow);
        surface.drawLine(d.X1, d.Base, x2, d.Base, yellow);
        surface.drawLine(d.X1 - 1, d.Base + 1, d.X1 - 5, d.Base - 10, yellow);
        surface.drawLine(d.X1 - 1, d.Base + 1, d.X1 + 4, d.Base - 10, yellow);
    }
    // Each value is written above its end with a red leader, but Q2's leader is drawn only for a
    // span load.
    if (!d.Q1Label.empty()) {
        surface.drawText(d.X1 + 10, d.Y1 - 28, d.Q1Label, yellow);
        surface.drawLine(d.X1, d.Y1, d.X1 + 10, d.Y1 - 18, red);
        surface.drawLine(d.X1 + 10, d.Y1 - 18, d.X1 + 30, d.Y1 - 18, red);
    }
    if (!d.Q2Label.empty()) {
        surface.drawText(x2 - 30, d.Y2 - 28, d.Q2Label, yellow);
        if (d.Span) {
            surface.drawLine(x2, d.Y2, x2 - 10, d.Y2 - 18, red);
            surface.drawLine(x2 - 10, d.Y2 - 18, x2 - 30, d.Y2 - 18, red);
        }
    }
    scr_->refresh();
}

// Worked example for a picture 288 pixels wide: left = 24, right = 264, a = 84 and b = 204, so the
// load covers the middle half of the member. The trapezoid rises from 40 pixels at a to 80 at b,
// and A1 and A2 are dimensioned on two levels below the member.
void MemberLoadsEditor::DrawIllustration()
{
    // A member from joint i to j with a trapezoidal load, and what Q1, Q2, A1 and A2 measure.
    platform::Surface& surface = picture_->surface();
    surface.setBackColor(platform::rgb(255, 255, 240));
    surface.clear();
    surface.setFont(platform::Font{"Tahoma", 8});
    const int w = picture_->width(), h = picture_->height();
    const int left = 24, right = w - 24, base = h / 2 + 30;
    const int a = left + (right - left) / 4, b = left + 3 * (right - left) / 4;
    constexpr platform::Colour ink = 0, blue = platform::rgb(0, 0, 192), grey = platform::rgb(128, 128, 128);
    surface.fillRect(platform::Rect::fromSize(left, base, right - left, 4), grey);
    surface.drawEllipse(platform::Rect::fromSize(left - 4, base - 2, 9, 9), ink, kWhite);
    surface.drawEllipse(platform::Rect::fromSize(right - 4, base - 2, 9, 9), ink, kWhite);
    surface.drawText(left - 4, base + 10, "i", ink);
    surface.drawText(right - 4, base + 10, "j", ink);
    surface.drawPolygon({{a, base - 40}, {b, base - 80}, {b, base}, {a, base}}, blue, platform::rgb(200, 210, 255));
    surface.drawText(a - 8, base - 58, "Q1", blue);
    surface.drawText(b + 4, base - 94, "Q2", blue);
    const int dim = base + 34;
    surface.drawLine(left, dim, a, dim, ink);
    surface.drawLine(a, dim + 16, b, dim + 16, ink);
    surface.drawText((left + a) / 2 - 6, dim + 2, "A1", ink);
    surface.drawText((a + b) / 2 - 6, dim + 18, "A2", ink);
    surface.drawText(8, 8, "A2 = L: " + PickLanguageText(s_, "tum eleman boyu", "the whole member"), ink);
    surface.drawText(8, 24, "A2 = 0: " + PickLanguageText(s_, "tekil yuk", "a point load"), ink);
}

// Ignored while the window writes the boxes. Otherwise the text goes to the logic, the edited row
// is redrawn, and the state is marked edited, which Load clears on each opening.
void MemberLoadsEditor::OnBoxChange(int box)
{
    if (filling_) return;
    logic_.SetText(box, Text1(box).text());
    DrawDiagram(Logic::RowOf(box));
    s_.MemberLoadsEdited = 1;
}

// The line is compared before logic_.Focus moves currentLine_, so the drawing is redrawn only when
// focus lands on another line. The quick buttons take the column's captions and show only when it
// has quick values, Command 3 goes back to DELETE, and the whole text is selected so typing
// replaces it.
void MemberLoadsEditor::OnBoxFocus(int box)
{
    platform::TextBox& text = Text1(box);
    text.setFieldBackColor(kFocusBack);
    const int line = logic_.LineOfRow(Logic::RowOf(box));
    const bool lineChanged = line != logic_.CurrentLine();
    logic_.Focus(box);
    if (lineChanged) DrawDiagram(Logic::RowOf(box));
    const int column = Logic::ColumnOf(box);
    const bool quick = Logic::HasQuickValues(column);
    for (int k = 1; k <= 2; ++k) {
        Command(k).setCaption(Logic::QuickCaption(column, k));
        Command(k).window().setVisible(quick);
    }
    copyChosen_ = false;
    Command(3).setCaption("DELETE");
    Command(3).window().show();
    text.select(0, static_cast<int>(text.text().size()));
}

void MemberLoadsEditor::FocusBox(int box, Logic::Caret caret)
{
    controls::FocusWithCaret(Text1(box), caret);
}

// Keys that are not grid keys reach the box as usual. The first line is read before KeyDown
// because KeyDown may scroll, and then the boxes are rewritten. A handled move zeroes the key so
// the box ignores it. When the move keeps the same box, as Up on the top row does when it scrolls,
// no focus event fires, so the row is redrawn here.
void MemberLoadsEditor::OnBoxKey(int box, platform::KeyEvent& e)
{
    const std::optional<controls::GridKey> key = controls::GridKeyOf(e.keyCode);
    if (!key) return;
    const controls::CaretEnds caret = controls::CaretEndsOf(Text1(box));
    const int firstLine = logic_.FirstLine();
    const Logic::Move move = logic_.KeyDown(box, *key, caret.AtStart, caret.AtEnd);
    if (logic_.FirstLine() != firstLine) ShowBoxes();
    if (!move.Moved) return;
    e.keyCode = 0;
    FocusBox(move.Box, move.CaretAt);
    if (move.Box == box) DrawDiagram(Logic::RowOf(box));
}

// Works on the box the logic last focused, since clicking a button takes focus from it. Commands 1
// and 2 write a quick value into the box, whose change event passes it to the logic. Command 3
// copies the chosen list row or deletes the current line, then rewrites the boxes. Focus then
// returns to the box with its text selected.
void MemberLoadsEditor::OnCommand(int k)
{
    const int box = logic_.FocusBox();
    const int column = Logic::ColumnOf(box);
    if (k <= 2) {
        Text1(box).setText(Logic::QuickValue(column, k));
    } else if (copyChosen_) {
        const int item = list_->selectedRow();
        logic_.CopyListed(item);
        ShowBoxes();
    } else {
        logic_.DeleteCurrentLine();
        ShowBoxes();
    }
    FocusBox(box, Logic::Caret::All);
    DrawDiagram(Logic::RowOf(box));
}

void MemberLoadsEditor::OnCaseChosen()
{
    if (filling_) return;
    // listIndex is 0-based, so -1 (nothing chosen) gives 0 and is ignored, as is choosing the case
    // already shown.
    const int chosen = combo_->listIndex() + 1;
    if (chosen < 1 || chosen == shownCase_) return;
    if (!logic_.ChangeCase(chosen)) {
        // A refused value or a full table keeps the case shown.
        filling_ = true;
        // Putting the old selection back under filling_ keeps this handler from running again;
        // ShowBoxes then shows the texts the logic restored.
        combo_->setListIndex(shownCase_ - 1);
        filling_ = false;
        ShowBoxes();
        return;
    }
    // The copy list belongs to the case, so it is rebuilt, and focus goes to the first box.
    shownCase_ = chosen;
    ShowBoxes();
    ShowCopyList();
    FocusBox(0, Logic::Caret::All);
}

void MemberLoadsEditor::OnScroll()
{
    // Both the bar's Scroll and Change events call here. The test keeps ShowBoxes' own setting of
    // the bar, and a value already shown, from storing and refilling.
    if (filling_ || yscroll_->Value() == logic_.FirstLine()) return;
    logic_.ScrollTo(yscroll_->Value());
    ShowBoxes();
}

void MemberLoadsEditor::OnOk()
{
    // A refused value leaves the editor open, and after ShowBoxes the refused box shows its
    // previous text.
    if (!logic_.Ok()) {
        ShowBoxes();
        return;
    }
    Unload();
}

}  // namespace kiv3d
