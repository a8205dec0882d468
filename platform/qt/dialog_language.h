// The language of the standard buttons of message and input boxes: "Tamam", "İptal", "Evet", "Hayır" in a
// program running in Turkish, "OK", "Cancel", "Yes", "No" in English. The toolkit writes its own (English)
// texts on them; `messageBox` and `inputBox` write these instead, so no call has to.
#pragma once

#include <string>

namespace platform {

// Each program sets its language once it has read it from the settings; until then the boxes speak Turkish,
// the language the programs start in.
void setDialogLanguage(bool english);
bool dialogLanguageIsEnglish();

// The caption of the standard button that gives `answer` (a `MessageAnswer`), in the language given, with "&"
// before the letter that presses it with Alt; empty for a number that is no answer.
std::string standardButtonText(int answer, bool english);

}  // namespace platform
