#include "spaceframe/ui/exit_confirm_dialog.h"

#include "spaceframe/analysis/analysis_state.h"

namespace kiv3d {
namespace {

controls::ExitConfirmationTexts Kiv3DExitTexts()
{
    controls::ExitConfirmationTexts texts;
    texts.Warning = "KIV3D programı sonu, saklamadan çıkmayınız.";
    texts.EnglishWarning = "KIV3D program end, don't out without saving";
    texts.Caption = "KIV3D programı sonu";
    texts.EnglishCaption = "KIV3D program end";
    texts.WarningFont.bold = true;
    return texts;
}

}  // namespace

ExitConfirmDialog::ExitConfirmDialog(ProgramState& s, MainWindowServices services, std::function<void()> endProgram,
                                     AnalysisState* openFiles)
    : s_(s),
      dialog_(
          services.Owner, Kiv3DExitTexts(),
          [openFiles, endProgram = std::move(endProgram)] {
              if (openFiles) openFiles->Files.CloseAll();
              if (endProgram) endProgram();
          },
          [this] {
              if (Unloaded) Unloaded();
          })
{
}

ExitConfirmDialog::~ExitConfirmDialog() = default;

}  // namespace kiv3d
