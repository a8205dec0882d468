// The kinds of control a form holds, as the language and screen-density routines tell them apart (shared
// with Kiv1: controls/form_control_kind.h).
#pragma once

#include "controls/form_control_kind.h"

namespace kiv3d {

using controls::FormControlKind;
using controls::KindOfControl;

}  // namespace kiv3d
