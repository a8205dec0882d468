#pragma once
// Classifies the members' section names during one redraw. The current profile is cleared before each
// classification, so a name the library does not know gets no profile (its strip has no width) rather
// than the previous member's. Each name is looked up in the library once per redraw.

#include "spaceframe/model/program_state.h"

#include <string>
#include <unordered_map>

namespace kiv3d {

class SectionClassCache {
public:
    // Leaves the name's record in s.CurrentProfile / s.CurrentGroupProfile and returns its kind.
    int Classify(ProgramState& s, const Name12& name);

private:
    struct Entry {
        int Kind = 0;
        ProfileRecord Profile;
        GroupProfileRecord Group;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace kiv3d
