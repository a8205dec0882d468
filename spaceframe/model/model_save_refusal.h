#pragma once
// What keeps a model from being saved: the first part of it that the model reader would refuse, so that the
// saver writes no file that does not open again.

#include <string>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The first part of the model that the reader would refuse, named in the chosen language: a material row
// that breaks the model's rule (the limits in full for a material a member uses, else only those a stored
// row must keep), a joint's support code, a member's end joints, material or section values, a member load
// or a joint load beyond the rule, a material, member, section or user-profile name holding a double quote the
// file cannot hold (at its start, or with a comma). Empty when every part can be written.
std::string WhatTheModelFileCannotHold(const ProgramState& s);

}  // namespace kiv3d
