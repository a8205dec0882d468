#include "spaceframe/ui/general_data_form.h"

#include <optional>
#include <string>

#include "controls/grid_box_keys.h"
#include "platform/qt/control.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/geometry.h"
#include "platform/text/too_long_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

using Logic = GeneralDataFormLogic;

constexpr platform::Colour kValueText = platform::rgb(0, 0, 192), kValueBack = platform::rgb(234, 240, 255);
constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);
constexpr platform::Colour kTicked = platform::rgb(255, 224, 192), kUnticked = platform::ButtonFaceRef;

int px(int twips) { return platform::twipsToPixels(twips); }

constexpr int kColumnLefts[4] = {1425, 2850, 4275, 5700};

struct LabelText {
    const char* turkish;
    const char* english;
};
constexpr LabelText kLabel1[5] = {{"PROJE ADI", "PROJECT NAME"},
                                  {"MALZEME", "MATERIALS"},
                                  {"ELASTISITE MODULU      t/m\xC2\xB2", "MODULUS OF ELASTICITY  t/m\xC2\xB2"},
                                  {"POISSON ORANI", "POISSON RATIO"},
                                  {"UZAMA KATSAYISI", "MODULUS ELONGATION"}};

const platform::Font kMaterialLabelFont{"Verdana", 8.25, true};

void ValueBoxLook(platform::TextBox& box)
{
    box.setForeColor(kValueText);
    box.setFieldBackColor(kValueBack);
    box.onGotFocus = [&box] { box.setFieldBackColor(kWhite); };
    box.onLostFocus = [&box] { box.setFieldBackColor(kValueBack); };
    box.onKeyPress = [](std::int16_t& key) {
        if (key == 13) key = 0;  // Enter types nothing
    };
}

}  // namespace

