/*
 * A data entry page: rows of captions and text boxes, a record list, a key panel that can hold a
 * section picker or a load-type list, a preview or sketch window with up to two end pictures, and
 * five page keys. ShowPage stores the page on show, builds a PlaneSheet for the kind and record
 * through MakePlaneSheet and lays it out. Typed rows are written back by store through
 * StorePlaneSheet when a row loses focus on library pages, when the record changes, when a page
 * key is pressed and when the page unloads. shown_ holds the texts last shown so that store can
 * compare them with what was typed. layingOut_ and settingList_ mute the event handlers while the
 * code itself changes controls.
 */
#include "planeframe/ui/plane_data_entry_page.h"

#include <algorithm>

#include "controls/data_page_keys.h"
#include "controls/data_page_rows.h"
#include "controls/dialog_frame.h"
#include "controls/key_face.h"
#include "controls/key_press_hold.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_profile_library.h"
#include "planeframe/model/plane_window_port.h"
#include "planeframe/ui/plane_page_icons.h"
#include "planeframe/ui/plane_record_deletion.h"
#include "planeframe/ui/plane_record_deletion_dialog.h"
#include "planeframe/ui/plane_section_preview.h"
#include "planeframe/ui/section_picker_panel.h"
#include "platform/qt/application.h"
#include "platform/qt/geometry.h"
#include "platform/text/number_routines.h"

namespace kiv1 {
namespace {

using platform::pixelsToTwips;
using platform::twipsToPixels;

constexpr platform::Colour RowBack = controls::DataRowBack;
constexpr platform::Colour FocusBack = controls::DataRowFocusBack;
constexpr platform::Colour PanelGrey = 0xC0C0C0;
constexpr platform::Colour PreviewFill = 0xFF0000;    // blue (0xBBGGRR)
constexpr platform::Colour PreviewEdge = 0x800000;    // dark blue

// Row metrics are in pixels; the key size and the tab are in twips.
constexpr int RowPitch = 24, TextTop = 16, TextHeight = 21;  // pixels
constexpr int LabBackLeft = 10, LabBackTop = 15;
constexpr int KeySize = 375;                                 // twips
constexpr int TabTwips = 225;                                // the key panel's title tab above its box
constexpr int KeyEnter = 13, KeyUp = 38, KeyDown = 40;
const platform::Font RecordListFont{"Courier Kiv", 9.75, true};

}  // namespace

PlaneDataEntryPage::PlaneDataEntryPage(PlaneProgramState& s, PlanePageServices services) : s_(s), services_(std::move(services))
{
    form_ = std::make_unique<platform::Form>();
    form_->setCaption(PickLanguageText(s_, "GENEL BILGI GIRISI", "GENERAL DATA"));
    platform::Font formFont;
    formFont.name = "Microsoft Sans Serif";
    formFont.bold = true;
    form_->setFont(formFont);
    // With an owner, the page belongs to it, and layOut disables that owner while the page is
    // open.
    if (services_.Owner) form_->setOwner(services_.Owner);
    // A fixed single border: each sheet sets the page's size; the user neither resizes nor maximises it.
    form_->setFixedSingleBorder(true);

    controls::DataPageRowEvents rowEvents;
    rowEvents.GotFocus = [this](int row) { rowGotFocus(row); };
    rowEvents.LostFocus = [this](int row) { rowLostFocus(row); };
    rowEvents.KeyDown = [this](int row, platform::KeyEvent& e) { rowKeyDown(row, e); };
    rowEvents.CaptionMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };
    // MakeDataPageRows creates RowControls caption and box pairs; layOut shows only as many as the
    // sheet has rows.
    controls::DataPageRows rows = controls::MakeDataPageRows(*form_, RowControls, LabBackLeft, LabBackTop, 150, rowEvents);
    labBack_ = std::move(rows.Back);
    for (std::size_t i = 0; i < RowControls; ++i) {
        lab_[i] = std::move(rows.Captions[i]);
        tex_[i] = std::move(rows.Boxes[i]);
    }

    listno_ = std::make_unique<platform::ListBox>(form_.get());
    listno_->setFont(RecordListFont);
    listno_->onChoose = [this] { recordChosen(); };

