/*
 * Runs one floating data-entry page that shows a PropertySheet of caption and text rows for a
 * profile, group profile, member or joint record, or for a selection of members or joints. layOut
 * sizes the form from the sheet and places the rows, the command keys, the key panel with its
 * choice list, the side pictures, the preview canvas and the record list. When a row gets focus,
 * its Subject fills the key panel with keys and choices whose values are typed into the row. Typed
 * texts are written back through the Store routines, together with shown_, the texts as last
 * shown, when the record changes, when a command key is pressed, when profile rows lose focus and
 * on unload. Unloading saves the page position, re-enables the owner and tells the main window
 * through onHandOver and onClosed.
 */
#include "spaceframe/ui/data_entry_page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "controls/data_page_keys.h"
#include "controls/data_page_rows.h"
#include "controls/key_press_hold.h"
#include "platform/qt/application.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/geometry.h"
#include "platform/text/fixed_text.h"
#include "platform/textfile/text_file_error.h"
#include "spaceframe/model/next_member_numbers.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/profile_library.h"
#include "spaceframe/ui/joint_sheet_picture.h"
#include "spaceframe/ui/key_panel_pictures.h"
#include "spaceframe/ui/localize_form.h"
#include "spaceframe/ui/record_deletion_dialog.h"

namespace kiv3d {
namespace {

using platform::twipsToPixels;

// A box's background is kRowBack normally and kFocusBack while it has focus; rowGotFocus,
// rowLostFocus and the choice and key handlers swap them.
constexpr platform::Colour kRowBack = controls::DataRowBack;
constexpr platform::Colour kFocusBack = controls::DataRowFocusBack;
constexpr platform::Colour kPanelGrey = 0xC0C0C0;
constexpr platform::Colour kDarkGrey = 0x808080;
constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kCaptionInk = 0x800000;  // dark blue

// Twips. Row i's box top is kTextTop + kRowPitch * i, so row 3 sits at 240 + 1080 = 1320; a
// 315-high box leaves 45 twips to the next.
constexpr int kRowPitch = 360, kTextTop = 240, kTextHeight = 315;
constexpr int kLabBackLeft = 150, kLabBackTop = 225;
constexpr int kKeySize = 375;
constexpr int kRightButton = 2;
// Key codes of Return, Up arrow and Down arrow, which rowKeyDown uses to move between rows.
constexpr int kKeyEnter = 13, kKeyUp = 38, kKeyDown = 40;

// Record list width (15-twip units) of each sheet mode.
int listUnits(int mode)
{
    // layOut multiplies the result by 15: the member list is 70 * 15 = 1050 twips. The 0 for the
    // selection pages means they have no list, so it is never measured.
    switch (mode) {
    case kProfileSheetMode:
    case kGroupProfileSheetMode: return 100;
    case kMemberSheetMode: return 70;
    case kJointSheetMode: return 55;
    default: return 0;
    }
}

int kindOfMode(int mode)
{
    // The selection sheets map to 0. recordChosen then ignores the list, PressCommandKey pages
    // nothing, and DataPageKind falls back to kMemberPage.
    switch (mode) {
    case kProfileSheetMode: return kProfileKind;
    case kGroupProfileSheetMode: return kGroupProfileKind;
    case kMemberSheetMode: return kMemberKind;
    case kJointSheetMode: return kJointKind;
    default: return 0;
    }
}

std::string listName(const ProgramState& s, int mode, int record)
{
    // The record's number text, then "-" and the trimmed name for profiles, group profiles and
    // members; joints show the number alone.
    std::string item = NumberText(record);
    if (mode == kProfileSheetMode) item += "-" + s.ProfileTable[record].Name.trimmed();
    if (mode == kGroupProfileSheetMode) item += "-" + s.GroupProfileTable[record].Name.trimmed();
    if (mode == kMemberSheetMode) item += "-" + s.MemberTable[record].Name.trimmed();
    return item;
}

}  // namespace

DataEntryPage::DataEntryPage(ProgramState& s, AnalysisState& analysis, MainWindowServices services)
    : s_(s), analysis_(analysis), services_(std::move(services))
{
    form_ = std::make_unique<platform::Form>();
    form_->setCaption("GENEL BILGI GIRISI");
    form_->setTag("GENERAL DATA      ");
    platform::Font formFont;
    formFont.name = "Microsoft Sans Serif";
    formFont.bold = true;
    form_->setFont(formFont);
    // A first placement only; every layOut sets the position and size again from the sheet.
    form_->setGeometry(twipsToPixels(900), twipsToPixels(1300), twipsToPixels(9690), twipsToPixels(8940));
    if (services_.Owner) form_->setOwner(services_.Owner);
    // A fixed single border: each kind of page sets its own size; the user neither resizes nor maximises it.
    form_->setFixedSingleBorder(true);

    controls::DataPageRowEvents rowEvents;
    rowEvents.GotFocus = [this](int row) { rowGotFocus(row); };
    rowEvents.LostFocus = [this](int row) { rowLostFocus(row); };
    rowEvents.KeyDown = [this](int row, platform::KeyEvent& e) { rowKeyDown(row, e); };
    rowEvents.CaptionMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };
    // Builds kRowControls captions and boxes on one common back; the focus and key events are
    // reported with the row index.
    controls::DataPageRows rows = controls::MakeDataPageRows(*form_, kRowControls, twipsToPixels(kLabBackLeft),
                                                             twipsToPixels(kLabBackTop), twipsToPixels(3375), rowEvents);
    labBack_ = std::move(rows.Back);
    // Kept unshrunk as the base that FontToFit shrinks from, so each layout starts from the full
    // size and not from a font a long caption already reduced.
    captionFont_ = rows.Captions[0]->font();
    for (int i = 0; i < kRowControls; ++i) {
        lab_[static_cast<std::size_t>(i)] = std::move(rows.Captions[static_cast<std::size_t>(i)]);
        auto& tex = tex_[static_cast<std::size_t>(i)];
        tex = std::move(rows.Boxes[static_cast<std::size_t>(i)]);
        // Provisional places; layOut moves each shown box to the right of the caption column and
        // gives it its own width.
        tex->setGeometry(twipsToPixels(3780), twipsToPixels(kTextTop + kRowPitch * i), twipsToPixels(2115),
                         twipsToPixels(345));
        // i is captured by value, so each box reports its own row to rowChanged.
        tex->onChange = [this, i] { rowChanged(i); };
    }