GeneralDataForm::GeneralDataForm(ProgramState& s, MainWindowServices services)
    : s_(s), services_(std::move(services)), logic_(s),
      frame_(MakeDialogFrame(kWidthTwips, kHeightTwips, "GENEL BILGILER", "MAIN DATA     "))
{
    platform::Form& form = *frame_.Form;
    form.setName("GENELDATA");
    if (services_.Owner) form.setOwner(services_.Owner);
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { OnOk(); };
    // Return moves between the boxes; Escape closes the form.
    controls::UseDialogKeys(frame_, false);

    // Materials.
    materialFrame_ = std::make_unique<platform::Window>(&form);
    materialFrame_->setGeometry(px(30), px(450), px(7470), px(1935));
    for (int k = 0; k < 5; ++k) {
        auto& label = label1_[static_cast<std::size_t>(k)];
        label = std::make_unique<platform::Label>(materialFrame_.get());
        label->setName("Label1");
        label->setGeometry(px(90), px(180 + 330 * k) + 3, px(2900), px(300));
        label->setFont(kMaterialLabelFont);
        label->setForeColor(kValueText);
    }
    for (int k = 0; k < 4; ++k) {
        auto& box = texa_[static_cast<std::size_t>(k)];
        box = std::make_unique<platform::TextBox>(materialFrame_.get());
        box->setName("Texa");
        const int top = k == 0 ? 180 : 840 + 330 * (k - 1);
        box->setGeometry(px(3045), px(top), px(4350), px(315));
        ValueBoxLook(*box);
    }
    texa_[0]->setMaxLength(kBoxLength);
    RefuseTooLong(*texa_[0], [this] { return PickLanguageText(s_, "PROJE ADI", "PROJECT NAME"); });
    combo_ = std::make_unique<platform::ComboBox>(materialFrame_.get(), true);
    combo_->setName("Combo1");
    combo_->setGeometry(px(3045), px(510), px(4350), px(315));
    combo_->onChoose = [this] {
        if (filling_ || combo_->listIndex() < 0) return;
        logic_.ChooseMaterial(combo_->listIndex() + 1, MaterialTexts());
        ShowMaterial();
    };
    combo_->onChange = [this] {
        if (filling_) return;
        const std::string typed = combo_->text();
        // A refused name gives way to the name kept; the list line of the current material takes the name, the
        // caret staying where the user types.
        const std::string name = logic_.RenameMaterial(typed) ? typed : logic_.MaterialName(logic_.CurrentMaterial());
        filling_ = true;
        const int index = logic_.CurrentMaterial() - 1;
        if (combo_->listIndex() != index) combo_->setListIndex(index);
        combo_->setListText(index, name);
        filling_ = false;
    };

    // Combinations.
    combinationFrame_ = std::make_unique<platform::Window>(&form);
    combinationFrame_->setGeometry(px(30), px(2415), px(7455), px(3810));
    label2_ = std::make_unique<platform::Label>(combinationFrame_.get());
    label2_->setName("Label2");
    label2_->setGeometry(px(60), px(360), px(1350), px(255));
    label2_->setForeColor(platform::rgb(128, 0, 0));
    for (int j = 1; j <= Logic::kColumns; ++j) {
        auto& sno = sno_[static_cast<std::size_t>(j - 1)];
        sno = std::make_unique<controls::Button>(combinationFrame_.get());
        sno->setName("SNO");
        sno->setIndex(j - 1);
        platform::loadAsDesigned(*sno);
        sno->window().setGeometry(px(kColumnLefts[j - 1] + 15), px(60), px(1395), px(270));
        sno->setCheckBoxBehaviour(true);
        sno->setColorScheme(2);  // the face takes the back colour: light orange when ticked
        sno->setStyle(4);
        hoverColour_ = sno->backOver();
        sno->onClick = [this, j] {
            controls::Button& button = Sno(j - 1);
            logic_.SetCaseTicked(j, button.value());
            ShowTick(button, button.value());
        };
        auto& name = texn_[static_cast<std::size_t>(j - 1)];
        name = std::make_unique<platform::TextBox>(combinationFrame_.get());
        name->setName("Texn");
        name->setGeometry(px(kColumnLefts[j - 1]), px(345), px(1425), px(285));
        name->setAlignment(2);
        name->setMaxLength(kBoxLength);
        RefuseTooLong(*name, [this, j] {
            const std::string c = std::to_string(logic_.CaseOfColumn(j));
            return PickLanguageText(s_, c + ". yukleme adi", "name of load case " + c);
        });
        name->setForeColor(kWhite);
        name->setFieldBackColor(kValueText);
        platform::TextBox* box = name.get();
        name->onGotFocus = [box] {
            box->setFieldBackColor(kWhite);
            box->setForeColor(kValueText);
        };
        name->onLostFocus = [box] {
            box->setFieldBackColor(kValueText);
            box->setForeColor(kWhite);
        };
        name->onChange = [this, j] {
            if (!filling_) logic_.SetCaseNameText(j, Texn(j).text());
        };
    }
    for (int r = 0; r < Logic::kRows; ++r) {
        auto& label = lab_[static_cast<std::size_t>(r)];
        label = std::make_unique<platform::Label>(combinationFrame_.get());
        label->setName("Lab");
        label->setGeometry(px(30), px(630 + 285 * r), px(1395), px(285));
        label->setForeColor(platform::rgb(128, 0, 0));
        captionFont_ = label->font();
        for (int j = 1; j <= Logic::kColumns; ++j) {
            auto& box = factors_[static_cast<std::size_t>(r * Logic::kColumns + j - 1)];
            box = std::make_unique<platform::TextBox>(combinationFrame_.get());
            box->setName("Tex" + std::to_string(j + 1));
            box->setGeometry(px(kColumnLefts[j - 1]), px(630 + 285 * r), px(1425), px(285));
            box->setFont(platform::Font{"Courier New", 11.25, true});
            box->setMaxLength(kBoxLength);
            RefuseTooLong(*box, [this, r, j] {
                const std::string k = std::to_string(logic_.CombinationOfRow(r)), c = std::to_string(logic_.CaseOfColumn(j));
                return PickLanguageText(s_, k + ". kombinasyon, " + c + ". yukleme", "combination " + k + ", load case " + c);
            });
            ValueBoxLook(*box);
            box->onChange = [this, r, j] {
                if (!filling_) logic_.SetFactorText(r, j, Factor(r, j).text());
            };
            box->onKeyDown = [this, r, j](platform::KeyEvent& e) { OnFactorKey(r, j, e); };
        }
    }
    yscroll_ = std::make_unique<controls::Yscroll>(combinationFrame_.get(), "Yscroll1");
    yscroll_->window().setGeometry(px(7185), px(360), px(210), px(3240));
    yscroll_->SetMax(Logic::kLastOffset);
    auto rowScroll = [this] {
        if (filling_ || yscroll_->Value() == logic_.RowOffset()) return;
        logic_.ScrollRows(yscroll_->Value());
        ShowGrid();
    };
    yscroll_->Scroll = rowScroll;
    yscroll_->Change = rowScroll;
    xscroll_ = std::make_unique<controls::Xscroll>(combinationFrame_.get(), "Xscroll1");
    xscroll_->window().setGeometry(px(90), px(3525), px(7035), px(210));
    xscroll_->SetMax(Logic::kLastOffset);
    xscroll_->SetLargeValue(4);
    auto columnScroll = [this] {
        if (filling_ || xscroll_->Value() == logic_.ColumnOffset()) return;
        logic_.ScrollColumns(xscroll_->Value());
        ShowGrid();
    };
    xscroll_->Scroll = columnScroll;
    xscroll_->Change = columnScroll;

    form.onUnload = [this] { OnUnload(); };
}