    keyPanel_ = std::make_unique<platform::Window>(form_.get());
    keyPanel_->setBackColor(PanelGrey);
    keyPanel_->onMouseMove = [this](platform::MouseEvent& e) { keyPanelMouseMove(e); };
    keyPanel_->onMouseDown = [this](platform::MouseEvent& e) { keyPanelMouseDown(e); };
    keyPanel_->onMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };

    listView1_ = std::make_unique<platform::ListView>(keyPanel_.get());
    listView1_->setFullRowSelect(true);
    listView1_->setGridLines(true);
    listView1_->hide();
    listView1_->onChoose = [this] { loadTypeChosen(); };

    // The section picker stays hidden until a row whose subject is SectionPickerKeys gets focus.
    picker_ = std::make_unique<SectionPickerPanel>(keyPanel_.get(), s_);
    picker_->hide();
    picker_->onSectionPicked = [this](const std::string& name) { sectionPicked(name); };

    scr_ = std::make_unique<platform::Window>(form_.get());
    scr_->setBackColor(PanelGrey);
    scr_->onMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };
    for (auto& picture : endPictures_) {
        picture = std::make_unique<platform::Window>(form_.get());
        picture->setBackColor(PanelGrey);
        picture->hide();
    }

    // Tips and captions are in key order: 0 draws the member, 1 deletes, 2 and 3 page back and
    // forward, 4 saves the library.
    const std::pair<const char*, const char*> tips[PageKeys] = {{"eleman cizimi", "member drawing"},
                                                                {"eleman silme", "delete member"},
                                                                {"onceki sayfa", "previous page"},
                                                                {"sonraki sayfa", "next page"},
                                                                {"profil save", "save profile"}};
    const char* const captions[PageKeys] = {"/", "X", "<", ">", "S"};
    std::vector<controls::DataPageKeyText> keyTexts;
    for (int k = 0; k < PageKeys; ++k) keyTexts.push_back({captions[k], PickLanguageText(s_, tips[k].first, tips[k].second)});
    std::vector<std::unique_ptr<controls::Button>> keys =
        controls::MakeDataPageKeys(*form_, keyTexts, KeySize, [this](int k) { PressPageKey(k); });
    for (std::size_t k = 0; k < PageKeys; ++k) key_[k] = std::move(keys[k]);

    form_->onMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };
    form_->onUnload = [this] { onUnload(); };
    // Return moves between the rows; Escape closes the page.
    form_->setDialogKeys(nullptr, [this] { Close(); });
}

// The callbacks are cleared first, so focus, choose and unload events raised while the controls
// are destroyed do not reach this page.
PlaneDataEntryPage::~PlaneDataEntryPage()
{
    form_->onUnload = nullptr;
    for (auto& tex : tex_) {
        tex->onLostFocus = nullptr;
        tex->onGotFocus = nullptr;
    }
    listno_->onChoose = nullptr;
    listView1_->onChoose = nullptr;
}

// ---------------------------------------------------------------- showing

void PlaneDataEntryPage::ShowPage(int kind, int record)
{
    // A last record of 0 means the kind has no table, and nothing is shown.
    const int last = PlaneLastRecord(kind);
    if (last == 0) return;
    // The open page is stored first. A different kind starts from an empty sheet, so nothing of
    // the old layout is carried over.
    if (loaded_) {
        // The page shown is stored before another one is shown.
        store();
        if (kind != sheet_.Kind) sheet_ = PlaneSheet{};
    }
    // Without a record, the page opens on the first free record, capped at the last one: a count
    // of 7 with last 50 gives 8, and a count of 50 gives 50.
    if (record < 1) record = std::min(PlaneRecordCount(s_, kind) + 1, last);
    if (record > last) {
        report({PickLanguageText(s_, "Kayit " + std::to_string(record) + " tablonun disinda (son kayit " + std::to_string(last) + ")",
                                 "Record " + std::to_string(record) + " lies beyond the table (last record " + std::to_string(last) + ")")});
        record = last;
    }
    // The kind is set before show because show builds the sheet from sheet_.Kind.
    sheet_.Kind = kind;
    show(record);
}

void PlaneDataEntryPage::show(int record)
{
    record_ = record;
    layOut(MakePlaneSheet(s_, sheet_.Kind, record));
}

void PlaneDataEntryPage::layOut(const PlaneSheet& designed)
{
    // Every setText, hide and list fill below raises events. layingOut_ makes rowLostFocus,
    // recordChosen and loadTypeChosen ignore them.
    layingOut_ = true;
    // A caption column too narrow for its longest caption is widened, and the page with it.
    const PlaneSheet sheet = withCaptionsWhole(designed);
    sheet_ = sheet;
    const int rows = static_cast<int>(sheet.Rows.size());
    // A record list wider than the layout's, to show its longest entry whole, widens the page by as much,
    // and so does a key panel too narrow for the section picker's keys.
    listWidth_ = recordListWidth(sheet);
    // For example, PageWidth 400, a record list 30 pixels wider than the layout's and no picker
    // shortfall give 400 + 60 + 30 = 490.
    const int innerWidth = sheet.PageWidth + 60 + listWidth_ - sheet.ListWidth + pickerShortfall(sheet);
    // The page is at least MinimumRows rows high, even for a sheet with fewer rows.
    const int innerHeight = sheet.ExtraHeight + RowPitch * std::max(rows, sheet.MinimumRows);
    // The remembered placement is stored in twips and converted here.
    form_->setGeometry(twipsToPixels(s_.DataPagePlacement[0]), twipsToPixels(s_.DataPagePlacement[1]), innerWidth, innerHeight);
    form_->setCaption(sheet.Caption);

    const int textLeft = LabBackLeft + sheet.CaptionWidth + 20;
    for (int i = 0; i < RowControls; ++i) {
        platform::Label& lab = *lab_[static_cast<std::size_t>(i)];
        platform::TextBox& tex = *tex_[static_cast<std::size_t>(i)];
        if (i < rows) {
            const PlaneSheetRow& row = sheet.Rows[static_cast<std::size_t>(i)];
            lab.setCaption(row.Caption);
            lab.setWidth(sheet.CaptionWidth);
            tex.setText(row.Text);
            tex.setFieldBackColor(RowBack);
            // Each box is 16 pixels wide per unit of the row's Width, and rows are RowPitch pixels
            // apart.
            tex.setGeometry(textLeft, TextTop + RowPitch * i, 16 * row.Width, TextHeight);
            lab.show();
            tex.show();
        } else {
            lab.hide();
            tex.hide();
        }
    }
    labBack_->SetY_Bay(rows);
    labBack_->window().setWidth(sheet.CaptionWidth + 20);
    // shown_ is set here and again at the end, after drawPreview may have written the group weight
    // row.
    shown_ = PlaneRowTexts(sheet);
    placeControls(innerWidth, innerHeight);
    fillRecordList();
    s_.LastSheetMode = sheet.Mode;

    // Only the first layout shows the form; later layouts reuse it.
    if (!loaded_) {
        loaded_ = true;
        form_->show();
    }
    // The owner stays disabled until onUnload enables it again.
    controls::DisableOwnerOf(*form_, services_.Owner);
    // The key panel starts empty; keys_ is filled again when a row gets focus.
    activeField_ = 0;
    hoverKey_ = 0;
    pressedKey_ = 0;
    subject_ = NoKeys;
    keys_.clear();
    listView1_->hide();
    picker_->hide();
    drawKeyPanel();
    drawPreview();
    drawEndPictures();
    layingOut_ = false;
    // The preview's weight written into the group page's weight row is shown, not typed.
    shown_ = typedTexts();
}

