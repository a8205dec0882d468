#include "spaceframe/views/section_class_cache.h"

#include "spaceframe/model/section_names.h"

namespace kiv3d {

// Classifies each padded name once and keeps its kind and records.
int SectionClassCache::Classify(ProgramState& s, const Name12& name)
{
    const std::string& key = name.padded();
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // Cleared so that the classification cannot inherit the previous member's records.
        s.CurrentProfile = ProfileRecord{};
        s.CurrentGroupProfile = GroupProfileRecord{};
        Entry e;
        e.Kind = ClassifySectionName(s, name.trimmed());
        // A name of no kind gets an empty profile, even if the lookup filled one in.
        if (e.Kind == SectionKindNone) s.CurrentProfile = ProfileRecord{};
        e.Profile = s.CurrentProfile;
        e.Group = s.CurrentGroupProfile;
        found = entries_.emplace(key, std::move(e)).first;
    }
    // Both hits and misses copy the stored records back into the state.
    s.CurrentProfile = found->second.Profile;
    s.CurrentGroupProfile = found->second.Group;
    return found->second.Kind;
}

}  // namespace kiv3d