    listno_ = std::make_unique<platform::ListBox>(form_.get());
    listno_->setBackColor(0xFFC0C0);
    platform::Font listFont;
    listFont.name = "Courier KIV";
    listFont.size = 9.75;
    listFont.bold = true;
    listno_->setFont(listFont);
    // Choosing a line moves the page to that record; recordChosen ignores choices made while
    // fillingList_ or layingOut_ is set.
    listno_->onChoose = [this] { recordChosen(); };

    keyPanel_ = std::make_unique<platform::Window>(form_.get());
    keyPanel_->setBackColor(kPanelGrey);
    keyPanel_->onMouseMove = [this](platform::MouseEvent& e) { keyPanelMouseMove(e); };
    keyPanel_->onMouseDown = [this](platform::MouseEvent& e) { keyPanelMouseDown(e); };
    keyPanel_->onMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };

    // A child of the key panel, so the geometry drawKeyPanel gives it is relative to the panel's
    // corner.
    listView1_ = std::make_unique<platform::ListView>(keyPanel_.get());
    listView1_->setFullRowSelect(true);
    listView1_->hide();
    listView1_->onChoose = [this] { choiceChosen(); };

    scr_ = std::make_unique<platform::Window>(form_.get());
    scr_->setBackColor(kPanelGrey);
    // Two small windows: index 0 for the support or first-end picture, index 1 for the second end;
    // placeSheetPictures places them on each layout.
    for (auto& picture : sheetPictures_) {
        picture = std::make_unique<platform::Window>(form_.get());
        picture->setGeometry(0, 0, 30, 30);
        picture->hide();
    }
    scr_->onMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };

    // The order of the tips and captions is the command-key index that PressCommandKey switches
    // on: 0 draw, 1 delete, 2 previous, 3 next, 4 save, 5 add load.
    const std::pair<const char*, const char*> tips[6] = {
        {"eleman cizimi", "member drawing"}, {"eleman silme", "delete member"}, {"onceki sayfa", "previous page"},
        {"sonraki sayfa", "next page    "},  {"profil save", "save profile"},   {"ilave  yuk", "add load  "}};
    const char* const captions[6] = {"/", "X", "<", ">", "S", "+"};
    std::vector<controls::DataPageKeyText> keyTexts;
    for (int k = 0; k < 6; ++k)
        keyTexts.push_back({captions[k], platform::text::TrimRight(PickLanguageText(s_, tips[k].first, tips[k].second))});
    std::vector<std::unique_ptr<controls::Button>> keys =
        controls::MakeDataPageKeys(*form_, keyTexts, kKeySize, [this](int k) { PressCommandKey(k); });
    // Moves in as many keys as key_ holds.
    for (std::size_t k = 0; k < key_.size(); ++k) key_[k] = std::move(keys[k]);
    command1_ = std::make_unique<controls::Button>(form_.get());
    command1_->setName("Command1");
    command1_->initProperties();
    command1_->setCaption(PickLanguageText(s_, "UYGULA", "APPLY"));
    command1_->window().setGeometry(0, twipsToPixels(150), twipsToPixels(1200), twipsToPixels(kKeySize));
    command1_->window().hide();
    // Apply reacts to the left button only; applied_ is set before Close, so onUnload passes it to
    // the selection store routines.
    command1_->onMouseDown = [this](platform::MouseEvent& e) {
        if (e.button != platform::MouseButton::Left) return;
        applied_ = true;
        Close();
    };

    form_->onMouseUp = [this](platform::MouseEvent& e) { closeOnRightButton(e); };
    form_->onUnload = [this] { onUnload(); };
    // Return moves between the rows; Escape closes the page.
    form_->setDialogKeys(nullptr, [this] { Close(); });
    form_->onActivate = [this] {
        // Activation before the first layout is not reported, since there is no sheet to note yet.
        if (loaded_) NoteDataPageActive(s_);
    };
    LocalizeForm(s_, *form_);
}

DataEntryPage::~DataEntryPage()
{
    // These handlers capture this; clearing them keeps late focus, choose or unload events from
    // reaching a destroyed page.
    form_->onUnload = nullptr;
    form_->onActivate = nullptr;
    for (auto& tex : tex_) {
        tex->onLostFocus = nullptr;
        tex->onGotFocus = nullptr;
    }
    listno_->onChoose = nullptr;
    listView1_->onChoose = nullptr;
}

// ---------------------------------------------------------------- Show routines

void DataEntryPage::ShowProfileSheet() { layOut(MakeProfileSheet(s_, s_.CurrentRecord)); }
void DataEntryPage::ShowGroupProfileSheet() { layOut(MakeGroupProfileSheet(s_, s_.CurrentRecord)); }
void DataEntryPage::ShowMemberSheet() { layOut(MakeMemberSheet(s_, s_.CurrentRecord)); }
void DataEntryPage::ShowJointSheet()
{
    // The joint page always opens at load case 1; choosing from the load-case list changes it
    // later.
    loadCase_ = 1;
    layOut(MakeJointSheet(s_, s_.CurrentRecord, loadCase_));
}
void DataEntryPage::ShowSelectedMembersSheet() { layOut(MakeSelectedMembersSheet(s_)); }
void DataEntryPage::ShowSelectedJointsSheet()
{
    // The selected-joints page likewise starts at load case 1, which onUnload passes to
    // StoreSelectedJointsSheet.
    loadCase_ = 1;
    layOut(MakeSelectedJointsSheet(s_));
}

void DataEntryPage::ShowSheetOfKind(int kind)
{
    s_.DataPageKind = kind;
    // With no current record the page opens on the slot after the last one, a new record: with 40
    // members it shows record 41.
    if (s_.CurrentRecord < 1) s_.CurrentRecord = RecordCountOfKind(s_, kind) + 1;
    showRecordOfKind(kind);
}

void DataEntryPage::showRecordOfKind(int kind)
{
    switch (kind) {
    case kProfileKind: ShowProfileSheet(); break;
    case kGroupProfileKind: ShowGroupProfileSheet(); break;
    case kMemberKind: ShowMemberSheet(); break;
    case kJointKind: ShowJointSheet(); break;
    default: break;
    }
}

