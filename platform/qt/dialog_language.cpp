#include "platform/qt/dialog_language.h"

#include <atomic>

#include "platform/qt/dialogs.h"

namespace platform {

namespace {

std::atomic<bool>& english()
{
    static std::atomic<bool> chosen{false};
    return chosen;
}

}  // namespace

void setDialogLanguage(bool inEnglish) { english() = inEnglish; }

bool dialogLanguageIsEnglish() { return english(); }

std::string standardButtonText(int answer, bool inEnglish)
{
    switch (answer) {
    case MessageAnswer::Ok: return inEnglish ? "OK" : "Tamam";
    case MessageAnswer::Cancel: return inEnglish ? "Cancel" : "İptal";
    case MessageAnswer::Abort: return inEnglish ? "&Abort" : "&Durdur";
    case MessageAnswer::Retry: return inEnglish ? "&Retry" : "&Yeniden Dene";
    case MessageAnswer::Ignore: return inEnglish ? "&Ignore" : "Yok &Say";
    case MessageAnswer::Yes: return inEnglish ? "&Yes" : "&Evet";
    case MessageAnswer::No: return inEnglish ? "&No" : "&Hayır";
    default: return {};
    }
}

}  // namespace platform
