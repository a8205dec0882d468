#include "spaceframe/exchange/s2k_export_materials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "spaceframe/exchange/numbered_section_name.h"
#include "spaceframe/exchange/s2k_export_sections.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_number_text.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {

namespace {

constexpr int kRows = ProgramState::MaterialBound;

bool HasModulus(const MaterialRecord& material) { return std::isfinite(material.E) && material.E > 0; }

// A row is written when it has a modulus and values its import takes. A member's material is refused before
// (S2kExportRefusal) when it has a modulus and values no analysis can use; a row no member uses that holds
// such values (a modulus typed in N/m² in a model of an earlier version) is left out.
bool Written(const MaterialRecord& material) { return HasModulus(material) && !CheckMaterial(material, false); }

// The members of each material row (by the row a member's Material names), and those naming no row.
struct MaterialUse {
    std::array<std::vector<int>, kRows + 1> members;
    std::vector<int> outside;
};

MaterialUse UseOf(const ProgramState& s) {
    MaterialUse use;
    const int members = std::clamp<int>(s.MemberCount, 0, static_cast<int>(s.MemberTable.size()) - 1);
    for (int m = 1; m <= members; ++m) {
        const int row = s.MemberTable[static_cast<std::size_t>(m)].Material + 1;
        if (row >= 1 && row <= kRows) use.members[static_cast<std::size_t>(row)].push_back(m);
        else use.outside.push_back(m);
    }
    return use;
}

// "B1, B2, B3" (a member without a name by its row number) and, beyond five, how many more.
std::string MemberNames(const ProgramState& s, const std::vector<int>& members, bool english) {
    std::string out;
    for (std::size_t k = 0; k < members.size() && k < 5; ++k) {
        const std::string name = s.MemberTable[static_cast<std::size_t>(members[k])].Name.trimmed();
        out += (k ? ", " : "") + (name.empty() ? std::to_string(members[k]) : name);
    }
    if (members.size() > 5)
        out += english ? " and " + std::to_string(members.size() - 5) + " more"
                       : " ve " + std::to_string(members.size() - 5) + " eleman daha";
    return out;
}

}  // namespace

S2kMaterials S2kMaterialLines(const ProgramState& s) {
    S2kMaterials out;
    const MaterialUse use = UseOf(s);
    // The rows the file names: those written and those a member uses.
    std::array<bool, kRows + 1> named{};
    std::array<std::string, kRows + 1> readAs;
    for (int r = 1; r <= kRows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        named[row] = HasModulus(s.MaterialTable[row]) || !use.members[row].empty();
        const std::string written = S2kSectionName(s.MaterialTable[row].Name);
        readAs[row] = written.empty() ? "MAT" + std::to_string(r) : S2kUpperCase(written);
    }
    // A row stored just as the import reads its name keeps the name before one that only reads so.
    std::set<std::string> taken;
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 1; r <= kRows; ++r) {
            const auto row = static_cast<std::size_t>(r);
            const bool asStored = readAs[row] == s.MaterialTable[row].Name.trimmed();
            if (!named[row] || !out.Names[row].empty() || (pass == 0 && !asStored)) continue;
            if (taken.insert(readAs[row]).second) {
                out.Names[row] = readAs[row];
                continue;
            }
            if (pass == 0) continue;
            for (int k = 2; out.Names[row].empty(); ++k) {
                const std::string suffix = "_" + std::to_string(k);
                const std::string name = NameStartFittingBefore(readAs[row], suffix) + suffix;
                if (!taken.count(name) && std::none_of(readAs.begin(), readAs.end(), [&](const std::string& other) {
                        return other == name;
                    }))
                    out.Names[row] = *taken.insert(name).first;
            }
        }

    for (int r = 1; r <= kRows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        if (!named[row]) continue;
        const MaterialRecord& material = s.MaterialTable[row];
        const std::string stored = material.Name.trimmed(), name = out.Names[row], number = std::to_string(r);
        if (HasModulus(material) && !Written(material)) {
            const ValueRefusal why = *CheckMaterial(material, false);
            out.Notes.push_back(PickLanguageText(
                s, "malzeme \"" + stored + "\" (satir " + number + ") yazilmadi: " + why.Turkish +
                       "; onu kullanan eleman yok.",
                "material \"" + stored + "\" (row " + number + ") is not written: " + why.English +
                    "; no member uses it."));
            continue;
        }
        if (!Written(material)) {
            // Its sections name it, and the import names it again where it finds no such material.
            const std::string turkish = stored.empty() ? "adsiz malzeme satiri " + number
                                                       : "malzeme \"" + stored + "\" (satir " + number + ")";
            const std::string english = stored.empty() ? "material row " + number + " (no name)"
                                                       : "material \"" + stored + "\" (row " + number + ")";
            out.Notes.push_back(PickLanguageText(
                s, turkish + " elastisite modulu olmadigindan yazilmadi: elemanlari (" +
                       MemberNames(s, use.members[row], false) + ") ilk malzemeyle geri gelir.",
                english + " has no modulus of elasticity and is not written: its members (" +
                    MemberNames(s, use.members[row], true) + ") come back in the first material."));
            continue;
        }
        if (stored.empty()) {
            out.Notes.push_back(PickLanguageText(s, "malzeme satiri " + number + " adsiz: " + name + " olarak yazildi.",
                                                 "material row " + number + " has no name: it is written as " +
                                                     name + "."));
        } else if (name != readAs[row]) {
            out.Notes.push_back(PickLanguageText(
                s, "malzeme \"" + stored + "\" (satir " + number + "), " + name + " olarak yazildi: " + readAs[row] +
                       " baska bir malzemenin adi.",
                "material \"" + stored + "\" (row " + number + ") is written as " + name + ": " + readAs[row] +
                    " is another material's name."));
        } else if (name != stored) {
            out.Notes.push_back(PickLanguageText(s, "malzeme \"" + stored + "\" (satir " + number + "), " + name +
                                                        " olarak yazildi.",
                                                 "material \"" + stored + "\" (row " + number +
                                                     ") is written as " + name + "."));
        }
        out.Lines.push_back("NAME=" + name + "  IDES=C  ");
        out.Lines.push_back("   T=0  E=" + S2kExactNumberText(material.E, "############0.####") +
                            "  U=" + S2kExactNumberText(material.Poisson, "#0.############") +
                            "  A=" + S2kExactNumberText(material.Thermal, "#0.############"));
    }
    if (!use.outside.empty())
        out.Notes.push_back(PickLanguageText(
            s, "elemanlar " + MemberNames(s, use.outside, false) + " modelde olmayan bir malzeme satiri adliyor: "
                   "ilk malzemeyle geri gelirler.",
            "members " + MemberNames(s, use.outside, true) + " name a material row the model does not have: they "
                "come back in the first material."));
    return out;
}

}  // namespace kiv3d