void PlaneDataEntryPage::placeControls(int innerWidth, int innerHeight)
{
    const int rows = static_cast<int>(sheet_.Rows.size());
    // The box of the last row, or of row 0 on a sheet without rows, decides where the key panel
    // starts.
    const platform::TextBox& last = *tex_[static_cast<std::size_t>(std::max(0, rows - 1))];
    const int innerW = pixelsToTwips(innerWidth), innerH = pixelsToTwips(innerHeight);
    // The panel box, in twips, starts 150 twips right of the last box and is at least 900 twips
    // wide and high.
    box_.Left = pixelsToTwips(last.left() + last.width()) + 150;
    box_.Right = std::max(box_.Left + 900, innerW - 180 - pixelsToTwips(listWidth_));
    box_.Top = pixelsToTwips(tex_[1]->top()) + 300;
    box_.Bottom = std::max(box_.Top + 900, innerH - 600);
    // The panel window reaches TabTwips above the box to hold its title tab.
    keyPanel_->setGeometry(twipsToPixels(box_.Left), twipsToPixels(box_.Top - TabTwips), twipsToPixels(box_.Right - box_.Left),
                           twipsToPixels(box_.Bottom - box_.Top + TabTwips));
    const int panelTop = twipsToPixels(TabTwips);
    picker_->setGeometry(3, panelTop + 3, keyPanel_->width() - 6, keyPanel_->height() - panelTop - 6);
    listView1_->setGeometry(twipsToPixels(75), panelTop + twipsToPixels(75), keyPanel_->width() - twipsToPixels(150),
                            keyPanel_->height() - panelTop - twipsToPixels(150));

    // Page keys: member drawing only on the member page; delete where a record can be deleted (not
    // on the joint page: joints go when no member uses them); the library key on the library pages.
    const int lefts[PageKeys] = {0, 390, 780, 1170, 0};
    // The keys stand 390 twips apart from the box's left edge; the library key is then moved to
    // the right edge.
    for (int k = 0; k < PageKeys; ++k)
        key_[static_cast<std::size_t>(k)]->window().move(twipsToPixels(box_.Left + lefts[k]), twipsToPixels(225));
    key_[4]->window().move(twipsToPixels(box_.Right - KeySize), twipsToPixels(225));
    const int mode = sheet_.Mode;
    key_[0]->window().setVisible(mode == 3);
    key_[1]->window().setVisible(PlaneKindDeletes(sheet_.Kind));
    key_[2]->window().show();
    key_[3]->window().show();
    key_[4]->window().setVisible(mode == 1 || mode == 2);

    // The preview or sketch.
    const int L = box_.Left, R = box_.Right, T = box_.Top, B = box_.Bottom;
    scr_->hide();
    for (auto& picture : endPictures_) picture->hide();
    auto place = [](platform::Window& w, int left, int top, int width, int height) {
        // Each window is at least 10 pixels each way, so a narrow box still gets a visible window.
        w.setGeometry(twipsToPixels(left), twipsToPixels(top), std::max(10, twipsToPixels(width)), std::max(10, twipsToPixels(height)));
        w.show();
    };
    // Each mode places the preview or sketch in its own part of the box. Mode 3 puts it and the
    // two end pictures beside row 5's box, and mode 5 puts the sketch at the bottom of the box.
    if (mode == 1) place(*scr_, L + 150, T + 1500, R - L - 300, B - T - 1650);
    if (mode == 2) place(*scr_, L + 150, T + 3750, R - L - 300, B - T - 3900);
    if (mode == 3) {
        const int x0 = pixelsToTwips(tex_[5]->left() + tex_[5]->width()) + 30;
        place(*endPictures_[0], x0 + 90, 1110, 450, 450);
        place(*endPictures_[1], x0 + 450, 1110, 450, 450);
        place(*scr_, x0, 1650, 1050, 1440);
    }
    if (mode == 4) place(*scr_, L + 150, T + 300, R - L - 300, B - T - 450);
    if (mode == 5) {
        constexpr int SketchHeight = 73 * 15;
        place(*scr_, L + 150, B - 150 - SketchHeight, R - L - 300, SketchHeight);
        // Only the size of the mode-5 end picture is set here; drawEndPictures decides whether it
        // shows.
        endPictures_[0]->setGeometry(twipsToPixels(3900), twipsToPixels(1005), twipsToPixels(450), twipsToPixels(450));
    }
    // The preview is brought to the front so that it stays above the key panel it lies over.
    scr_->bringToFront();

    // The record list, right of the key panel.
    listno_->setGeometry(twipsToPixels(innerW - pixelsToTwips(listWidth_) - 135), twipsToPixels(300), listWidth_,
                         innerHeight - twipsToPixels(750));
}