void DataEntryPage::layOut(const PropertySheet& sheet)
{
    // layingOut_ stays set while texts, focus and lists are set from code, so rowChanged,
    // rowLostFocus and choiceChosen do not take these steps for user edits.
    layingOut_ = true;
    // Kept so the record list is refilled only when the mode or the record count has changed.
    const int previousMode = sheet_.Mode;
    sheet_ = sheet;
    shown_ = RowTexts(sheet);
    // A fresh sheet has not been applied; only the Apply button sets this again.
    applied_ = false;
    const int rows = static_cast<int>(sheet.Rows.size());
    // The record list as designed, wider where its longest name needs it; the page widens with it.
    const int designedListWidth = listUnits(sheet.Mode) * 15;
    const int neededListWidth = designedListWidth > 0 ? platform::pixelsToTwips(recordListWidth(sheet.Mode)) : 0;
    // Worked example: the member list is designed at 1050 twips; if its longest name needs 1300,
    // the list takes 1300 and the page grows 250 twips wider.
    const int listWidth = std::max(designedListWidth, neededListWidth);
    // Size (twips): the rows and the extra height; the joint page is never lower than its picture needs.
    int innerHeight = 15 * sheet.ExtraHeight + kRowPitch * rows;
    // Example: 10 rows with ExtraHeight 20 give 300 + 3600 = 3900 twips, below the joint floor of
    // 300 + 3960 = 4260, so the page is 4260 high.
    if (sheet.Mode == kJointSheetMode) innerHeight = std::max(innerHeight, 15 * sheet.ExtraHeight + 3960);
    const int innerWidth = 15 * sheet.WidthUnits + 900 + (listWidth - designedListWidth);
    // The position comes from ChildOrigin, which recordChosen, PressCommandKey and onUnload save,
    // so the page reappears where it last stood.
    form_->setGeometry(twipsToPixels(static_cast<int>(s_.ChildOrigin[0])), twipsToPixels(static_cast<int>(s_.ChildOrigin[1])),
                       twipsToPixels(innerWidth), twipsToPixels(innerHeight));
    form_->setCaption(sheet.Title);

    const int captionWidth = sheet.CaptionWidth;  // pixels
    // Pixels: the boxes start 20 pixels right of the caption column, whatever width the sheet
    // gives that column.
    const int textLeft = labBack_->window().left() + captionWidth + 20;
    for (int i = 0; i < kRowControls; ++i) {
        platform::Label& lab = *lab_[static_cast<std::size_t>(i)];
        platform::TextBox& tex = *tex_[static_cast<std::size_t>(i)];
        if (i < rows) {
            const SheetRow& row = sheet.Rows[static_cast<std::size_t>(i)];
            lab.setCaption(row.Caption);
            lab.setWidth(captionWidth);
            // A caption wider than its column (the English ones with their units) takes a smaller font.
            lab.setFont(platform::FontToFit(captionFont_, platform::text::TrimRight(row.Caption), captionWidth - 2));
            tex.setText(row.Text);
            tex.setFieldBackColor(kRowBack);
            // Each row sets its own box width: a row Width of 8 gives 8 * 240 = 1920 twips.
            tex.setGeometry(textLeft, twipsToPixels(kTextTop + kRowPitch * i), twipsToPixels(static_cast<int>(row.Width * 240)),
                            twipsToPixels(kTextHeight));
            lab.show();
            tex.show();
        } else {
            lab.hide();
            tex.hide();
        }
    }
    labBack_->SetY_Bay(rows);
    labBack_->window().setWidth(captionWidth + 20);

    // The key panel between the last row's box and the record list.
    const platform::TextBox& last = *tex_[static_cast<std::size_t>(std::max(0, rows - 1))];
    int panelLeft = last.left() + last.width() + twipsToPixels(150);
    // The panel ends left of the record list and its margins; the 45 mirrors the list's own left
    // offset below.
    int panelRight = twipsToPixels(innerWidth - 225 - std::max(0, listWidth - 45));
    int panelTop = tex_[1]->top() + twipsToPixels(300);
    int panelBottom = twipsToPixels(innerHeight - 600);
    const bool selectionPage = sheet.Mode == kSelectedMembersSheetMode || sheet.Mode == kSelectedJointsSheetMode;
    // Selection pages have no list and start the panel 300 twips below the first box instead of
    // the second, reaching 225 twips nearer the bottom.
    if (selectionPage) {
        panelTop = tex_[0]->top() + twipsToPixels(300);
        panelBottom = twipsToPixels(innerHeight - 375);
    }
    // The panel keeps at least 900 twips of width even when the list leaves less room.
    panelRight = std::max(panelRight, panelLeft + twipsToPixels(900));
    keyPanel_->setGeometry(panelLeft, panelTop, panelRight - panelLeft, panelBottom - panelTop);

    // Command keys along the top; which ones a sheet has.
    const int keyLefts[6] = {0, 390, 780, 1170, 0, 1800};
    for (int k = 0; k < 6; ++k) {
        controls::Button& key = *key_[static_cast<std::size_t>(k)];
        key.window().move(panelLeft + twipsToPixels(keyLefts[k]), twipsToPixels(225));
    }
    // The save key sits flush with the panel's right end.
    key_[4]->window().move(panelRight - twipsToPixels(kKeySize), twipsToPixels(225));
    const bool recordPage = !selectionPage;
    const bool libraryPage = sheet.Mode == kProfileSheetMode || sheet.Mode == kGroupProfileSheetMode;
    key_[0]->window().setVisible(sheet.Mode == kMemberSheetMode);
    // Joints are removed by the purge when no member uses them: the joint page offers no deletion.
    key_[1]->window().setVisible(recordPage && sheet.Mode != kJointSheetMode);
    key_[2]->window().setVisible(recordPage);
    key_[3]->window().setVisible(recordPage);
    key_[4]->window().setVisible(libraryPage);
    // The member page's add-load key, where the program gives it the member-load editor.
    key_[5]->window().setVisible(sheet.Mode == kMemberSheetMode && onAddLoads != nullptr);
    // Apply appears only on selection pages, whose texts are stored once, on unload, with
    // applied_.
    command1_->window().setVisible(selectionPage);
    if (selectionPage) command1_->window().move(panelLeft + twipsToPixels(1425), twipsToPixels(150));

    placeSheetPictures();

    // The preview canvas.
    scr_->hide();
    if (libraryPage) {
        // The profile preview starts 1500 twips below the panel top and the group preview 3750,
        // leaving room for the keys and the choice list above.
        const int top = panelTop + twipsToPixels(sheet.Mode == kProfileSheetMode ? 1500 : 3750);
        scr_->setGeometry(panelLeft + twipsToPixels(150), top, std::max(10, panelRight - panelLeft - twipsToPixels(300)),
                          std::max(10, panelBottom - top - twipsToPixels(150)));
        scr_->show();
    } else if (sheet.Mode == kMemberSheetMode || sheet.Mode == kSelectedMembersSheetMode) {
        // The member preview stands 30 twips right of the sixth box, beside the hinge pictures
        // placeSheetPictures puts there.
        scr_->setGeometry(tex_[5]->left() + tex_[5]->width() + twipsToPixels(30), twipsToPixels(1650), twipsToPixels(1050),
                          twipsToPixels(1440));
        scr_->show();
    } else if (sheet.Mode == kJointSheetMode || sheet.Mode == kSelectedJointsSheetMode) {
        // The fixed joint picture at the bottom of the key panel.
        const int h = kJointSheetPictureHeight;
        scr_->setGeometry(panelLeft + twipsToPixels(150), panelBottom - twipsToPixels(150) - h,
                          std::max(10, panelRight - panelLeft - twipsToPixels(300)), h);
        scr_->show();
    }

    // The record list.
    if (recordPage) {
        // The list's left is innerWidth - (listWidth - 45) - 180, so a widened list keeps the same
        // right margin.
        listno_->setGeometry(twipsToPixels(innerWidth - (listWidth - 45) - 180), twipsToPixels(300), twipsToPixels(listWidth),
                             twipsToPixels(innerHeight - 750));
        listno_->show();
        // Set while the list is filled and its index set, so recordChosen does not treat these
        // selections as a user's choice.
        fillingList_ = true;
        // One more than the record count, for the new-record slot at the end.
        const int count = RecordCountOfKind(s_, kindOfMode(sheet.Mode)) + 1;
        if (previousMode != sheet.Mode || listno_->listCount() != count) fillRecordList(sheet.Mode);
        // Example: the list holds 41 lines and CurrentRecord is 42; a blank line is added so the
        // next step can select it.
        if (listno_->listCount() < s_.CurrentRecord) listno_->addItem(" ");
        if (listno_->listCount() >= s_.CurrentRecord && s_.CurrentRecord >= 1) listno_->setListIndex(s_.CurrentRecord - 1);
        fillingList_ = false;
    } else {
        listno_->hide();
    }
    // The mode is saved in the program state; layOut reads it nowhere else.
    s_.LastSheetMode = sheet.Mode;

    // Only the first layout shows the form; later ones reshape it in place.
    if (!loaded_) {
        loaded_ = true;
        form_->show();
    }
    DisableOwnerOf(*form_, services_.Owner);
    focusRow_ = 0;
    hoverKey_ = -1;
    // The key panel is emptied until a row gets focus and rowGotFocus fills it for that row's
    // subject.
    keys_.clear();
    keyBoxes_.clear();
    choiceSubject_ = 0;
    listView1_->hide();
    drawKeyPanel();
    layingOut_ = false;
    // The preview writes the weight it computes into the weight row; as shown, that is not an edit.
    drawPreview();
    shown_ = typedTexts();
}

