/*
 * Turns the texts of a split line into keyed fields. Each unquoted text ending in "=" opens a
 * field whose values are the texts after it up to the next key. Texts before any key count as
 * leading. Texts are numbered from 1.
 */
#include "spaceframe/exchange/s2k_keyed_line.h"

#include <algorithm>

namespace kiv3d {

bool IsS2kKeyText(const S2kFields& texts, int i) { return !texts.quoted[i] && IsS2kKey(texts[i]); }

std::string_view S2kKeyName(const std::string& keyText) {
    std::string_view name = keyText;
    name.remove_suffix(1);
    return name.substr(std::min(name.find_first_not_of('\t'), name.size()));
}

const S2kField* S2kKeyedLine::Find(std::string_view name) const {
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name) return &fields[k];
    return nullptr;
}

int ReadS2kKeys(const S2kFields& texts, S2kKeyedLine& keyed) {
    keyed.fields.clear();
    keyed.names.clear();
    keyed.leading = 0;
    int twice = 0;
    for (int i = 1; i <= texts.count; ++i) {
        if (!IsS2kKeyText(texts, i)) {
            if (keyed.fields.empty()) ++keyed.leading;
            else ++keyed.fields.back().Count;
            continue;
        }
        const std::string_view name = S2kKeyName(texts[i]);
        // Only the first repeated key is returned. Find runs before the push, so a key never finds
        // itself.
        if (twice == 0 && keyed.Find(name) != nullptr) twice = i;
        keyed.fields.push_back(S2kField{i, i + 1, 0});
        keyed.names.push_back(name);
    }
    return twice;
}

}  // namespace kiv3d
