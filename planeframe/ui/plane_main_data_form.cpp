/*
 * Builds the main data form and carries its texts between the boxes and the model. The constructor
 * lays out three main fields over a dark blue band, a row of load-case name boxes under a locked
 * heading, and ten locked combination captions each followed by four factor boxes. Show fills the
 * boxes from the model, records their texts in shown_, sets loaded_ and disables the owner. Ok
 * hands shown_ and the current texts to StoreMainData. Any unload reaches close, which re-enables
 * the owner and calls closed_. Ok, Cancel and close do nothing until Show has run.
 */
#include "planeframe/ui/plane_main_data_form.h"

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/qt/geometry.h"
#include "platform/text/too_long_text.h"

namespace kiv1 {
namespace {

constexpr platform::Colour DarkBlue = 0xC00000;   // RGB(0, 0, 192)
constexpr platform::Colour FieldBack = 0xFFF0EA;  // RGB(234, 240, 255)
constexpr platform::Colour CaptionBack = 0xFFF4F4;  // RGB(244, 244, 255)
constexpr platform::Colour White = 0xFFFFFF;

// Pixel layout: main row i is at UpperTop + 23·i; the heading row is at GridTop and combination r
// at GridTop + 21·(r+1), so combination 10 is at 105 + 210 = 315. Factor column c starts at 135 +
// 86·c and is 84 wide, which leaves 2 px between boxes.
constexpr int UpperTop = 30, LineHeight = 23, FieldLeft = 215, FieldWidth = 260;
constexpr int GridTop = 105, GridPitch = 21, CaptionColumn = 120, FactorLeft = 135, FactorPitch = 86, FactorWidth = 84;

// A new font value on every call, shared by the main fields and the factor boxes.
platform::Font courier()
{
    platform::Font font;
    font.name = "Courier New";
    font.size = 11.25;
    font.bold = true;
    return font;
}

}  // namespace

PlaneMainDataForm::PlaneMainDataForm(PlaneProgramState& s, platform::Form* owner, std::function<void()> closed)
    : s_(s), owner_(owner), closed_(std::move(closed)),
      frame_(controls::MakeDialogFrame(WidthTwips, HeightTwips, PickLanguageText(s, "GENEL BILGILER", "MAIN DATA"), "MAIN DATA"))
{
    frame_.TitleBar->SetButtonOk(true);
    frame_.Form->setBackColor(0xE0E0E0);
    upperBlock_ = std::make_unique<platform::Window>(frame_.Form.get());
    upperBlock_->setBackColor(DarkBlue);
    // The band starts 3 px above the first row and is 3·23 + 4 = 73 high, so it covers rows at 30,
    // 53 and 76, the last of which ends at 97.
    upperBlock_->setGeometry(5, UpperTop - 3, frame_.Form->width() - 10, 3 * LineHeight + 4);

    platform::Font arial;
    arial.name = "Arial";
    arial.size = 8.25;
    arial.bold = true;
    // mainBoxNames name a box in too-long refusals. captions are the visible labels and also carry
    // the units.
    const std::pair<const char*, const char*> mainBoxNames[3] = {
        {"PROJE ADI", "PROJECT NAME"}, {"ELASTISITE MODULU", "MODULUS OF ELASTICITY"}, {"YATAK KATSAYISI", "MODULUS OF SUBGRADE"}};
    const std::pair<const char*, const char*> captions[3] = {{"PROJE ADI", "PROJECT NAME"},
                                                             {"ELASTISITE MODULU      t/m\xC2\xB2", "MODULUS OF ELASTICITY  t/m\xC2\xB2"},
                                                             {"YATAK KATSAYISI           t/m\xC2\xB3", "MODULUS OF SUBGRADE       t/m\xC2\xB3"}};
    for (int i = 0; i < 3; ++i) {
        auto& caption = captions_[static_cast<std::size_t>(i)];
        caption = std::make_unique<platform::Label>(frame_.Form.get());
        // The caption sits 3 px lower than its field to line up the text. Its width of FieldLeft −
        // 15 = 200 ends it 5 px before the field at 215.
        caption->setGeometry(10, UpperTop + LineHeight * i + 3, FieldLeft - 15, 17);
        caption->setTransparent(true);
        caption->setForeColor(White);
        caption->setFont(arial);
        caption->setCaption(PickLanguageText(s_, captions[i].first, captions[i].second));
        // The white, transparent caption is raised so that it draws over the dark blue band made
        // before it.
        caption->bringToFront();
        auto& field = texa_[static_cast<std::size_t>(i)];
        field = std::make_unique<platform::TextBox>(frame_.Form.get());
        field->setGeometry(FieldLeft, UpperTop + LineHeight * i, FieldWidth, 21);
        field->setFont(courier());
        field->setForeColor(DarkBlue);
        field->setFieldBackColor(FieldBack);
        // Text beyond 20 characters is not cut here; it goes to the onTooLong handler set by
        // refuseTooLong.
        field->setMaxLength(MainDataTextLength);
        refuseTooLong(*field, PickLanguageText(s_, mainBoxNames[i].first, mainBoxNames[i].second));
        platform::TextBox* f = field.get();
        // While a field has focus it turns white, then returns to FieldBack; the captured raw
        // pointer lives as long as field.
        field->onGotFocus = [f] { f->setFieldBackColor(White); };
        field->onLostFocus = [f] { f->setFieldBackColor(FieldBack); };
    }

    platform::Font tahoma;
    tahoma.name = "Tahoma";
    tahoma.size = 6.75;
    tahoma.bold = true;
    // Index 0 is the locked heading at x = 10, CaptionColumn wide. Name box c = 1..4 starts at
    // FactorLeft + 86·(c−1), directly above factor column c.
    for (int c = 0; c <= LoadCases; ++c) {
        auto& field = texn_[static_cast<std::size_t>(c)];
        field = std::make_unique<platform::TextBox>(frame_.Form.get());
        const int left = c == 0 ? 10 : FactorLeft + FactorPitch * (c - 1);
        field->setGeometry(left, GridTop, c == 0 ? CaptionColumn : FactorWidth, GridPitch - 2);
        field->setFont(tahoma);
        field->setForeColor(White);
        field->setFieldBackColor(DarkBlue);
        field->setMaxLength(MainDataTextLength);
        platform::TextBox* f = field.get();
        if (c == 0) {
            field->setText(PickLanguageText(s_, "YUKLEME", "LOAD CASE"));
            field->setLocked(true);
        } else {
            refuseTooLong(*field, PickLanguageText(s_, std::to_string(c) + ". yukleme adi", "name of load case " + std::to_string(c)));
            // Name boxes show inverted colours: white on dark blue at rest, dark blue on white
            // while edited.
            field->onGotFocus = [f] {
                f->setFieldBackColor(White);
                f->setForeColor(DarkBlue);
            };
            field->onLostFocus = [f] {
                f->setFieldBackColor(DarkBlue);
                f->setForeColor(White);
            };
        }
    }
    for (int r = 0; r < Combinations; ++r) {
        const int top = GridTop + GridPitch * (r + 1);
        auto& caption = tex1_[static_cast<std::size_t>(r)];
        caption = std::make_unique<platform::TextBox>(frame_.Form.get());
        caption->setGeometry(10, top, CaptionColumn, GridPitch - 2);
        caption->setFont(tahoma);
        caption->setForeColor(DarkBlue);
        caption->setFieldBackColor(CaptionBack);
        caption->setLocked(true);
        // Numbers 1 to 9 get "N. " and 10 gets "10.", so every caption has a three-character
        // prefix.
        const std::string number = r < 9 ? std::to_string(r + 1) + ". " : "10.";
        caption->setText(number + PickLanguageText(s_, "kombinasyon", "combination"));
        for (int c = 0; c < LoadCases; ++c) {
            auto& field = factors_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            field = std::make_unique<platform::TextBox>(frame_.Form.get());
            field->setGeometry(FactorLeft + FactorPitch * c, top, FactorWidth, GridPitch - 2);
            field->setFont(courier());
            field->setForeColor(DarkBlue);
            field->setFieldBackColor(FieldBack);
            field->setMaxLength(MainDataTextLength);
            // The loops count from 0, but FactorPlace names combinations and cases from 1.
            refuseTooLong(*field, FactorPlace(s_, r + 1, c + 1));
            platform::TextBox* f = field.get();
            field->onGotFocus = [f] { f->setFieldBackColor(White); };
            field->onLostFocus = [f] { f->setFieldBackColor(FieldBack); };
        }
    }
    // Every unload path (the close button, Cancel, a successful Ok) goes through close.
    frame_.TitleBar->OkClick = [this] { Ok(); };
    frame_.Form->onUnload = [this] { close(); };
    if (owner_) frame_.Form->setOwner(owner_);
}

PlaneMainDataForm::~PlaneMainDataForm()
{
    // Both callbacks capture this; clearing them stops them from reaching this form while frame_
    // is torn down after the destructor body.
    frame_.TitleBar->OkClick = nullptr;
    frame_.Form->onUnload = nullptr;
}

void PlaneMainDataForm::refuseTooLong(platform::TextBox& box, const std::string& where)
{
    // The box keeps its text: what the user typed or pasted is refused whole, never cut to its first 20
    // characters (300 nines would read as 1E+20), and the message says so.
    box.onTooLong = [this, where](const std::string& refused) {
        // The message is built from the language flag, the box name, the refused text and the
        // 20-character limit. It is collected in messages_ and is shown only when a main window is
        // attached.
        const std::string message = platform::text::TooLongTextRefusal(s_.LanguageFlag != 0, where, refused, MainDataTextLength);
        messages_.push_back(message);
        if (s_.MainWindow) s_.MainWindow->showMessage(message);
    };
}

void PlaneMainDataForm::Show()
{
    controls::PlaceDialogFrame(frame_, 900, 1300);
    // fill runs before loaded_ is set and the form shows, so shown_ is ready when the first Ok can
    // arrive. Disabling the owner afterwards keeps the main window blocked while the form is open.
    fill();
    loaded_ = true;
    frame_.Form->show();
    controls::DisableOwnerOf(*frame_.Form, owner_);
}

void PlaneMainDataForm::fill()
{
    const PlaneMainDataTexts t = MainDataTextsOf(s_);
    texa_[0]->setText(t.ProjectTitle);
    texa_[1]->setText(t.ElasticModulus);
    texa_[2]->setText(t.SubgradeModulus);
    for (int c = 1; c <= LoadCases; ++c) texn_[static_cast<std::size_t>(c)]->setText(t.CaseNames[static_cast<std::size_t>(c)]);
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c) FactorField(k, c).setText(t.Factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
    // shown_ is read back from the boxes, not copied from t, so an untouched box compares exactly
    // equal on OK even if the box altered the text it was given.
    shown_ = boxTexts();
}

PlaneMainDataTexts PlaneMainDataForm::boxTexts()
{
    PlaneMainDataTexts t;
    t.ProjectTitle = texa_[0]->text();
    t.ElasticModulus = texa_[1]->text();
    t.SubgradeModulus = texa_[2]->text();
    for (int c = 1; c <= LoadCases; ++c) t.CaseNames[static_cast<std::size_t>(c)] = texn_[static_cast<std::size_t>(c)]->text();
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c) t.Factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = FactorField(k, c).text();
    return t;
}