// Repeats placeControls' key panel width at the layout's own width. It returns how many pixels the
// page must grow so that the picker's grid and its 3-pixel margins fit.
int PlaneDataEntryPage::pickerShortfall(const PlaneSheet& sheet) const
{
    const bool picks = std::any_of(sheet.Rows.begin(), sheet.Rows.end(),
                                   [](const PlaneSheetRow& row) { return row.Subject == SectionPickerKeys; });
    // Only a sheet with a section picker row can fall short.
    if (!picks || sheet.Rows.empty()) return 0;
    // The key panel as placeControls lays it out at the layout's width (the picker lies 3 pixels inside it).
    const int textRight = LabBackLeft + sheet.CaptionWidth + 20 + 16 * sheet.Rows.back().Width;
    const int panelLeft = pixelsToTwips(textRight) + 150;
    const int panelRight = pixelsToTwips(sheet.PageWidth + 60) - 180 - pixelsToTwips(sheet.ListWidth);
    const int needed = picker_->picker().GridWidth() + pixelsToTwips(6);
    const int lack = needed - (panelRight - panelLeft);
    // For example, a grid that needs 500 twips more than the panel gives that many twips in
    // pixels, plus one.
    return lack <= 0 ? 0 : twipsToPixels(lack) + 1;  // a pixel more against rounding
}

PlaneSheet PlaneDataEntryPage::withCaptionsWhole(PlaneSheet sheet) const
{
    // Captions are measured on a 1x1 surface with the captions' font. The page grows by as much as
    // the caption column: CaptionWidth 120 and a widest caption of 150 add 30 to both.
    platform::Surface measure(1, 1);
    measure.setFont(lab_[0]->font());
    int widest = sheet.CaptionWidth;
    for (const PlaneSheetRow& row : sheet.Rows) widest = std::max(widest, measure.textWidth(row.Caption));
    sheet.PageWidth += widest - sheet.CaptionWidth;
    sheet.CaptionWidth = widest;
    return sheet;
}

int PlaneDataEntryPage::recordListWidth(const PlaneSheet& sheet)
{
    const int count = PlaneRecordCount(s_, sheet.Kind);
    // The widest entry is measured again only when the kind or the record count changes; store
    // sets widestCount_ to -1 to force it after a rename.
    if (sheet.Kind != widestKind_ || count != widestCount_) {
        widestEntry_ = listno_->widestText(PlaneRecordListItems(s_, sheet.Kind));
        widestKind_ = sheet.Kind;
        widestCount_ = count;
    }
    return std::max(sheet.ListWidth, listno_->widthToShow(widestEntry_));
}

void PlaneDataEntryPage::fillRecordList()
{
    // settingList_ keeps recordChosen from treating the selection set here as a user's choice.
    settingList_ = true;
    const int count = PlaneRecordCount(s_, sheet_.Kind);
    // The list is refilled only when the kind or count changes, and the record is selected only
    // when it lies inside the list.
    if (listKind_ != sheet_.Kind || listCount_ != count) {
        listno_->clear();
        listno_->addItems(PlaneRecordListItems(s_, sheet_.Kind));
        listKind_ = sheet_.Kind;
        listCount_ = count;
    }
    if (record_ >= 1 && record_ <= listno_->listCount()) listno_->setListIndex(record_ - 1);
    settingList_ = false;
}

// ---------------------------------------------------------------- storing

std::vector<std::string> PlaneDataEntryPage::typedTexts() const
{
    // Only the rows the sheet uses are read; the hidden boxes are left out.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < sheet_.Rows.size(); ++i) texts.push_back(tex_[i]->text());
    return texts;
}