// The widest name is measured again only when the mode or record count differs from the last call;
// otherwise the cached text is reused.
int DataEntryPage::recordListWidth(int mode)
{
    const int count = RecordCountOfKind(s_, kindOfMode(mode)) + 1;
    if (mode != widestMode_ || count != widestCount_) {
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(count));
        for (int record = 1; record <= count; ++record) names.push_back(listName(s_, mode, record));
        widestName_ = listno_->widestText(names);
        widestMode_ = mode;
        widestCount_ = count;
    }
    return listno_->widthToShow(widestName_);
}

void DataEntryPage::fillRecordList(int mode)
{
    listno_->clear();
    const int count = RecordCountOfKind(s_, kindOfMode(mode)) + 1;
    // Adds one line per record from 1 to count, the last being the new-record slot.
    for (int record = 1; record <= count; ++record) listno_->addItem(listName(s_, mode, std::min(record, count)));
}

// ---------------------------------------------------------------- storing

std::vector<std::string> DataEntryPage::typedTexts() const
{
    std::vector<std::string> texts;
    // Reads only as many boxes as the sheet has rows, in row order, so index i matches sheet row
    // i.
    for (std::size_t i = 0; i < sheet_.Rows.size(); ++i) texts.push_back(tex_[i]->text());
    return texts;
}

// Stores the typed texts into the current record, handing each Store routine both the texts now
// and shown_, the texts as last shown.
void DataEntryPage::store()
{
    const std::vector<std::string> texts = typedTexts();
    const int record = s_.CurrentRecord;
    switch (sheet_.Mode) {
    case kProfileSheetMode: StoreProfileSheet(s_, record, texts, shown_); break;
    case kGroupProfileSheetMode: StoreGroupProfileSheet(s_, record, texts, shown_); break;
    case kMemberSheetMode:
        // Loads typed in the member-load editor opened from this page count as a change of the member.
        StoreMemberSheet(s_, record, texts, shown_, s_.MemberLoadsEdited != 0);
        s_.MemberLoadsEdited = 0;
        break;
    case kJointSheetMode: StoreJointSheet(s_, record, loadCase_, texts, shown_); break;
    // Selection pages return here without touching shown_; onUnload stores them instead.
    default: return;
    }
    shown_ = texts;  // what is on the page now is stored
}

// ---------------------------------------------------------------- rows

void DataEntryPage::focusRow(int row)
{
    // Rows outside the sheet are ignored, which keeps the wrap-around callers inside the shown
    // boxes.
    if (row < 0 || row >= static_cast<int>(sheet_.Rows.size())) return;
    focusRow_ = row;
    // The caret goes to the start with nothing selected before focus moves, which raises
    // rowGotFocus.
    tex_[static_cast<std::size_t>(row)]->select(0, 0);
    tex_[static_cast<std::size_t>(row)]->setFocus();
}

