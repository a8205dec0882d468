#include "planeframe/print/plane_print_dialog.h"

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/kiv_form.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"
#include "planeframe/print/plane_print_to_printer.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/geometry.h"
#include "platform/qt/window.h"
#include "platform/print/print_files.h"
#include "platform/print/qt_page_device.h"

namespace kiv1 {

namespace {

struct Caption {
    const char* turkish;
    const char* english;
};

constexpr Caption SectionCaptions[6] = {
    {"KIV1 CIZIMI", "KIV1 DRAWING"},
    {"KIV1 GENEL BILGILERI", "KIV1 GENERAL DATA   "},
    {"KIV1 ELEMAN  BILGILERI", "KIV1 MEMBER PROPERTIES"},
    {"KIV1 YUK BILGILERI", "KIV1 LOADS        "},
    {"STATIK SONUCLARI", "ANALYSIS RESULTS"},
    {"DEPLASMANLAR", "DISPLACEMENTS"},
};
constexpr Caption LetterCaptions[2] = {{"INGILIZCE  FONT", "ENGLISH  FONT  "}, {"TURKCE  FONT", "TURKISH  FONT"}};
constexpr Caption TargetCaptions[3] = {
    {"PRINTER", "PRINTER"},
    {"TEXT OLARAK DISKE KAYDET    ( .PRN )", "SAVE TEXT                      ( .PRN )"},
    {"GRAFIKSEL  DISKE KAYDET        ( .GPR )", "SAVE GRAPHICS            ( .GPR )      "},
};

// The right-hand frames, their options and the dialog are this much wider than designed (twips), so that
// the output options' captions, written for a narrower font, show whole.
constexpr int Widening = 600;

int px(double twips)
{
    return platform::twipsToPixels(twips);
}

}  // namespace

PlanePrintChoices OpenedPlanePrintChoices()
{
    PlanePrintChoices c;
    c.Sections = AllPlaneReportSections;
    return c;
}

PlanePrintDialog::PlanePrintDialog(PlaneProgramState& s, PlanePrintSession& session, platform::Form* owner)
    : s_(s), session_(session)
{
    const auto text = [&](const Caption& c) { return PickLanguageText(s_, c.turkish, c.english); };
    form_ = std::make_unique<platform::Form>();
    form_->setFrameless(true);
    form_->setWindowKind(platform::WindowKind::FixedDialog);
    const std::string caption = text({"   PRINTER  YAZDIRMA  SECIMI", "   PRINTER OUTPUT SELECTIONS"});
    form_->setCaption(caption);
    form_->setGeometry(px(950), px(1100), px(6315 + Widening), px(3345 + 435));
    if (owner) form_->setOwner(owner);
    // Modeless, it leaves the main window enabled, but a click that opens it hands it the keyboard, as a window
    // shown over its owner takes it; closed, it gives the keyboard back to the main window rather than to
    // whatever window the window manager picks.
    form_->setTakesFocusWhenShown(true, owner);
    title_ = std::make_unique<controls::KivForm>(form_.get(), "KivForm1");
    title_->SetCaption(caption);
    title_->window().setGeometry(0, 0, form_->width(), controls::KivForm::kOkHeight);

    const Caption frameCaptions[3] = {{"KIV1  ANALIZ SONUCLARI", "KIV1  ANALYSIS RESULTS"},
                                      {"TURKCE  FONT SECIMI", "TURKISH FONT SELECTION"},
                                      {"YAZMA  OPSIYONU", "OUTPUT OPTIONS "}};
    const int frameBoxes[3][4] = {
        {120, 520, 2900, 2460}, {3120, 520, 3080 + Widening, 1020}, {3120, 1620, 3080 + Widening, 1360}};
    for (int i = 0; i < 3; ++i) {
        frames_[i] = std::make_unique<controls::ButFrm>(form_.get());
        frames_[i]->SetCaption(text(frameCaptions[i]));
        frames_[i]->SetFont(platform::Font{"Tahoma", 6.75, true});
        frames_[i]->SetTextColor(0x0000C0);
        frames_[i]->SetBorderType(5);
        frames_[i]->window().setGeometry(px(frameBoxes[i][0]), px(frameBoxes[i][1]), px(frameBoxes[i][2]),
                                         px(frameBoxes[i][3]));
    }
    const platform::Font boxFont{"Tahoma", 6.75, true};
    for (int i = 0; i < 6; ++i) {
        sections_[i] = std::make_unique<platform::CheckBox>(form_.get());
        sections_[i]->setCaption(text(SectionCaptions[i]));
        sections_[i]->setFont(boxFont);
        sections_[i]->setGeometry(px(300), px(1000 + 320 * i), px(2650), px(300));
    }
    for (int i = 0; i < 2; ++i) {
        letters_[i] = std::make_unique<platform::CheckBox>(form_.get(), true);
        letters_[i]->setCaption(text(LetterCaptions[i]) + (i == 1 ? "   \u00DC" : "   U"));
        letters_[i]->setFont(boxFont);
        letters_[i]->setGeometry(px(3300), px(960 + 320 * (1 - i)), px(2800 + Widening), px(300));
        letters_[i]->onClick = [this, i] { chooseLetters(i); };
    }
    for (int i = 0; i < 3; ++i) {
        targets_[i] = std::make_unique<platform::CheckBox>(form_.get(), true);
        targets_[i]->setCaption(text(TargetCaptions[i]));
        targets_[i]->setFont(boxFont);
        targets_[i]->setGeometry(px(3300), px(2040 + 300 * i), px(2850 + Widening), px(300));
        targets_[i]->onClick = [this, i] { choose(targets_, i); };
    }
    const auto makeButton = [&](int index, const Caption& c, int left) {
        auto b = std::make_unique<controls::Button>(form_.get());
        b->setName("Command");
        b->setIndex(index);
        platform::loadAsDesigned(*b);
        b->setCaption(text(c));
        b->window().setGeometry(px(left), px(3200), px(1300), px(420));
        return b;
    };
    printButton_ = makeButton(0, {"YAZDIR", "PRINT"}, 600);
    printButton_->onClick = [this] { Print(); };
    closeButton_ = makeButton(1, {"KAPAT", "CLOSE"}, 4300 + Widening);
    closeButton_->onClick = [this] { Close(); };
    // Escape anywhere on the dialog does what its close button does; Return goes to the control with the focus.
    form_->setDialogKeys(nullptr, [this] { Close(); });

    // Load: without a printer the printer option writes a PDF beside the model instead.
    const bool printer = platform::print::DefaultPrinterPresent();
    session_.Page.PrinterPresent = printer;
    if (!printer) targets_[0]->setCaption(targets_[0]->caption() + "  ( .PDF )");
    // Every caption shows whole beside its box, in a smaller font where the design's is too wide.
    for (auto& box : sections_) box->fitCaption();
    for (auto& box : letters_) box->fitCaption();
    for (auto& box : targets_) box->fitCaption();
    const PlanePrintChoices opened = OpenedPlanePrintChoices();
    choose(targets_, opened.Target);
    chooseLetters(opened.TurkishFont ? 1 : 0);
}

PlanePrintDialog::~PlanePrintDialog() = default;

void PlanePrintDialog::choose(std::array<std::unique_ptr<platform::CheckBox>, 3>& group, int index)
{
    for (int i = 0; i < 3; ++i) group[static_cast<std::size_t>(i)]->setValue(i == index);
}

void PlanePrintDialog::chooseLetters(int index)
{
    for (int i = 0; i < 2; ++i) letters_[static_cast<std::size_t>(i)]->setValue(i == index);
}

void PlanePrintDialog::tell(const std::string& text)
{
    if (s_.MainWindow)
        s_.MainWindow->showMessage(text);
    else
        platform::messageBox(text);
}

void PlanePrintDialog::Open()
{
    for (auto& box : sections_) box->setValue(true);
    form_->setTopmost(true);
    form_->show();
}

bool PlanePrintDialog::IsOpen() const
{
    return form_->visible();
}

PlanePrintChoices PlanePrintDialog::Choices() const
{
    PlanePrintChoices c;
    for (std::size_t i = 0; i < sections_.size(); ++i) c.Sections[i] = sections_[i]->value() != 0;
    c.TurkishFont = letters_[1]->value() != 0;
    for (int i = 0; i < 3; ++i)
        if (targets_[static_cast<std::size_t>(i)]->value()) c.Target = i;
    return c;
}

void PlanePrintDialog::Print()
{
    const PlanePrintChoices c = Choices();
    session_.PrintTarget = c.Target;
    session_.EnglishPrintFont = c.TurkishFont ? 0 : 1;
    if (c.Target == PrintToPrinter) {
        const PlanePrinterRunResult r = PrintPlaneReportToPrinter(s_, session_, c.Sections, false);
        if (r.PaperNotA4)
            platform::messageBox(PickLanguageText(s_, "A4 KAGIT EBADINI KONTROL EDIN", "CHECK PRINTER A4 PAGE SIZE   "),
                                 platform::MessageStyle::Critical,
                                 PickLanguageText(s_, "PRINTER KAGIT KONTROLU", "PRINTER PAGE CHECK    "));
        if (!r.Error.empty())
            tell(PickLanguageText(s_, "Yazdirilamadi: ", "Printing failed: ") + r.Error);
        else if (!r.PdfFile.empty())
            tell(PickLanguageText(s_, "Yazici yok; rapor PDF olarak yazildi: ",
                                  "No printer; the report was written as a PDF: ") +
                 r.PdfFile);
    } else {
        const std::string file = PlanePrintFile(s_, c.Target == PrintToGraphicFile ? ".GPR" : ".PRN");
        bool append = false;
        if (platform::print::PrintFilePresent(file))
            append = platform::messageBox(PickLanguageText(s_, "MEVCUT DOSYA SILINSINMI?", "DELETE EXIST. PRINTER FILE?"),
                                          platform::MessageStyle::YesNo | platform::MessageStyle::Question,
                                          PickLanguageText(s_, "PRINTER DOSYASI BULUNDU", "PRINTER FILE FOUND     ")) ==
                     platform::MessageAnswer::No;
        const PlanePrintFileResult r = PrintPlaneReportToFile(s_, session_, c.Sections, c.Target, append);
        if (!r.Error.empty()) tell(r.Error);
        if (session_.FileRunDone) session_.FileRunDone();
    }
    form_->hide();
}

void PlanePrintDialog::Close()
{
    session_.PrintTarget = Choices().Target;
    form_->hide();
}

PlanePrintCommand::~PlanePrintCommand() = default;

void PlanePrintCommand::Open()
{
    if (!dialog_) dialog_ = std::make_unique<PlanePrintDialog>(s_, session_, owner_);
    dialog_->Open();
}

}  // namespace kiv1