void PlaneDataEntryPage::store()
{
    // Nothing is stored before a kind is shown or on a sheet without rows.
    if (sheet_.Kind == 0 || sheet_.Rows.empty()) return;
    const std::vector<std::string> texts = typedTexts();
    const PlaneStoreOutcome out = StorePlaneSheet(s_, sheet_.Kind, record_, texts, shown_);
    // After storing, the typed texts become the shown ones, so the next store sees no change until
    // the user types again.
    shown_ = texts;
    if (!out.Messages.empty()) {
        // A refused row shows again what its record holds.
        const PlaneSheet stored = MakePlaneSheet(s_, sheet_.Kind, record_);
        layingOut_ = true;
        for (std::size_t i = 0; i < stored.Rows.size() && i < texts.size(); ++i) tex_[i]->setText(stored.Rows[i].Text);
        layingOut_ = false;
        shown_ = typedTexts();
        report(out.Messages);
    }
    // Joints are purged before the model is redrawn, so joints that are no longer used are not
    // drawn.
    if (out.JointStored && services_.PurgeUnusedJoints) services_.PurgeUnusedJoints();
    if ((out.Redraw || out.JointStored) && services_.RedrawModel) services_.RedrawModel();
    // A changed count refills the list; otherwise only the entry of this record is compared and
    // renamed.
    if (PlaneRecordCount(s_, sheet_.Kind) != listCount_) {
        fillRecordList();
    } else if (record_ >= 1 && record_ <= listno_->listCount()) {
        // A renamed record shows its new name in the list.
        const std::string item = PlaneRecordListItem(s_, sheet_.Kind, record_);
        if (listno_->list(record_ - 1) != item) {
            settingList_ = true;
            listno_->setList(record_ - 1, item);
            settingList_ = false;
            widestCount_ = -1;  // the next layout measures the entries again
        }
    }
}

void PlaneDataEntryPage::report(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages) {
        // Each message is kept in messages_ and shown through the service, or through the main
        // window when there is no service.
        messages_.push_back(message);
        if (services_.ShowMessage) services_.ShowMessage(message);
        else if (s_.MainWindow) s_.MainWindow->showMessage(message);
    }
}

void PlaneDataEntryPage::rememberPlacement()
{
    s_.DataPagePlacement[0] = pixelsToTwips(form_->left());
    s_.DataPagePlacement[1] = pixelsToTwips(form_->top());
}

// ---------------------------------------------------------------- rows

void PlaneDataEntryPage::focusRow(int row)
{
    // Rows outside the sheet are ignored. select(0, 0) puts the caret at the start of the box.
    if (row < 0 || row >= static_cast<int>(sheet_.Rows.size())) return;
    activeField_ = row;
    tex_[static_cast<std::size_t>(row)]->select(0, 0);
    tex_[static_cast<std::size_t>(row)]->setFocus();
    // Focus may not reach a window that is not active (off screen, under test): lay the keys out anyway.
    if (!tex_[static_cast<std::size_t>(row)]->hasFocus()) rowGotFocus(row);
}

void PlaneDataEntryPage::rowGotFocus(int row)
{
    if (row >= static_cast<int>(sheet_.Rows.size())) return;
    activeField_ = row;
    tex_[static_cast<std::size_t>(row)]->setFieldBackColor(FocusBack);
    // The focused row's subject decides the panel keys. Picker and load-type rows replace the keys
    // with their own controls.
    subject_ = sheet_.Rows[static_cast<std::size_t>(row)].Subject;
    hoverKey_ = 0;
    keys_ = PlanePanelKeys(s_, subject_, box_, sheet_.Kind, previewWeight_);
    if (subject_ == SectionPickerKeys) {
        // The section picker: its families, then the sections of the chosen family.
        keys_.clear();
        picker_->show();
        picker_->showFamilies();
    } else {
        picker_->hide();
    }
    if (subject_ == LoadTypeList) {
        layingOut_ = true;
        listView1_->clear();
        const int widths[7] = {500, 500, 700, 700, 700, 700, 700};
        const std::vector<std::string> headings = LoadTypeListHeadings(s_);
        for (std::size_t c = 0; c < headings.size(); ++c) listView1_->addColumn(headings[c], twipsToPixels(widths[c]));
        for (const auto& cells : LoadTypeListRows(s_)) listView1_->addRow(cells);
        // The load type the row names, its whole part; a typed number beyond the list selects nothing.
        const double named = platform::text::LeadingNumber(tex_[static_cast<std::size_t>(row)]->text());
        if (named >= 1 && named < s_.PlaneLoadTypeCount + 1) listView1_->setSelectedRow(static_cast<int>(named) - 1);
        listView1_->show();
        layingOut_ = false;
    } else {
        listView1_->hide();
    }
    drawKeyPanel();
}

void PlaneDataEntryPage::rowLostFocus(int row)
{
    // Events raised during layout or after unload are ignored.
    if (layingOut_ || !loaded_ || row >= static_cast<int>(sheet_.Rows.size())) return;
    tex_[static_cast<std::size_t>(row)]->setFieldBackColor(RowBack);
    const int mode = sheet_.Mode;
    // Library pages store each row as soon as it is left, so their preview shows the stored
    // values. On the member page, rows 1 and 7 feed the preview and rows 2 and 3 the end pictures;
    // on mode 5, row 2 feeds the support picture.
    if (mode == 1 || mode == 2) {
        store();
        drawPreview();
    } else if (mode == 3 && (row == 1 || row == 7)) {
        drawPreview();
    } else if ((mode == 3 && (row == 2 || row == 3)) || (mode == 5 && row == 2)) {
        drawEndPictures();
    }
}

