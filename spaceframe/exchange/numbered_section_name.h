// Section names made distinct by a number after them ("IPE300_2"), within the 12 characters of a name.
#pragma once

#include <string>

namespace kiv3d {

// The start of `name`, cut at its end by whole characters, that stands whole in a 12-character name with
// `suffix` after it: the name read back is the name written.
std::string NameStartFittingBefore(const std::string& name, const std::string& suffix);

}  // namespace kiv3d