void DataEntryPage::rowGotFocus(int row)
{
    // Focus on a hidden box beyond the sheet changes nothing.
    if (row >= static_cast<int>(sheet_.Rows.size())) return;
    focusRow_ = row;
    NoteDataPageActive(s_);
    tex_[static_cast<std::size_t>(row)]->setFieldBackColor(kFocusBack);
    const int subject = sheet_.Rows[static_cast<std::size_t>(row)].Subject;
    // The name keys offer the next free number of each letter, from the names as they are now.
    if (subject == kMemberNameKeys) NextMemberNumbers(s_);
    keys_ = PanelKeysOf(s_, subject, sheet_.Mode, previewWeight_);
    // The panel rectangle in form twips; KeyRect later subtracts the panel's corner from these
    // boxes.
    const PanelRect panel{platform::pixelsToTwips(keyPanel_->left()), platform::pixelsToTwips(keyPanel_->top()),
                          platform::pixelsToTwips(keyPanel_->left() + keyPanel_->width()),
                          platform::pixelsToTwips(keyPanel_->top() + keyPanel_->height())};
    keyBoxes_ = KeyBoxesOf(subject, static_cast<int>(keys_.size()), panel);
    choiceSubject_ = subject;
    // The joint page passes its record so the choices can reflect it; other pages pass 0. The
    // row's text and the load case are passed too.
    choices_ = ChoiceListOf(s_, subject, tex_[static_cast<std::size_t>(row)]->text(),
                            sheet_.Mode == kJointSheetMode ? s_.CurrentRecord : 0, loadCase_);
    drawKeyPanel();
}

void DataEntryPage::rowLostFocus(int row)
{
    // Ignored during layout, before the first layout and for hidden rows, so losing focus through
    // code stores nothing.
    if (layingOut_ || !loaded_ || row >= static_cast<int>(sheet_.Rows.size())) return;
    tex_[static_cast<std::size_t>(row)]->setFieldBackColor(kRowBack);
    // Profile pages store on every row left, so the preview drawn next reflects the stored values;
    // member rows 1 and 7 only redraw the preview.
    if (sheet_.Mode == kProfileSheetMode || sheet_.Mode == kGroupProfileSheetMode) {
        store();
        drawPreview();
    } else if (sheet_.Mode == kMemberSheetMode && (row == 1 || row == 7)) {
        drawPreview();
    }
    // The support and hinge pictures beside the rows follow the code typed.
    const int subject = sheet_.Rows[static_cast<std::size_t>(row)].Subject;
    // Only the support row and the two end-release rows have pictures; the second end uses picture
    // 1, the others picture 0.
    if (subject == kSupportKeys || subject == kFirstEndReleaseKeys || subject == kSecondEndReleaseKeys)
        showSheetPicture(subject == kSecondEndReleaseKeys ? 1 : 0,
                         RowPictureIcon(subject, tex_[static_cast<std::size_t>(row)]->text(),
                                        sheet_.Mode == kSelectedMembersSheetMode));
}

// The pictures beside the rows as a layout places them (twips): on the member page the hinge pictures of the
// member's ends right of the joint rows' boxes, on the selected-members page the member ends alone, on the
// joint pages the support picture right of the support row.
void DataEntryPage::placeSheetPictures()
{
    // Both pictures are reset on each layout before the mode places its own.
    for (int which = 0; which < 2; ++which) showSheetPicture(which, "");
    const auto place = [this](int which, int leftPixels, int topTwips) {
        sheetPictures_[static_cast<std::size_t>(which)]->move(leftPixels, twipsToPixels(topTwips));
    };
    switch (sheet_.Mode) {
    case kMemberSheetMode: {
        // The index is clamped into the table, so a new-record index past the end reads the last
        // entry.
        const MemberRecord& m = s_.MemberTable[std::clamp(s_.CurrentRecord, 0, static_cast<int>(s_.MemberTable.size()) - 1)];
        // a is 30 twips right of the sixth box; the end pictures stand 90 and 450 twips beyond it.
        const int a = tex_[5]->left() + tex_[5]->width() + twipsToPixels(30);
        place(0, a + twipsToPixels(90), 1110);
        place(1, a + twipsToPixels(450), 1110);
        showSheetPicture(0, ReleasePictureIcon(false, m.HingeI));
        showSheetPicture(1, ReleasePictureIcon(true, m.HingeJ));
        break;
    }
    case kSelectedMembersSheetMode:
        place(0, twipsToPixels(3330), 1110);
        place(1, twipsToPixels(3780), 1110);
        showSheetPicture(0, "MESL-");
        showSheetPicture(1, "MESR-");
        break;
    case kJointSheetMode:
    case kSelectedJointsSheetMode:
        // Joint pages place the support picture right of the support row; only the single-joint
        // page draws one here.
        place(0, twipsToPixels(3900), 1350);
        if (sheet_.Mode == kJointSheetMode)
            showSheetPicture(0, SupportPictureIcon(s_.JointTable[std::clamp(s_.CurrentRecord, 0, static_cast<int>(s_.JointTable.size()) - 1)].Support));
        break;
    default: break;
    }
}

void DataEntryPage::showSheetPicture(int which, const std::string& icon)
{
    platform::Window& window = *sheetPictures_[static_cast<std::size_t>(which)];
    const platform::Surface picture = KeyPicture(icon);
    // The icon name is kept only when KeyPicture returned a picture; otherwise an empty name is
    // kept and the window hides.
    sheetIcons_[static_cast<std::size_t>(which)] = picture.width() > 0 ? icon : "";
    if (picture.width() == 0) {
        window.hide();
        return;
    }
    // The window is sized to the picture and painted on the form's back colour, with the mask
    // colour left transparent.
    window.setGeometry(window.left(), window.top(), picture.width(), picture.height());
    platform::Surface& surface = window.surface();
    surface.setBackColor(form_->backColor());
    surface.clear();
    surface.drawPictureTransparent(picture, 0, 0, kKeyPictureMask);
    window.show();
    window.refresh();
}

void DataEntryPage::rowChanged(int row)
{
    // Type-ahead works only for a user edit in the focused row while the section list shows.
    if (layingOut_ || !loaded_ || row != focusRow_ || !tex_[static_cast<std::size_t>(row)]->hasFocus()) return;
    if (choiceSubject_ != kSectionList && choiceSubject_ != kSectionFilterList) return;
    if (!listView1_->visible() || choices_.Items.empty()) return;
    // A negative index means no item matches what is typed, and the selection is left as it was.
    const int item = TypeAheadItem(choices_.Items, tex_[static_cast<std::size_t>(row)]->text());
    if (item < 0) return;
    layingOut_ = true;  // selecting is not choosing
    listView1_->setSelectedRow(item);
    layingOut_ = false;
}

void DataEntryPage::rowKeyDown(int row, platform::KeyEvent& e)
{
    const int rows = static_cast<int>(sheet_.Rows.size());
    // Return and Down go to the next row and wrap from the last to the first; Up stops at the
    // first row.
    if (e.keyCode == kKeyEnter || e.keyCode == kKeyDown) focusRow(row + 1 < rows ? row + 1 : 0);
    else if (e.keyCode == kKeyUp) focusRow(std::max(0, row - 1));
}

// ---------------------------------------------------------------- lists and keys