void PlaneMainDataForm::Ok()
{
    // Before Show, or after close, OK does nothing.
    if (!loaded_) return;
    const std::vector<MainDataRefusal> refused = StoreMainData(s_, shown_, boxTexts());
    if (!refused.empty()) {
        // Nothing was stored: each refused box shows the model's value again, which then passes through as the
        // form opened with it, and the form stays open.
        const PlaneMainDataTexts stored = MainDataTextsOf(s_);
        // For example, if the E box holding "abc" is refused, the box shows the model's E again
        // and shown_.ElasticModulus takes that text. A second OK that changes only other boxes
        // then keeps E as stored.
        for (const MainDataRefusal& r : refused) {
            if (r.MainField == 1) {
                texa_[1]->setText(stored.ElasticModulus);
                shown_.ElasticModulus = texa_[1]->text();
            }
            if (r.MainField == 2) {
                texa_[2]->setText(stored.SubgradeModulus);
                shown_.SubgradeModulus = texa_[2]->text();
            }
            if (r.Combination > 0) {
                const auto k = static_cast<std::size_t>(r.Combination), c = static_cast<std::size_t>(r.Case);
                FactorField(r.Combination, r.Case).setText(stored.Factors[k][c]);
                shown_.Factors[k][c] = FactorField(r.Combination, r.Case).text();
            }
            messages_.push_back(r.Message);
            if (s_.MainWindow) s_.MainWindow->showMessage(r.Message);
        }
        return;
    }
    // Unloading fires onUnload, which reaches close: the owner is enabled again and closed_ runs.
    frame_.Form->unload();
}

void PlaneMainDataForm::Cancel()
{
    if (loaded_) frame_.Form->unload();
}

void PlaneMainDataForm::close()
{
    // With loaded_ cleared first, the owner is enabled and closed_ called only once per Show.
    if (!loaded_) return;
    loaded_ = false;
    if (owner_) owner_->setEnabled(true);
    if (closed_) closed_();
}

}  // namespace kiv1