void PlaneDataEntryPage::rowKeyDown(int row, platform::KeyEvent& e)
{
    const int rows = static_cast<int>(sheet_.Rows.size());
    // Enter and Down wrap from the last row to the first; Up stops at the first row.
    if (e.keyCode == KeyEnter || e.keyCode == KeyDown) focusRow(row + 1 < rows ? row + 1 : 0);
    else if (e.keyCode == KeyUp) focusRow(std::max(0, row - 1));
}

void PlaneDataEntryPage::advance()
{
    const int rows = static_cast<int>(sheet_.Rows.size());
    if (rows == 0) return;
    // The current row's colour is reset here because the row that gets focus is coloured in
    // rowGotFocus.
    tex_[static_cast<std::size_t>(activeField_)]->setFieldBackColor(RowBack);
    focusRow(activeField_ + 1 < rows ? activeField_ + 1 : 0);
}

// ---------------------------------------------------------------- lists and keys

void PlaneDataEntryPage::recordChosen()
{
    // Choices made by the code itself, during layout or after unload, are ignored.
    if (settingList_ || layingOut_ || !loaded_ || sheet_.Kind == 0) return;
    const int chosen = listno_->listIndex() + 1;
    if (chosen < 1) return;
    rememberPlacement();
    const int before = record_;
    // The old record is stored before another is shown, and the page is laid out again only when
    // the record really changes.
    store();
    record_ = std::clamp(chosen, 1, PlaneLastRecord(sheet_.Kind));
    if (record_ != before) show(record_);
    focusRow(0);
}

void PlaneDataEntryPage::loadTypeChosen()
{
    if (layingOut_ || listView1_->rowCount() == 0) return;
    const int j = listView1_->selectedRow() + 1;
    if (j < 1) return;
    platform::TextBox& field = *tex_[static_cast<std::size_t>(activeField_)];
    // A choice past the defined load types writes "0".
    field.setText(j > s_.PlaneLoadTypeCount ? "0" : std::to_string(j));
    field.setFieldBackColor(RowBack);
    field.setFocus();
}

void PlaneDataEntryPage::sectionPicked(const std::string& name)
{
    if (!loaded_) return;
    // On the member page, a picked section fills the weight, area and Ix rows (8 to 10) before its
    // name goes into the focused row.
    if (sheet_.Mode == 3) {
        const SectionRowTexts values = SectionRowTextsOf(s_, name);
        if (!values.Usable) {
            // The rows keep what they show: a member never takes values it cannot hold.
            report({UnusableSectionMessage(s_, name, values.Problem, record_ <= s_.MemberCount)});
            return;
        }
        tex_[8]->setText(values.Weight);
        tex_[9]->setText(values.Area);
        tex_[10]->setText(values.Ix);
    }
    tex_[static_cast<std::size_t>(activeField_)]->setText(name);
    if (sheet_.Mode == 3) drawPreview();
    advance();
}

platform::Rect PlaneDataEntryPage::KeyRect(int k) const
{
    // Keys are numbered from 1; any other number gives an empty rectangle.
    if (k < 1 || k > static_cast<int>(keys_.size())) return {};
    const PlanePanelKey& key = keys_[static_cast<std::size_t>(k - 1)];
    // Keys are kept in form twips. They are moved to panel pixels by taking away the box's left
    // edge and the panel's top, which lies TabTwips above the box.
    const int top = box_.Top - TabTwips;
    return {twipsToPixels(key.Left - box_.Left), twipsToPixels(key.Top - top), twipsToPixels(key.Right - box_.Left),
            twipsToPixels(key.Bottom - top)};
}

void PlaneDataEntryPage::drawKeyPanel()
{
    platform::Surface& surface = keyPanel_->surface();
    surface.setBackColor(PanelGrey);
    surface.clear();
    controls::DrawKeyPanelFrame(surface, {0, twipsToPixels(TabTwips), keyPanel_->width(), keyPanel_->height()}, "UserKey");
    for (int k = 1; k <= static_cast<int>(keys_.size()); ++k) {
        const PlanePanelKey& key = keys_[static_cast<std::size_t>(k - 1)];
        const platform::Rect r = KeyRect(k);
        const bool pressed = k == pressedKey_;
        controls::DrawKeyFace(surface, r, key.Caption, pressed);
        if (!key.Icon.empty()) {
            // The pictures of the end conditions stand further left; a pressed key's picture moves in.
            const int size = std::min(20, r.height() - 6);
            // Icons whose names start MESL, MESR or PRO stand 35 pixels in from the key's right
            // edge and others 24, never nearer than 3 pixels to its left edge.
            const int left = r.right - (key.Icon.rfind("MESL", 0) == 0 || key.Icon.rfind("MESR", 0) == 0 || key.Icon.rfind("PRO", 0) == 0 ? 35 : 24);
            const int shift = pressed ? 1 : 0;
            DrawPlanePageIcon(surface, platform::Rect::fromSize(std::max(r.left + 3, left) + shift, r.top + 4 + shift, size, size), key.Icon);
        }
        if (k == hoverKey_) controls::DrawKeyHover(surface, r, true);
    }
    keyPanel_->refresh();
}