void DataEntryPage::recordChosen()
{
    // Ignored while the list is filled or the page is laid out, and for the selection pages, which
    // have no record kind.
    if (fillingList_ || layingOut_ || !loaded_) return;
    const int kind = kindOfMode(sheet_.Mode);
    if (kind == 0) return;
    s_.ChildOrigin = {static_cast<double>(platform::pixelsToTwips(form_->left())),
                      static_cast<double>(platform::pixelsToTwips(form_->top()))};
    const int before = s_.CurrentRecord;
    // Stored before CurrentRecord changes, so the typed texts go to the record they were typed
    // for.
    store();
    const int chosen = listno_->listIndex() + 1;
    const int last = RecordCountOfKind(s_, kind) + 1;
    // Clamped to 1..last: with no line selected the index is -1, chosen is 0 and record 1 is
    // shown.
    s_.CurrentRecord = std::clamp(chosen, 1, last);
    // The page is laid out again only for a different record; focus returns to the first row
    // either way.
    if (s_.CurrentRecord != before) showRecordOfKind(kind);
    focusRow(0);
}

void DataEntryPage::choiceChosen()
{
    const int item = listView1_->selectedRow();
    // A negative row means nothing is selected; selections made by code under layingOut_ are not
    // choices.
    if (item < 0 || layingOut_) return;
    const std::string text = listView1_->text(item, 0);
    platform::TextBox& row = *tex_[static_cast<std::size_t>(focusRow_)];
    const int rows = static_cast<int>(sheet_.Rows.size());
    if (choiceSubject_ == kLoadCaseList) {
        // List items count from 0, load cases from 1: the third item is case 3.
        const int to = item + 1;
        if (sheet_.Mode == kJointSheetMode) {
            std::vector<std::string> texts = typedTexts();
            // SwitchJointLoadCase may refuse, and then neither the boxes nor loadCase_ change;
            // otherwise boxes 4 to 9 take the texts it returns.
            if (!SwitchJointLoadCase(s_, s_.CurrentRecord, loadCase_, to, texts, shown_)) return;
            for (int c = 4; c <= 9; ++c) tex_[static_cast<std::size_t>(c)]->setText(texts[static_cast<std::size_t>(c)]);
        }
        loadCase_ = to;
        row.setFocus();
        return;
    }
    if (choiceSubject_ == kMaterialList) {
        // The material keeps the text before "  -  E=", or the whole text if that marker is
        // absent.
        row.setText(text.substr(0, text.find("  -  E=")));
    } else {
        // A section choice also fills the other boxes SectionValueTexts returns, by row index,
        // before the chosen row takes the name.
        for (const auto& [r, value] : SectionValueTexts(s_, text, sheet_.Mode))
            tex_[static_cast<std::size_t>(r)]->setText(value);
        row.setText(text);
        if (sheet_.Mode == kMemberSheetMode || sheet_.Mode == kSelectedMembersSheetMode) drawPreview();
    }
    row.setFieldBackColor(kRowBack);
    // Focus moves on one row but stays on the last row instead of wrapping.
    focusRow(std::min(focusRow_ + 1, rows - 1));
}

platform::Rect DataEntryPage::KeyRect(int k) const
{
    if (k >= 0 && k < static_cast<int>(keyBoxes_.size())) {
        // A key in its own place: the form's twips, counted from the panel's corner.
        const KeyBox& b = keyBoxes_[static_cast<std::size_t>(k)];
        const int left = platform::pixelsToTwips(keyPanel_->left()), top = platform::pixelsToTwips(keyPanel_->top());
        return {twipsToPixels(b.X1 - left), twipsToPixels(b.Y1 - top), twipsToPixels(b.X2 - left), twipsToPixels(b.Y2 - top)};
    }
    // Otherwise two columns of keys, 24 pixels high, from the panel's top.
    const int width = std::max(20, (keyPanel_->width() - 12) / 2);
    const int column = k % 2, line = k / 2;
    return platform::Rect::fromSize(4 + column * (width + 4), 4 + line * 28, width, 24);
}

void DataEntryPage::drawKeyPanel()
{
    platform::Surface& surface = keyPanel_->surface();
    surface.setBackColor(kPanelGrey);
    surface.clear();
    surface.frameRect(platform::Rect::fromSize(0, 0, keyPanel_->width(), keyPanel_->height()), kDarkGrey);
    platform::Font font;
    font.name = "Tahoma";
    font.size = 7;
    font.bold = true;
    surface.setFont(font);
    for (int k = 0; k < static_cast<int>(keys_.size()); ++k) drawKey(surface, k);
    // The choice list under the keys.
    if (!choices_.Items.empty() || choiceSubject_ == kSectionList || choiceSubject_ == kMaterialList ||
        choiceSubject_ == kLoadCaseList) {
        // The list starts 6 pixels below the last key, or 4 pixels from the top when there are no
        // keys.
        const int top = keys_.empty() ? 4 : KeyRect(static_cast<int>(keys_.size()) - 1).bottom + 6;
        // Filling and selecting in the list under layingOut_ keeps choiceChosen from treating it
        // as the user's choice.
        layingOut_ = true;
        listView1_->clear();
        listView1_->addColumn(choices_.Heading, std::max(40, keyPanel_->width() - 30));
        for (const std::string& item : choices_.Items) listView1_->addRow({item});
        if (choices_.Selected >= 0) listView1_->setSelectedRow(choices_.Selected);
        listView1_->setGeometry(4, top, std::max(20, keyPanel_->width() - 8), std::max(20, keyPanel_->height() - top - 4));
        listView1_->show();
        layingOut_ = false;
    } else {
        listView1_->hide();
    }
    keyPanel_->refresh();
}