GeneralDataForm::~GeneralDataForm()
{
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void GeneralDataForm::RefuseTooLong(platform::TextBox& box, std::function<std::string()> where)
{
    // What the user typed or pasted is refused whole, never cut to its first 20 characters (300 nines would
    // read as 1E+20): the box keeps its text, and the message names the box.
    box.onTooLong = [this, where = std::move(where)](const std::string& refused) {
        s_.Host().ShowMessage(platform::text::TooLongTextRefusal(s_.LanguageFlag != 0, where(), refused, kBoxLength));
    };
}

void GeneralDataForm::Load()
{
    LoadDialogFrame(s_, frame_);
    frame_.TitleBar->SetCaption(PickLanguageText(s_, "GENEL BILGILER", "MAIN DATA     "));
    for (int k = 0; k < 5; ++k) {
        platform::Label& label = *label1_[static_cast<std::size_t>(k)];
        const std::string caption = PickLanguageText(s_, kLabel1[k].turkish, kLabel1[k].english);
        label.setCaption(caption);
        // A caption longer than its box in the font's metrics ("MODULUS OF ELASTICITY  t/m²" in English) is
        // drawn smaller, as far as it stays legible.
        label.setFont(platform::FontToFit(kMaterialLabelFont, caption, label.width(), platform::LeastLegibleFontSize));
    }
    label2_->setCaption(PickLanguageText(s_, "YUKLEME", "LOAD CASE"));
    logic_.Load();
    filling_ = true;
    combo_->clear();
    for (int m = 1; m <= Logic::kMaterials; ++m) combo_->addItem(logic_.MaterialName(m));
    combo_->setListIndex(0);
    Texa(0).setText(s_.ProjectTitle);
    logic_.SetTitleShown(Texa(0).text());
    yscroll_->SetValue(0);
    xscroll_->SetValue(0);
    filling_ = false;
    ShowMaterial();
    ShowGrid();
    loaded_ = true;
}

void GeneralDataForm::Show()
{
    Load();
    frame_.Form->show();
    DisableOwnerOf(*frame_.Form, services_.Owner);
}

void GeneralDataForm::Unload()
{
    if (loaded_) frame_.Form->unload();
}

std::array<std::string, 3> GeneralDataForm::MaterialTexts() const
{
    return {texa_[1]->text(), texa_[2]->text(), texa_[3]->text()};
}

void GeneralDataForm::ShowMaterial()
{
    filling_ = true;
    const std::array<std::string, 3> texts = logic_.MaterialValueTexts();
    for (int k = 1; k <= 3; ++k) Texa(k).setText(texts[static_cast<std::size_t>(k - 1)]);
    filling_ = false;
}

// A pressed button of this colour scheme shows its hover colour: a ticked case shows light orange both ways.
void GeneralDataForm::ShowTick(controls::Button& button, bool ticked)
{
    button.setBackColor(ticked ? kTicked : kUnticked);
    button.setBackOver(ticked ? kTicked : hoverColour_);
}

void GeneralDataForm::ShowGrid()
{
    filling_ = true;
    for (int j = 1; j <= Logic::kColumns; ++j) {
        controls::Button& sno = Sno(j - 1);
        sno.setCaption(NumberText(logic_.CaseOfColumn(j)));
        sno.setValue(logic_.CaseTicked(j));
        ShowTick(sno, logic_.CaseTicked(j));
        if (Texn(j).text() != logic_.CaseNameText(j)) Texn(j).setText(logic_.CaseNameText(j));
    }
    for (int r = 0; r < Logic::kRows; ++r) {
        Lab(r).setCaption(logic_.CombinationLabel(r));
        // "10. kombinasyon" and "30. combination" fit their column in a smaller font.
        Lab(r).setFont(platform::FontToFit(captionFont_, logic_.CombinationLabel(r), Lab(r).width() - 2));
        for (int j = 1; j <= Logic::kColumns; ++j)
            if (Factor(r, j).text() != logic_.FactorText(r, j)) Factor(r, j).setText(logic_.FactorText(r, j));
    }
    if (yscroll_->Value() != logic_.RowOffset()) yscroll_->SetValue(logic_.RowOffset());
    if (xscroll_->Value() != logic_.ColumnOffset()) xscroll_->SetValue(logic_.ColumnOffset());
    filling_ = false;
}

void GeneralDataForm::OnFactorKey(int row, int column, platform::KeyEvent& e)
{
    const std::optional<controls::GridKey> key = controls::GridKeyOf(e.keyCode);
    if (!key) return;
    const controls::CaretEnds caret = controls::CaretEndsOf(Factor(row, column));
    const int rows = logic_.RowOffset(), columns = logic_.ColumnOffset();
    const Logic::Move move = logic_.KeyDown(row, column, *key, caret.AtStart, caret.AtEnd);
    if (logic_.RowOffset() != rows || logic_.ColumnOffset() != columns) ShowGrid();
    if (*key == Logic::Key::Enter) e.keyCode = 0;
    if (!move.Moved) return;
    e.keyCode = 0;
    controls::FocusWithCaret(Factor(move.Row, move.Column), move.CaretAt);
}

void GeneralDataForm::OnOk()
{
    if (!logic_.Ok(Texa(0).text(), MaterialTexts())) {
        ShowMaterial();
        ShowGrid();
        return;
    }
    Unload();
}

void GeneralDataForm::OnUnload()
{
    loaded_ = false;
    GeneralDataFormLogic::Unload(s_);
    SetOwnerEnabled(services_, true);
    s_.Host().SetCommandButtonPressed(kCommandButton, false);
}

}  // namespace kiv3d
