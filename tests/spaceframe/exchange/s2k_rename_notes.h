// The export's notes of the section names it changes, held against the model read back: each note names a
// section whose members come back under the name it gives, and each member that comes back under another
// name than it stores is named in a note.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d::test {

// `s` is the model exported (its analysis elements built by the export), `back` the model read back from the
// file, `notes` the export's notes (English). Members come back one per analysis element, in order.
inline void ExpectRenamesNoted(const ProgramState& s, const ProgramState& back, const std::vector<std::string>& notes,
                               const std::string& name) {
    const std::string section = "section \"", comesBack = "\" comes back as ";
    const std::string unnamed = "members without a section name come back as ";
    std::set<std::string> told;  // "stored\nread back"
    for (const std::string& note : notes) {
        if (note.rfind(section, 0) == 0) {
            const std::size_t quote = note.find(comesBack, section.size());
            const std::size_t colon = quote == std::string::npos ? quote : note.find(':', quote + comesBack.size());
            if (colon != std::string::npos) {
                told.insert(note.substr(section.size(), quote - section.size()) + "\n" +
                            note.substr(quote + comesBack.size(), colon - quote - comesBack.size()));
                continue;
            }
        } else if (note.rfind(unnamed, 0) == 0 && note.back() == '.') {
            told.insert("\n" + note.substr(unnamed.size(), note.size() - unnamed.size() - 1));
            continue;
        }
        ADD_FAILURE() << name << ": export: " << note;
    }
    std::set<std::string> shown;
    for (int e = 1; e <= back.MemberCount && e <= s.AnalysisElementCount; ++e) {
        const std::string stored = s.MemberTable[s.AnalysisElementTable[e].Member].Section.trimmed();
        const std::string read = back.MemberTable[e].Section.trimmed();
        if (stored == read) continue;
        const std::string rename = stored + "\n" + read;
        shown.insert(rename);
        EXPECT_TRUE(told.count(rename)) << name << ": section \"" << stored << "\" came back as " << read
                                        << " without a note";
    }
    for (const std::string& rename : told)
        EXPECT_TRUE(shown.count(rename)) << name << ": a note of a name no member comes back under: " << rename;
}

}  // namespace kiv3d::test