// A key as the panel draws it: a bevel two pixels inside its edges, a face shading from white at the top
// (at the bottom while pressed) to five eighths of white, its picture near the right edge and its caption
// near the bottom, a "^" starting a second line; a frame one pixel inside it while the pointer is over it.
void DataEntryPage::drawKey(platform::Surface& surface, int k)
{
    const platform::Rect r = KeyRect(k);
    const PanelKey& key = keys_[static_cast<std::size_t>(k)];
    const bool pressed = k == pressedKey_;
    const int x1 = r.left, y1 = r.top, x2 = r.right - 1, y2 = r.bottom - 1;
    surface.fillRect({x1 + 3, y1 + 3, x2 - 2, y2 - 2}, kPanelGrey);
    surface.drawLine(x1 + 2, y1 + 2, x2 - 1, y1 + 2, pressed ? kDarkGrey : kWhite);
    surface.drawLine(x1 + 2, y1 + 2, x1 + 2, y2 - 1, pressed ? kDarkGrey : kWhite);
    surface.drawLine(x1 + 2, y2 - 2, x2 - 1, y2 - 2, pressed ? kWhite : kDarkGrey);
    surface.drawLine(x2 - 2, y1 + 2, x2 - 2, y2 - 1, pressed ? kWhite : kDarkGrey);
    // The shading steps by the same whole amount on every line: (255 − 255 / 1.6) spread over the key's
    // height less three pixels, so that the face ends near 255 / 1.6.
    const int lines = y2 - 3 - (y1 + 3);
    // Example: a 24-pixel key gives step lround(95.625 / 21) = 5 and lines = 17, so 18 lines shade
    // from 255 down to 170.
    const int step = r.height() > 3 ? static_cast<int>(std::lround((255.0 - 255.0 / 1.6) / (r.height() - 3))) : 0;
    for (int i = 0; i <= lines; ++i) {
        const int level = std::max(0, 255 - step * i);
        const int y = pressed ? y2 - 3 - i : y1 + 3 + i;
        surface.drawLine(x1 + 3, y, x2 - 2, y, platform::rgb(level, level, level));
    }
    if (!key.Icon.empty()) {
        const platform::Surface picture = KeyPicture(key.Icon);
        if (picture.width() > 0) {
            const int shift = pressed ? 1 : 0;
            // The picture stands 24 pixels from the right edge for small pictures, 35 for others,
            // and moves one pixel right and down while pressed.
            const int left = r.right - (IsSmallKeyPicture(key.Icon) ? 24 : 35);
            surface.drawPictureTransparent(picture, left + shift, y1 + 4 + shift, kKeyPictureMask);
        }
    }
    if (!key.Caption.empty()) {
        const auto split = key.Caption.find('^');
        if (split == std::string::npos) {
            // One-line captions sit 14 pixels above the key's bottom; a split caption puts its
            // first part 24 pixels above.
            surface.drawText(x1 + 5, r.bottom - 14, key.Caption, kCaptionInk);
        } else {
            surface.drawText(x1 + 5, r.bottom - 24, key.Caption.substr(0, split), kCaptionInk);
            surface.drawText(x1 + 5, r.bottom - 14, key.Caption.substr(split + 1), kCaptionInk);
        }
    }
    if (k == hoverKey_) surface.frameRect({x1 + 1, y1 + 1, x2, y2}, kBlack);
}

void DataEntryPage::keyPanelMouseMove(platform::MouseEvent& e)
{
    int found = -1;
    for (int k = 0; k < static_cast<int>(keys_.size()); ++k) {
        const platform::Rect r = KeyRect(k);
        // Strict comparisons: a point on a key's edge belongs to no key.
        if (e.x > r.left && e.x < r.right && e.y > r.top && e.y < r.bottom) {
            found = k;
            break;
        }
    }
    // The panel is redrawn only when the key under the pointer changes.
    if (found == hoverKey_) return;
    hoverKey_ = found;
    drawKeyPanel();
}

void DataEntryPage::keyPanelMouseDown(platform::MouseEvent& e)
{
    if (e.button != platform::MouseButton::Left) return;
    // The hover key is recomputed from the press point, so a press without a prior move still
    // finds its key.
    keyPanelMouseMove(e);
    const int k = hoverKey_;
    if (k < 0 || k >= static_cast<int>(keys_.size())) return;
    // The pressed look for a fifth of a second, then the raised look again.
    pressedKey_ = k;
    drawKeyPanel();
    // Pending events run so the pressed look paints before the hold, and again after it for the
    // raised look.
    platform::doEvents();
    controls::HoldKeyPress();
    pressedKey_ = -1;
    drawKeyPanel();
    platform::doEvents();
    // Events run during the hold may have closed the page or changed the keys, so both are checked
    // again.
    if (!loaded_ || k >= static_cast<int>(keys_.size())) return;
    // A copy, since keys_ can change while the key is handled.
    const PanelKey key = keys_[static_cast<std::size_t>(k)];
    const int subject = choiceSubject_;
    // On a section list outside the profile page, a key filters the list to a profile type instead
    // of typing a value.
    if (subject == kSectionList && sheet_.Mode != kProfileSheetMode) {
        // A profile-type key narrows the section list to that type.
        s_.ProfileTypeFilter = static_cast<int>(ParseNumber(key.Value));
        s_.ProfileListFlag = 0;
        choices_.Items.clear();
        const int type = s_.ProfileTypeFilter;
        for (int p = 1; p <= s_.ProfileCount; ++p)
            if (s_.ProfileTable[p].Type == type) choices_.Items.push_back(s_.ProfileTable[p].Name.trimmed());
        // Type 5 also lists every group profile after the profiles of that type.
        if (type == 5)
            for (int g = 1; g <= s_.GroupProfileCount; ++g) choices_.Items.push_back(s_.GroupProfileTable[g].Name.trimmed());
        choices_.Selected = -1;
        drawKeyPanel();
        return;
    }
    platform::TextBox& row = *tex_[static_cast<std::size_t>(focusRow_)];
    // Any other key types its value into the focused row and moves to the next row, wrapping to
    // the first.
    row.setText(key.Value);
    row.setFieldBackColor(kRowBack);
    const int rows = static_cast<int>(sheet_.Rows.size());
    focusRow(focusRow_ + 1 < rows ? focusRow_ + 1 : 0);
}

void DataEntryPage::closeOnRightButton(platform::MouseEvent& e)
{
    if (e.button == kRightButton) Close();
}

// ---------------------------------------------------------------- command keys

