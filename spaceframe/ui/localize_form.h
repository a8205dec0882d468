// LocalizeForm: puts a form into English when the program's language is English (the shared routine of
// controls/localize_form.h).
#pragma once

#include "controls/localize_form.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

inline void LocalizeForm(const ProgramState& s, platform::Form& form) { controls::LocalizeForm(s.LanguageFlag != 0, form); }

}  // namespace kiv3d
