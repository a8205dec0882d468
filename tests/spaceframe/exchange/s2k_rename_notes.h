// The export's notes of the section and load-case names it changes and of the combinations it leaves out, held
// against the model read back: each note names a section whose members come back under the name it gives, and
// each member that comes back under another name than it stores is named in a note; each load case that comes
// back under another name is named with the name it comes back as, no other; the combinations are named when
// the model has one with a factor.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/fixed_text.h"
#include "spaceframe/model/combination_text.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d::test {

// The export's note of the case names of a new model (English texts) that the file cuts.
inline const std::string kNewModelCaseNamesNote =
    "load-case names come back as one word of at most six characters, in capitals: 3 \"WIND LEFT\" as WINDLE, "
    "4 \"SEISMIC\" as SEISMI.";

// `s` is the model exported (its analysis elements built by the export), `back` the model read back from the
// file, `notes` the export's notes (English). Members come back one per analysis element, in order.
inline void ExpectRenamesNoted(const ProgramState& s, const ProgramState& back, const std::vector<std::string>& notes,
                               const std::string& name) {
    const std::string section = "section \"", comesBack = "\" comes back as ";
    const std::string unnamed = "members without a section name come back as ";
    std::set<std::string> told;  // "stored\nread back"
    std::vector<std::string> caseNotes;
    bool combinationsNoted = false;
    for (const std::string& note : notes) {
        if (note.rfind("load-case names come back", 0) == 0 || note.rfind("load case ", 0) == 0) {
            caseNotes.push_back(note);
            continue;
        }
        if (note.rfind("the file holds no load combinations: ", 0) == 0) {
            EXPECT_FALSE(combinationsNoted) << name << ": " << note;
            combinationsNoted = true;
            continue;
        }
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

    // Load cases: each one that comes back under another name is named, as "3 \"WIND LEFT\" as WINDLE" or
    // "load case 3 ... comes back as WINDLE"; one that comes back as it is, is not.
    const auto holds = [&](const std::string& part) {
        for (const std::string& note : caseNotes)
            if (note.find(part) != std::string::npos) return true;
        return false;
    };
    for (int c = 1; c <= back.LoadCaseCount && c <= ProgramState::LoadCaseBound; ++c) {
        const std::string number = std::to_string(c);
        const std::string stored = platform::text::TrimRight(s.LoadCaseNames[static_cast<std::size_t>(c)]);
        const std::string read = back.LoadCaseNames[static_cast<std::size_t>(c)];
        const std::string quoted = number + " \"" + stored + "\"";
        if (stored == read) {
            EXPECT_FALSE(holds(": " + quoted) || holds(", " + quoted) || holds("load case " + number + " "))
                << name << ": load case " << c << " comes back as it is, yet a note names it";
            continue;
        }
        EXPECT_TRUE(holds(quoted + " as " + read + ",") || holds(quoted + " as " + read + ".") ||
                    holds("load case " + quoted + " comes back as " + read + ":") ||
                    (stored.empty() && holds("load case " + number + " has no name: it comes back as " + read + ".")))
            << name << ": load case " << c << " \"" << stored << "\" came back as " << read << " without a note";
    }
    bool combinations = false;
    for (int k = 1; k <= s.CombinationCount && k <= ProgramState::CombinationBound; ++k)
        combinations = combinations || !CombinationText(s, k).empty();
    EXPECT_EQ(combinationsNoted, combinations) << name << ": the combinations left out";
}

}  // namespace kiv3d::test
