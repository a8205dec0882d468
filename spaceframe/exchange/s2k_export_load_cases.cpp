/*
 * Works out the load-case names an S2K export writes, and the notes that tell the user what will
 * not come back as it was. S2kCaseNameAsRead gives the name a case is read back as.
 * S2kExportCaseNames calls it once for each case, and again for each suffixed candidate, so that
 * cases of different names are written apart while cases of one name share one.
 * S2kCombinationNotes names the combinations the file cannot hold. Each note is given in the
 * language PickLanguageText picks from the state.
 */
#include "spaceframe/exchange/s2k_export_load_cases.h"

#include <algorithm>
#include <string_view>

#include "platform/text/fixed_text.h"
#include "platform/textfile/encoding.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/split_s2k_line.h"
#include "spaceframe/model/combination_text.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {

namespace {

constexpr std::size_t kCaseNameCharacters = 6;

// Whether `name` stands in names[from, to), the end excluded.
bool Holds(const std::vector<std::string>& names, std::size_t from, std::size_t to, const std::string& name) {
    return std::find(names.begin() + static_cast<std::ptrdiff_t>(from), names.begin() + static_cast<std::ptrdiff_t>(to),
                     name) != names.begin() + static_cast<std::ptrdiff_t>(to);
}

}  // namespace

std::string S2kCaseNameAsRead(const std::string& name, int c) {
    std::string kept;
    for (char ch : name) {
        const auto code = static_cast<unsigned char>(ch);
        // Keeps only characters above code 40 other than , = : and \, so blanks and control
        // characters go.
        if (code > 40 && ch != ',' && ch != '=' && ch != ':' && ch != '\\') kept += ch;
    }
    std::string written = S2kUpperCase(std::string(platform::textfile::firstCharacters(kept, kCaseNameCharacters)));
    S2kFields fields;
    // Reads the name back in a NAME= field until the split's third field gives it unchanged, at
    // most four passes, so the written name is one the reader keeps as it is.
    for (int pass = 0; pass < 4; ++pass) {
        SplitS2kLine("NAME=" + written, fields);
        if (fields[2] == written) break;
        written = fields[2];
    }
    // A name left empty, such as one of blanks alone, becomes LC and the case number, as LC3 for
    // case 3.
    return written.empty() ? "LC" + std::to_string(c) : written;
}

S2kLoadCaseNames S2kExportCaseNames(const ProgramState& s, int cases) {
    // Cases are indexed from 1, up to LoadCaseBound; index 0 of each vector stays empty.
    const auto count = static_cast<std::size_t>(std::clamp(cases, 0, ProgramState::LoadCaseBound));
    std::vector<std::string> model(count + 1), first(count + 1);
    for (std::size_t c = 1; c <= count; ++c) {
        model[c] = platform::text::TrimRight(s.LoadCaseNames[c]);
        first[c] = S2kCaseNameAsRead(s.LoadCaseNames[c], static_cast<int>(c));
    }
    S2kLoadCaseNames out;
    out.Written.assign(count + 1, std::string());
    std::vector<std::size_t> clashes(count + 1, 0);  // the case of another name each case's name would take
    std::string turkishCut, englishCut;              // "3 \"WIND LEFT\" as WINDLE, ..."
    for (std::size_t c = 1; c <= count; ++c) {
        std::string& written = out.Written[c];
        written = first[c];
        std::size_t same = 0, clash = 0;  // an earlier case of the same name; one of another name written alike
        // Cases without a name are no case's namesakes: each is written with its own number.
        for (std::size_t d = 1; d < c; ++d) {
            // Namesakes compare right-trimmed model names; an unnamed case matches none.
            const bool namesake = !model[c].empty() && model[d] == model[c];
            if (namesake && same == 0) same = d;
            if (!namesake && out.Written[d] == written && clash == 0) clash = d;
        }
        if (same != 0) {
            // A namesake reuses the earlier case's written name and its clash, so its note names
            // the same other case.
            written = out.Written[same];
            clash = clashes[same];
        } else if (clash != 0) {
            // Cases 1 "WIND LEFT" and 2 "WIND LEE" both read as WINDLE. Case 2 tries WIND_2, four
            // characters and the suffix, then WIND_3 and on, until a candidate reads back
            // unchanged and is taken by no one.
            for (int k = 2;; ++k) {
                const std::string suffix = "_" + std::to_string(k);
                const std::size_t room = kCaseNameCharacters > suffix.size() ? kCaseNameCharacters - suffix.size() : 0;
                const std::string candidate = std::string(platform::textfile::firstCharacters(first[c], room)) + suffix;
                if (S2kCaseNameAsRead(candidate, static_cast<int>(c)) != candidate) continue;
                // Checks the earlier written names and every case's first reading, so a later case
                // whose own name reads as the candidate keeps it.
                if (Holds(out.Written, 1, c, candidate) || Holds(first, 1, count + 1, candidate)) continue;
                written = candidate;
                break;
            }
        }
        clashes[c] = clash;
        // A name the file keeps exactly as stored needs no note.
        if (written == model[c]) continue;
        const std::string number = std::to_string(c), stored = "\"" + model[c] + "\"";
        if (clash != 0) {
            const std::string other = std::to_string(clash);
            out.Notes.push_back(PickLanguageText(
                s,
                "yukleme " + number + " " + stored + ", " + written + " olarak geri gelir: adinin dosyadaki "
                    "yazilisi " + first[c] + ", " + other + ". yuklemenin adi.",
                "load case " + number + " " + stored + " comes back as " + written + ": " + first[c] +
                    ", its name as the file writes it, is the name of load case " + other + "."));
        } else if (model[c].empty()) {
            out.Notes.push_back(PickLanguageText(s, "yukleme " + number + " adsiz: " + written + " olarak geri gelir.",
                                                 "load case " + number + " has no name: it comes back as " + written +
                                                     "."));
        } else {
            // Names changed only by the file's form are gathered for the single note after the
            // loop.
            turkishCut += (turkishCut.empty() ? "" : ", ") + number + " " + stored + " " + written + " olarak";
            englishCut += (englishCut.empty() ? "" : ", ") + number + " " + stored + " as " + written;
        }
    }
    // The names the file's form alone changes, in one note.
    if (!englishCut.empty())
        out.Notes.push_back(PickLanguageText(
            s, "yukleme adlari en cok alti karakterlik tek sozcuk olarak, buyuk harfle geri gelir: " + turkishCut + ".",
            "load-case names come back as one word of at most six characters, in capitals: " + englishCut + "."));
    return out;
}

// Lists each combination with text as "k (text)", from 1 up to the clamped count, and skips those
// whose text is empty.
std::vector<std::string> S2kCombinationNotes(const ProgramState& s) {
    std::string list;
    int named = 0;
    for (int k = 1; k <= std::clamp<int>(s.CombinationCount, 0, ProgramState::CombinationBound); ++k) {
        const std::string text = CombinationText(s, k);
        if (text.empty()) continue;
        const std::string item = std::to_string(k) + " (" + text + ")";
        list += (named ? ", " : "") + item;
        ++named;
    }
    // No listed combination gives no note at all.
    if (named == 0) return {};
    return {PickLanguageText(
        s,
        "dosya yuk birlesimi tutmaz: " + std::string(named == 1 ? "birlesim " : "birlesimler ") + list +
            " geri gelmez; aktarimdan sonra yeniden girin.",
        "the file holds no load combinations: " + std::string(named == 1 ? "combination " : "combinations ") +
            list + (named == 1 ? " does" : " do") + " not come back; enter " + (named == 1 ? "it" : "them") +
            " again after the import.")};
}

}  // namespace kiv3d