void PlaneDataEntryPage::keyPanelMouseMove(platform::MouseEvent& e)
{
    const int top = box_.Top - TabTwips;
    // The pixel position is turned into form twips, the same frame the keys use. The panel is
    // redrawn only when the hovered key changes.
    const int found = keys_.empty() ? 0
                                    : PlaneKeyAt(keys_, box_.Left + pixelsToTwips(static_cast<int>(e.x)),
                                                 top + pixelsToTwips(static_cast<int>(e.y)));
    if (found == hoverKey_) return;
    hoverKey_ = found;
    keyPanel_->setMousePointer(found ? platform::MousePointer::UpArrow : platform::MousePointer::Default);
    drawKeyPanel();
}

void PlaneDataEntryPage::keyPanelMouseDown(platform::MouseEvent& e)
{
    if (e.button != platform::MouseButton::Left) return;
    // The hover is updated first, so a press at a point that was not hovered yet still finds its
    // key.
    keyPanelMouseMove(e);
    const int k = hoverKey_;
    if (k < 1 || k > static_cast<int>(keys_.size())) return;
    pressKey(k);
}

void PlaneDataEntryPage::pressKey(int k)
{
    // The pressed look for a fifth of a second, then the raised look again.
    pressedKey_ = k;
    drawKeyPanel();
    // doEvents paints the pressed look before the hold.
    platform::doEvents();
    controls::HoldKeyPress();
    pressedKey_ = 0;
    drawKeyPanel();
    platform::doEvents();
    // The page may have closed, or its keys changed, while events ran, so the press is checked
    // again.
    if (!loaded_ || k > static_cast<int>(keys_.size()) || activeField_ >= static_cast<int>(sheet_.Rows.size())) return;
    platform::TextBox& field = *tex_[static_cast<std::size_t>(activeField_)];
    const int caret = field.selStart();
    const std::optional<std::string> text = PlaneKeyText(subject_, k, keys_, caret == 0);
    // A number key edits the text at the caret and leaves focus in the row for more digits. Other
    // keys replace the text and move to the next row.
    if (subject_ == NumberKeys) {
        int at = caret;
        field.setText(EnterNumberKey(field.text(), at, text.value_or("")));
        field.select(at, 0);
        field.setFocus();
        return;
    }
    if (subject_ == WeightKey) {
        // The weight key enters the weight it shows.
        field.setText(platform::text::FormatNumber(previewWeight_, "###0.##"));
    } else {
        field.setText(text.value_or(""));
    }
    advance();
}

void PlaneDataEntryPage::closeOnRightButton(platform::MouseEvent& e)
{
    if (e.button == platform::MouseButton::Right) Close();
}

// ---------------------------------------------------------------- previews

void PlaneDataEntryPage::drawPreview()
{
    // Nothing is drawn while the preview window is hidden.
    if (!scr_->visible()) return;
    platform::Surface& surface = scr_->surface();
    surface.setBackColor(PanelGrey);
    surface.clear();
    const int mode = sheet_.Mode;
    const int w = scr_->width(), h = scr_->height();
    PreviewPicture picture;
    if (mode == 1) {
        picture = ProfilePreview(s_, TrimLeft(TrimRight(tex_[0]->text())), 0, w, h);
    } else if (mode == 3) {
        picture = ProfilePreview(s_, TrimLeft(TrimRight(tex_[1]->text())), platform::text::ParseNumber(tex_[7]->text()), w, h);
    } else if (mode == 2) {
        // The group page has four parts, each taking four rows: part 1 rows 2 to 5, up to part 4
        // rows 14 to 17. The total weight goes into row 18.
        std::vector<PreviewPart> parts;
        for (int k = 1; k <= 4; ++k)
            parts.push_back({TrimLeft(TrimRight(tex_[static_cast<std::size_t>(4 * k - 2)]->text())),
                             platform::text::LeadingNumber(tex_[static_cast<std::size_t>(4 * k - 1)]->text()),
                             platform::text::LeadingNumber(tex_[static_cast<std::size_t>(4 * k)]->text()),
                             platform::text::LeadingNumber(tex_[static_cast<std::size_t>(4 * k + 1)]->text())});
        picture = GroupProfilePreview(s_, parts, w, h);
        tex_[18]->setText(platform::text::FormatNumber(picture.Weight, "####0.#"));
    } else if (mode == 4) {
        DrawLoadTypeSketch(surface, w, h);
    } else if (mode == 5) {
        DrawJointLoadSketch(surface, w, h);
    }
    for (const auto& polygon : picture.Polygons) {
        std::vector<platform::Point> points;
        for (const PreviewPoint& p : polygon) points.push_back({p.X, p.Y});
        surface.drawPolygon(points, PreviewEdge, PreviewFill);
    }
    // Only the profile pages set the weight; the sketches of modes 4 and 5 leave previewWeight_ as
    // it was.
    if (mode <= 3) previewWeight_ = picture.Weight;
    scr_->refresh();
}