void DataEntryPage::PressCommandKey(int key)
{
    // Every key first saves the page position and stores the typed texts; MemberDrawMode is
    // cleared unless key 0 sets it again.
    if (!loaded_) return;
    s_.ChildOrigin = {static_cast<double>(platform::pixelsToTwips(form_->left())),
                      static_cast<double>(platform::pixelsToTwips(form_->top()))};
    const int before = s_.CurrentRecord;
    s_.MemberDrawMode = 0;
    store();
    const int kind = kindOfMode(sheet_.Mode);
    switch (key) {
    case 0:
        if (sheet_.Mode == kMemberSheetMode) {
            s_.PendingCommand = 0;
            s_.MemberDrawMode = 1;
            s_.PickStep = 0;
            // The views take the two end clicks; the prompt line says which comes first.
            s_.Host().ShowPrompt(PickLanguageText(s_, "ELEMAN SOL NOKTASINI SECIN", "SELECT MEMBER LEFT NODE   "));
        }
        // Key 0 closes the page on every sheet; only the member page first arms the views to take
        // two end clicks.
        Close();
        return;
    // Deletion returns at once; the dialog's callback lays the page out again if a record went.
    case 1: openDeletion(); return;
    // PagedRecord gives the record one step back or forward; the page is laid out again only if it
    // changed.
    case 2: s_.CurrentRecord = PagedRecord(s_, kind, s_.CurrentRecord, -1); break;
    case 3: s_.CurrentRecord = PagedRecord(s_, kind, s_.CurrentRecord, +1); break;
    case 4:
        try {
            if (sheet_.Mode == kProfileSheetMode) SaveProfileLibrary(s_);
            if (sheet_.Mode == kGroupProfileSheetMode) SaveProfileGroups(s_);
        } catch (const platform::textfile::TextFileError& error) {
            // A file error is shown in the chosen language instead of ending the command.
            s_.Host().ShowMessage(error.message(s_.LanguageFlag != 0));
        }
        break;
    case 5:
        if (sheet_.Mode == kMemberSheetMode && onAddLoads)
            onAddLoads(platform::pixelsToTwips(form_->left()), platform::pixelsToTwips(form_->top()) + 1000);
        break;
    default: break;
    }
    if (s_.CurrentRecord != before) showRecordOfKind(kind);
    keys_.clear();
    // Paging puts focus on the first row; keys_ is cleared for every key.
    if (key == 2 || key == 3) focusRow(0);
}

void DataEntryPage::openDeletion()
{
    // The page stays disabled while the deletion dialog is open; the callback enables it again.
    form_->setEnabled(false);
    const int kind = kindOfMode(sheet_.Mode);
    deletion_ = std::make_unique<RecordDeletionDialog>(s_, services_, kind, s_.CurrentRecord, [this, kind](bool deleted) {
        form_->setEnabled(true);
        if (deleted) {
            // shown_ takes the texts on the page, so the deleted record's texts are not stored
            // again later.
            shown_ = typedTexts();  // the record shown is gone: nothing of it is stored again
            showRecordOfKind(kind);
        }
    });
    // The deletion dialog opens 300 twips right of and 1300 below the page's corner.
    deletion_->Show(platform::pixelsToTwips(form_->left()) + 300, platform::pixelsToTwips(form_->top()) + 1300);
}

// ---------------------------------------------------------------- closing

void DataEntryPage::Close()
{
    // Closing an unloaded page does nothing; otherwise onUnload runs from the unload.
    if (!loaded_) return;
    form_->unload();
}

void DataEntryPage::onUnload()
{
    // loaded_ is cleared below, so a second unload stores nothing twice.
    if (!loaded_) return;
    s_.ChildOrigin = {static_cast<double>(platform::pixelsToTwips(form_->left())),
                      static_cast<double>(platform::pixelsToTwips(form_->top()))};
    const std::vector<std::string> texts = typedTexts();
    switch (sheet_.Mode) {
    // Selection pages are stored once here, told by applied_ whether Apply was pressed.
    case kSelectedMembersSheetMode: StoreSelectedMembersSheet(s_, texts, applied_); break;
    case kSelectedJointsSheetMode: StoreSelectedJointsSheet(s_, loadCase_, texts, applied_); break;
    default: store(); break;
    }
    const int mode = sheet_.Mode;
    loaded_ = false;
    // The sheet is emptied, so DataPageKind reports kMemberPage once the page is closed.
    sheet_ = PropertySheet{};
    // The main window's select button state goes with the closed mode into the hand-over.
    const DataPageHandOver handOver = NoteDataPageClosed(s_, mode, s_.Host().CommandButtonPressed(kSelectCommandButton));
    SetOwnerEnabled(services_, true);
    // The toolbar button of the page's kind is released; a kind of 0 or below leaves every button
    // as it is.
    if (s_.DataPageKind > 0) s_.Host().SetCommandButtonPressed(s_.DataPageKind, false);
    // The hand-over goes out before onClosed, so the listener has it before it learns the page
    // closed.
    if (onHandOver) onHandOver(handOver);
    if (onClosed) onClosed();
}

// ---------------------------------------------------------------- previews

int DataEntryPage::DataPageKind() const { return kindOfMode(sheet_.Mode) != 0 ? kindOfMode(sheet_.Mode) : kMemberPage; }

std::string DataEntryPage::ValueBoxText(int index) const
{
    // An index outside the row controls reads as an empty text instead of failing.
    if (index < 0 || index >= kRowControls) return "";
    return tex_[static_cast<std::size_t>(index)]->text();
}

void DataEntryPage::SetValueBoxText(int index, const std::string& text)
{
    // An index outside the row controls is ignored.
    if (index < 0 || index >= kRowControls) return;
    tex_[static_cast<std::size_t>(index)]->setText(text);
}

void DataEntryPage::drawPreview()
{
    // A hidden canvas draws nothing and leaves previewWeight_ as it was.
    if (!scr_->visible()) return;
    platform::Surface& surface = scr_->surface();
    surface.setBackColor(kPanelGrey);
    surface.clear();
    if (sheet_.Mode == kProfileSheetMode) {
        // The profile preview's weight is kept in previewWeight_, which rowGotFocus passes to the
        // key panel.
        previewWeight_ = DrawProfilePreview(s_, surface, *this, platform::text::TrimRight(platform::text::TrimLeft(tex_[0]->text())));
    } else if (sheet_.Mode == kGroupProfileSheetMode) {
        // The group preview's weight is kept the same way.
        previewWeight_ = DrawGroupProfilePreview(s_, surface, *this, 0);
    } else if (sheet_.Mode == kMemberSheetMode || sheet_.Mode == kSelectedMembersSheetMode) {
        const std::string name = platform::text::TrimRight(platform::text::TrimLeft(tex_[1]->text()));
        // Member previews need a section name in the second box; their weight is not kept.
        if (!name.empty()) DrawProfilePreview(s_, surface, *this, name);
    } else if (sheet_.Mode == kJointSheetMode || sheet_.Mode == kSelectedJointsSheetMode) {
        // Joint pages draw the fixed joint picture sized by kJointSheetPictureHeight.
        DrawJointSheetPicture(surface);
    }
    scr_->refresh();
}

}  // namespace kiv3d
