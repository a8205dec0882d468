#include "spaceframe/print/print_dialog.h"

#include "controls/button.h"
#include "controls/button_frame.h"
#include "platform/qt/busy_pointer.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/geometry.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/print/print_files.h"
#include "spaceframe/print/print_to_printer.h"
#include "platform/print/qt_page_device.h"

namespace kiv3d {

using platform::print::ApplyBottomSpace;
using platform::print::DefaultPageModel;
using platform::print::DefaultPrinterPresent;
using platform::print::PrintFileName;
using platform::print::PrintFilePresent;
using platform::print::PrintToGraphicFile;
using platform::print::PrintToPrinter;
using platform::print::PrintToTextFile;

namespace {

struct Caption {
    const char* turkish;
    const char* english;
};

constexpr Caption kSectionCaptions[7] = {
    {"KIV3D CIZIMI", "KIV3D DRAWINGI"},
    {"KIV3D GENEL BILGILERI", "KIV3D MAIN DATA      "},
    {"KIV3D ELEMAN  BILGILERI", "KIV3D MEMBER DATA      "},
    {"KIV3D YUK BILGILERI", "KIV3D LOAD DATA    "},
    {"STATIK SONUCLARI", "ANALYSIS RESULTS"},
    {"COMBINASYON SONUCLARI", "COMBINATION RESULTS  "},
    {"DEPLASMANLAR", "DISPLACEMENTS"},
};
constexpr Caption kLetterCaptions[2] = {{"INGILIZCE  FONT", "ENGLISH  FONT  "}, {"TURKCE  FONT", "TURKISH  FONT"}};
constexpr Caption kTargetCaptions[3] = {
    {"PRINTER", "PRINTER"},
    {"TEXT OLARAK DISKE KAYDET    ( .PRN )", "SAVE TEXT                      ( .PRN )"},
    {"GRAFIKSEL  DISKE KAYDET        ( .GPR )", "SAVE GRAPHICS            ( .GPR )      "},
};

int px(double twips) { return platform::twipsToPixels(twips); }

// The right-hand frames, their options and the dialog are this much wider than designed (twips), so that the
// output options' captions, written for a narrower font, show whole in a font that keeps their letters apart.
constexpr int Widening = 600;

// The option's caption in a font small enough to show whole beside its box, never below the legible size.
void FitCaption(platform::CheckBox& box) { box.fitCaption(); }

}  // namespace

PrintDialog::PrintDialog(ProgramState& s, AnalysisState& a, PrintSession& session, MainWindowServices services)
    : s_(s), a_(a), session_(session), services_(std::move(services)),
      frame_(MakeDialogFrame(6480 + Widening, 4080, "   PRINTER  YAZDIRMA  SECIMI", "   PRINTER OUTPUT SELECTIONS"))
{
    platform::Form* form = frame_.Form.get();
    const auto text = [&](const Caption& c) { return PickLanguageText(s_, c.turkish, c.english); };
    const Caption frameCaptions[3] = {{"KIV3D  ANALIZ SONUCLARI", "KIV3D  ANALYSIS RESULTS"},
                                      {"TURKCE  FONT SECIMI", "TURKISH FONT SELECTION"},
                                      {"YAZMA  OPSIYONU", "OUTPUT OPTIONS "}};
    const int frameBoxes[3][4] = {
        {120, 520, 3120, 2980}, {3360, 520, 3000 + Widening, 1120}, {3360, 1720, 3000 + Widening, 1480}};
    // Group boxes with their caption on a banner across the top: the options stand inside them, below the
    // banner (a menu-bar frame would size itself to its caption band and stand over the options).
    for (int i = 0; i < 3; ++i) {
        frames_[i] = std::make_unique<controls::ButFrm>(form);
        frames_[i]->SetBorderType(2);
        frames_[i]->SetCaption(text(frameCaptions[i]));
        frames_[i]->window().setGeometry(px(frameBoxes[i][0]), px(frameBoxes[i][1]), px(frameBoxes[i][2]),
                                         px(frameBoxes[i][3]));
    }
    for (int i = 0; i < 7; ++i) {
        sections_[i] = std::make_unique<platform::CheckBox>(form);
        sections_[i]->setCaption(text(kSectionCaptions[i]));
        sections_[i]->setGeometry(px(300), px(900 + 320 * i), px(2800), px(300));
        FitCaption(*sections_[i]);
    }
    for (int i = 0; i < 2; ++i) {
        letters_[i] = std::make_unique<platform::CheckBox>(form, true);
        letters_[i]->setCaption(text(kLetterCaptions[i]) + (i == 1 ? "   \u00DC" : "   U"));
        letters_[i]->setGeometry(px(3540), px(880 + 300 * (1 - i)), px(2700 + Widening), px(300));
        FitCaption(*letters_[i]);
        letters_[i]->onClick = [this, i] { chooseLetters(i); };
    }
    for (int i = 0; i < 3; ++i) {
        targets_[i] = std::make_unique<platform::CheckBox>(form, true);
        targets_[i]->setCaption(text(kTargetCaptions[i]));
        targets_[i]->setGeometry(px(3540), px(2080 + 300 * i), px(2760 + Widening), px(300));
        FitCaption(*targets_[i]);
        targets_[i]->onClick = [this, i] { choose(targets_, i); };
    }
    bottomLabel_ = std::make_unique<platform::Label>(form);
    bottomLabel_->setCaption(PickLanguageText(s_, "SAYFA ALT BOŞLUK (mm)", "PAGE BOTTOM SPACE(mm)"));
    bottomLabel_->setGeometry(px(3400), px(3340), px(2200 + Widening), px(280));
    // The caption ends before the box: in a smaller font where it is wider than its place.
    bottomLabel_->setFont(platform::FontToFit(bottomLabel_->font(), bottomLabel_->caption(), bottomLabel_->width()));
    bottom_ = std::make_unique<platform::TextBox>(form);
    bottom_->setGeometry(px(5600 + Widening), px(3300), px(700), px(320));
    // The bottom space typed is taken, whole, when the report prints (TakeBottomSpace).
    printButton_ = std::make_unique<controls::Button>(form);
    printButton_->setName("Command");
    printButton_->setIndex(0);
    platform::loadAsDesigned(*printButton_);
    printButton_->setCaption(PickLanguageText(s_, "YAZDIR", "PRINT"));
    printButton_->window().setGeometry(px(600), px(3600), px(1100), px(380));
    printButton_->onClick = [this] { Print(); };
    closeButton_ = std::make_unique<controls::Button>(form);
    closeButton_->setName("Command");
    closeButton_->setIndex(1);
    platform::loadAsDesigned(*closeButton_);
    closeButton_->setCaption(PickLanguageText(s_, "KAPAT", "CLOSE"));
    closeButton_->window().setGeometry(px(1900), px(3600), px(1100), px(380));
    closeButton_->onClick = [this] { Close(); };

    // However it closes (its buttons or its title bar), the main window takes input again.
    frame_.Form->onUnload = [this] { EnableOwnerAgain(); };

    // Load: the title bar, the language, the printer option and the opening choices.
    LoadDialogFrame(s_, frame_, 950, 1100);

    const bool printer = DefaultPrinterPresent();
    session.Page = DefaultPageModel();
    session.Page.PrinterPresent = printer;
    if (!printer) session.PrintTarget = PrintToTextFile;
    const PrintDialogChoices opened = OpenedPrintChoices(printer, s_.PageBottomSpace);
    targets_[0]->setEnabled(opened.PrinterEnabled);
    if (!printer) {
        targets_[0]->setCaption(targets_[0]->caption() + "  ( .PDF )");
        FitCaption(*targets_[0]);
    }
    choose(targets_, opened.Target);
    chooseLetters(1);
    bottom_->setText(opened.BottomSpaceText);
    ApplyBottomSpace(session.Page, s_.PageBottomSpace);
}

PrintDialog::~PrintDialog()
{
    if (frame_.Form) frame_.Form->onUnload = nullptr;
    EnableOwnerAgain();
}

void PrintDialog::choose(std::array<std::unique_ptr<platform::CheckBox>, 3>& group, int index)
{
    for (int i = 0; i < 3; ++i) group[i]->setValue(i == index);
}

void PrintDialog::chooseLetters(int index)
{
    for (int i = 0; i < 2; ++i) letters_[i]->setValue(i == index);
}

void PrintDialog::Open()
{
    // Closed by its buttons, the dialog opens afresh: ".GPR" and the Turkish letters, whatever the last run
    // chose. Still open, it keeps the options chosen.
    if (!frame_.Form->visible()) {
        choose(targets_, OpenedPrintChoices(session_.Page.PrinterPresent, s_.PageBottomSpace).Target);
        chooseLetters(1);
    }
    for (auto& box : sections_) box->setValue(true);
    if (services_.Owner) frame_.Form->setOwner(services_.Owner);
    // Like the main window's other dialogs, it leaves the main window deaf while it is open: no run or edit
    // starts under it, and its report is that of the model and results as they stood when it opened.
    if (services_.Owner && !ownerDisabled_) {
        DisableOwnerOf(*frame_.Form, services_.Owner);
        ownerDisabled_ = true;
    }
    frame_.Form->setTopmost(true);
    frame_.Form->show();
}

void PrintDialog::EnableOwnerAgain()
{
    if (!ownerDisabled_) return;
    ownerDisabled_ = false;
    SetOwnerEnabled(services_, true);
}

bool PrintDialog::IsOpen() const
{
    return frame_.Form->visible();
}

PrintDialogChoices PrintDialog::Choices() const
{
    PrintDialogChoices c;
    for (int i = 0; i < 7; ++i) c.Sections[i] = sections_[i]->value();
    c.TurkishFont = letters_[1]->value();
    for (int i = 0; i < 3; ++i)
        if (targets_[i]->value()) c.Target = i;
    c.PrinterEnabled = targets_[0]->enabled();
    c.BottomSpaceText = bottom_->text();
    return c;
}

void PrintDialog::Print()
{
    const PrintDialogChoices c = Choices();
    if (!TakeBottomSpace(s_, session_.Page, c.BottomSpaceText)) {
        bottom_->setFocus();
        return;
    }
    PrintSession& session = session_;
    session.PrintTarget = c.Target;
    session.EnglishFontFlag = c.TurkishFont ? 0 : 1;
    if (c.Target == PrintToPrinter) {
        PrinterRunResult r;
        {
            const platform::BusyPointer busy(platform::MousePointer::ArrowHourglass);
            r = PrintReportToPrinter(s_, a_, session, c.Sections, !c.TurkishFont, false);
        }
        if (r.PaperNotA4)
            platform::messageBox(PickLanguageText(s_, "A4 KAGIT EBADINI KONTROL EDIN", "CHECK PRINTER A4 PAGE SIZE   "),
                                 platform::MessageStyle::Critical,
                                 PickLanguageText(s_, "PRINTER KAGIT KONTROLU", "PRINTER PAGE CHECK    "));
        if (!r.Error.empty())
            s_.Host().ShowMessage(PickLanguageText(s_, "Yazdirilamadi: ", "Printing failed: ") + r.Error);
        else if (!r.PdfFile.empty())
            s_.Host().ShowMessage(PickLanguageText(s_, "Yazici yok; rapor PDF olarak yazildi: ",
                                                   "No printer; the report was written as a PDF: ") + r.PdfFile);
    } else {
        const auto file = PrintFileName(s_.ModelPath, c.Target == PrintToGraphicFile ? ".GPR" : ".PRN");
        bool append = false;
        if (PrintFilePresent(file))
            append = platform::messageBox(PickLanguageText(s_, "MEVCUT DOSYA SILINSINMI?", "DELETE EXIST. PRINTER FILE?"),
                                          platform::MessageStyle::YesNo | platform::MessageStyle::Question,
                                          PickLanguageText(s_, "PRINTER DOSYASI BULUNDU", "PRINTER FILE FOUND     ")) ==
                     platform::MessageAnswer::No;
        FileRunResult r;
        {
            const platform::BusyPointer busy(platform::MousePointer::ArrowHourglass);
            r = PrintReportToFile(s_, a_, session.Stamp, c.Sections, c.Target, append, !c.TurkishFont, session.Page,
                                  session.Drawing);
        }
        if (!r.Error.empty()) s_.Host().ShowMessage(PickLanguageText(s_, "Yazilamadi: ", "Could not write: ") + r.Error);
        if (session.FileRunDone) session.FileRunDone();
    }
    Close();
}

void PrintDialog::Close()
{
    frame_.Form->unload();
}

void PrintCommand::Open(MainWindowServices services)
{
    if (!dialog_) dialog_ = std::make_unique<PrintDialog>(s_, a_, session_, std::move(services));
    dialog_->Open();
}

}  // namespace kiv3d