void PlaneDataEntryPage::drawEndPictures()
{
    auto draw = [](platform::Window& w, const std::string& icon) {
        platform::Surface& surface = w.surface();
        surface.setBackColor(PanelGrey);
        surface.clear();
        DrawPlanePageIcon(surface, {0, 0, w.width(), w.height()}, icon);
        w.refresh();
    };
    // On the member page, rows 2 and 3 give the left and right end conditions. On mode 5, row 2
    // gives the support, and its picture hides when there is no icon.
    if (sheet_.Mode == 3) {
        draw(*endPictures_[0], EndConditionIcon(PictureCode(platform::text::ParseNumber(tex_[2]->text())), false));
        draw(*endPictures_[1], EndConditionIcon(PictureCode(platform::text::ParseNumber(tex_[3]->text())), true));
    } else if (sheet_.Mode == 5) {
        const std::string icon = SupportIcon(PictureCode(platform::text::LeadingNumber(tex_[2]->text())));
        endPictures_[0]->setVisible(!icon.empty());
        if (!icon.empty()) draw(*endPictures_[0], icon);
    }
}

// ---------------------------------------------------------------- page keys

void PlaneDataEntryPage::PressPageKey(int key)
{
    // The open record is stored before any key acts, so paging and saving work on what was typed.
    if (!loaded_ || key < 0 || key >= PageKeys) return;
    rememberPlacement();
    const int before = record_;
    store();
    const int kind = sheet_.Kind;
    switch (key) {
    case 0:
        // A member without a section is not counted: placing its ends would only make joints that the joint
        // upkeep removes again, and the member would be lost without a word. The page stays open for a section.
        if (sheet_.Mode == 3 && record_ > s_.MemberCount) {
            report({PickLanguageText(s_, "Cubuk " + std::to_string(record_) + " kesiti olmadan sayilmaz: cizmeden once bilinen bir kesit girin.",
                                     "Member " + std::to_string(record_) + " is not counted without a section: give it a known section before drawing it.")});
            return;
        }
        // The key places the ends of the member the page shows, wherever the page was opened.
        if (sheet_.Mode == 3 && services_.StartMemberDrawing) services_.StartMemberDrawing(record_);
        Close();
        return;
    case 1:
        if (PlaneKindDeletes(kind)) openDeletion();
        return;
    // Keys 2 and 3 page through the records; key 4 saves the profile library or the group
    // profiles, depending on the kind.
    case 2: record_ = PlanePagedRecord(s_, kind, record_, -1); break;
    case 3: record_ = PlanePagedRecord(s_, kind, record_, +1); break;
    case 4: {
        PlaneOutcome saved;
        if (kind == ProfilePageKind) saved = PlaneSaveProfileLibrary(s_);
        if (kind == GroupProfilePageKind) saved = PlaneSaveProfileGroups(s_);
        if (!saved) report({saved.message});
        break;
    }
    default: break;
    }
    if (record_ != before) show(record_);
    // The keys are cleared after a page key, so the panel stays empty until a row gets focus
    // again.
    keys_.clear();
    drawKeyPanel();
    if (key == 2 || key == 3) focusRow(0);
}

void PlaneDataEntryPage::openDeletion()
{
    // The page is disabled while the deletion dialog is open; its callback enables the page again.
    form_->setEnabled(false);
    const int kind = sheet_.Kind;
    deletion_ = std::make_unique<PlaneRecordDeletionDialog>(s_, services_.Owner, kind, record_, [this, kind](const PlaneDeletionOutcome& out) {
        form_->setEnabled(true);
        form_->activate();  // the keyboard comes back to the page
        if (!out.Message.empty()) report({out.Message});
        if (out.Deleted) {
            listCount_ = -1;  // the names moved: fill the list again
            // A deleted member may leave joints unused and ends free: the joint table follows.
            if (kind == MemberPageKind && services_.PurgeUnusedJoints) services_.PurgeUnusedJoints();
            // The same record number is shown again, and after a deletion that number holds the
            // next record.
            show(record_);
            if (services_.RedrawModel) services_.RedrawModel();
        }
    });
    // The dialog opens 300 and 1000 twips from the page's top-left corner.
    deletion_->Show(pixelsToTwips(form_->left()) + 300, pixelsToTwips(form_->top()) + 1000);
}

// ---------------------------------------------------------------- closing

void PlaneDataEntryPage::Close()
{
    if (!loaded_) return;
    // Unloading the form raises onUnload, which does the storing and cleanup.
    form_->unload();
}

void PlaneDataEntryPage::onUnload()
{
    if (!loaded_) return;
    // The page is stored before loaded_ is cleared; after that, row events are ignored.
    rememberPlacement();
    store();
    loaded_ = false;
    // The kind is taken before sheet_ is reset, so PageClosed can still report it.
    const int kind = sheet_.Kind;
    sheet_ = PlaneSheet{};
    keys_.clear();
    if (deletion_) deletion_->Cancel();
    if (services_.Owner) services_.Owner->setEnabled(true);
    if (services_.PageClosed) services_.PageClosed(kind);
    if (onClosed) onClosed();
}

}  // namespace kiv1
