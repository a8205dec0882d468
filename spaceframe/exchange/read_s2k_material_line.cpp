// MATERIAL block: a material per "NAME=" line, with its modulus of elasticity ("E="), Poisson ratio ("U=")
// and thermal coefficient ("A=") on that line or the lines after it ("T=0 E=... U=..."), in the file's units.
// The materials go into the model's table once the whole file is read, and each member takes the one its
// section names.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_number_text.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {

namespace {

// A value of the material being read, held to a model's range and refused as the model refuses it, quoting the
// field as the line holds it ("E=-3000000").
void ReadValue(S2kImportModel& m, const S2kField& quoted, double value, float& field, bool& given,
               ValueCheck (*check)(double)) {
    const float read = m.Single(value, quoted, quoted.First);
    if (m.failure) return;
    if (const auto why = check(read)) {
        const ValueRefusal refusal = QuotedAsHeld(*why, read, m.Quote(quoted));
        m.Fail(refusal.Turkish + ".", refusal.English + ".");
        return;
    }
    if (given) {
        // A second temperature's values ("T=20 E=..."): the model holds one set.
        const std::string name = m.materials.back().Name;
        m.Note("malzeme " + name + " degerlerini yeniden veriyor (baska bir sicaklik): ilk degerleri alindi.",
               "material " + name + " gives its values again (another temperature): its first values are kept.");
        return;
    }
    field = read;
    given = true;
}

ValueCheck ModulusCheck(double e) { return CheckElasticModulus(e, false); }

bool SameValues(const S2kMaterialRecord& a, const S2kMaterialRecord& b) {
    return a.E == b.E && a.Poisson == b.Poisson && a.Thermal == b.Thermal && a.GivesE == b.GivesE &&
           a.GivesU == b.GivesU && a.GivesA == b.GivesA;
}

// "E=21000000, U=0.25"
std::string ValuesText(const MaterialRecord& material) {
    const auto shown = [](float value) {
        std::string text = S2kExactNumberText(value, "0.");
        if (text.back() == '.') text.pop_back();
        return text;
    };
    return "E=" + shown(material.E) + ", U=" + shown(material.Poisson);
}

// Why a material a section names has no row of the table.
enum class LeftOut { NotInFile, NoModulus, BeyondTable };

struct LeftOutMaterial {
    std::string name;
    LeftOut why = LeftOut::NotInFile;
    std::vector<std::string> sections;
};

}  // namespace

void ReadS2kMaterialLine(S2kImportModel& m, const std::string& line) {
    m.Split(line);
    if (m.failure || !m.LeadingTextsRead(0)) return;
    const double modulus = m.units.force / (m.units.length * m.units.length);
    // A material's NAME= line begins it, wherever NAME= stands on the line ("IDES=S NAME=STEEL E=..."); its
    // values follow on that line or the lines after it.
    if (const S2kField* nameField = m.Key("NAME")) {
        const std::optional<std::string> name = m.NameGiven(*nameField);
        if (!name) return;
        S2kMaterialRecord material;
        material.Name = Name12(*name).trimmed();
        const std::size_t at = S2kFindKeyAsWritten(m.lineAsWritten, "NAME=").second;
        material.WrittenName = m.AsWritten(*name, at == std::string::npos ? 0 : at);
        if (material.Name != *name) {
            const std::string shown = m.Shown(*name);
            m.Note("malzeme adi " + shown + " 12 karakterden uzun; " + material.Name + " olarak okundu.",
                   "material name " + shown + " is longer than 12 characters; it is read as " + material.Name + ".");
        }
        material.LineNumber = m.lineNumber;
        m.materials.push_back(material);
        m.took = true;
    }
    for (const S2kField& field : m.keys.fields) {
        if (m.failure) return;
        const std::string_view key = S2kKeyName(m.fields[field.Key]);
        if (key == "NAME") continue;
        if (key == "W" || key == "M") {
            // The weight and the mass per volume: no analysis of Kiv3D takes them.
            m.took = true;
            const std::string name = m.materials.empty() ? std::string() : m.materials.back().Name;
            if (key == "W")
                NoteS2kFieldNotRead(m, field.Key, "malzeme " + name + ", birim hacim agirligi", "material " + name +
                                    ", weight per volume", "Kiv3D malzemeden oz agirlik almaz; yuk olarak girin",
                                    "Kiv3D takes no self weight from a material; give it as loads");
            else
                NoteS2kFieldNotRead(m, field.Key, "malzeme " + name + ", birim hacim kutlesi", "material " + name +
                                    ", mass per volume", "Kiv3D kutle kullanmaz", "Kiv3D analyses no masses");
            continue;
        }
        if (key == "IDES" || key == "T") {
            m.took = true;  // the design kind and the temperature of the values change no analysis
            continue;
        }
        if (key != "E" && key != "U" && key != "A") {
            NoteUnknownS2kField(m, field.Key);
            continue;
        }
        m.took = true;
        if (m.materials.empty()) {
            m.Note("malzeme degerleri atlandi: once NAME= satiri yok.",
                   "material values skipped: no NAME= line of a material before them.");
            return;
        }
        if (!m.NumbersGiven(field, 1, 1)) return;
        S2kMaterialRecord& material = m.materials.back();
        const double v = m.Number(field, 0);
        if (key == "E") ReadValue(m, field, v * modulus, material.E, material.GivesE, ModulusCheck);
        else if (key == "U") ReadValue(m, field, v, material.Poisson, material.GivesU, CheckPoissonRatio);
        else ReadValue(m, field, v, material.Thermal, material.GivesA, CheckThermalCoefficient);
    }
}

void ResolveS2kMaterials(S2kImportModel& m) {
    ProgramState& s = m.s;
    // The first material of each name; a later one of other values is named.
    std::vector<const S2kMaterialRecord*> firsts;
    std::map<std::string, const S2kMaterialRecord*> byName;
    for (const S2kMaterialRecord& material : m.materials) {
        const auto [it, added] = byName.emplace(material.Name, &material);
        if (added) {
            firsts.push_back(&material);
        } else if (!SameValues(*it->second, material)) {
            const std::string first = std::to_string(it->second->LineNumber);
            m.lineNumber = material.LineNumber;
            m.Note("malzeme " + material.Name + " baska degerlerle yeniden veriliyor (ilki satir " + first +
                       "): satir " + first + " degerleri alindi.",
                   "material " + material.Name + " is given again with other values (first on line " + first +
                       "): the values of line " + first + " are kept.");
        }
    }
    // The materials with a modulus make the table, in file order; without any the new model's stay.
    std::map<std::string, LeftOut> notTaken;
    int rows = 0;
    for (const S2kMaterialRecord* material : firsts) {
        if (!(material->E > 0)) notTaken[material->Name] = LeftOut::NoModulus;
        else if (rows >= ProgramState::MaterialBound) notTaken[material->Name] = LeftOut::BeyondTable;
        else ++rows;
    }
    if (rows > 0) {
        for (int r = 1; r <= ProgramState::MaterialBound; ++r) s.MaterialTable[static_cast<std::size_t>(r)] = MaterialRecord{};
        int row = 0;
        for (const S2kMaterialRecord* material : firsts) {
            if (!(material->E > 0) || row >= ProgramState::MaterialBound) continue;
            MaterialRecord& record = s.MaterialTable[static_cast<std::size_t>(++row)];
            record.Name = material->Name;
            record.E = material->E;
            record.Poisson = material->Poisson;
            record.Thermal = material->Thermal;
        }
    }
    // The row of the material a section names: the one of its name, else the one of its name apart from Turkish
    // letter case (MAT=çelik, read as ÇELIK, for NAME=ÇELİK).
    std::vector<std::string> held(ProgramState::MaterialBound + 1), heldWritten(ProgramState::MaterialBound + 1);
    for (int r = 1; r <= ProgramState::MaterialBound; ++r) {
        const MaterialRecord& record = s.MaterialTable[static_cast<std::size_t>(r)];
        if (record.E > 0) held[static_cast<std::size_t>(r)] = S2kUpperCase(record.Name.trimmed());
    }
    std::vector<std::size_t> heldLine(ProgramState::MaterialBound + 1);
    if (rows > 0) {
        int row = 0;
        for (const S2kMaterialRecord* material : firsts) {
            if (!(material->E > 0) || row >= ProgramState::MaterialBound) continue;
            heldWritten[static_cast<std::size_t>(++row)] = material->WrittenName;
            heldLine[static_cast<std::size_t>(row)] = material->LineNumber;
        }
    }
    // Materials of two names that differ only in Turkish letter case (ÇELİK, ÇELIK) both match a name written as
    // neither (MAT=çelik, read as ÇELIK): it takes the one of its Turkish capitals (ÇELİK), else the one of its
    // name as read, and the notes name them all, once for each name as written. It took ÇELIK without a word.
    std::map<std::string, int> chosenFor;
    const auto findRow = [&](const std::string& name, const std::string& written) {
        const std::string key = S2kNameKey(name);
        std::vector<int> matching;  // a row of each name
        for (int r = 1; r <= ProgramState::MaterialBound; ++r) {
            const std::string& one = held[static_cast<std::size_t>(r)];
            if (one.empty() || S2kNameKey(one) != key) continue;
            if (std::none_of(matching.begin(), matching.end(),
                             [&](int other) { return held[static_cast<std::size_t>(other)] == one; }))
                matching.push_back(r);
        }
        if (matching.size() >= 2 && !written.empty()) {
            for (const int r : matching)
                if (heldWritten[static_cast<std::size_t>(r)] == written) return r;  // the name as it stands
            if (const auto it = chosenFor.find(written); it != chosenFor.end()) return it->second;
            const std::string capitals = S2kTurkishCapitals(written);
            int chosen = 0;
            for (const int r : matching)
                if (chosen == 0 && S2kTurkishCapitals(heldWritten[static_cast<std::size_t>(r)]) == capitals) chosen = r;
            const bool byCapitals = chosen != 0;
            for (const int r : matching)
                if (chosen == 0 && held[static_cast<std::size_t>(r)] == name) chosen = r;
            if (chosen == 0) chosen = matching.front();
            chosenFor[written] = chosen;
            std::string namesTurkish, namesEnglish;
            for (std::size_t k = 0; k < matching.size(); ++k) {
                const auto r = static_cast<std::size_t>(matching[k]);
                const std::string shown = m.Shown(heldWritten[r]), line = std::to_string(heldLine[r]);
                const bool last = k + 1 == matching.size();
                namesTurkish += (k == 0 ? "" : last ? " ve " : ", ") + shown + " (satir " + line + ")";
                namesEnglish += (k == 0 ? "" : last ? " and " : ", ") + shown + " (line " + line + ")";
            }
            std::size_t sectionLine = 0;
            for (std::size_t r = 1; r < m.sections.size() && sectionLine == 0; ++r)
                if (m.sections[r].MaterialWritten == written) sectionLine = m.sections[r].LineNumber;
            const std::string given = m.Shown(written), taken = m.Shown(heldWritten[static_cast<std::size_t>(chosen)]);
            m.NoteAt(sectionLine,
                     "malzeme " + given + " yalnizca Turkce buyuk/kucuk harfle (i/I, ı/I) ayrilan " + namesTurkish +
                         " malzemelerine uyuyor: kesitleri " + taken + " malzemesini aldi, " +
                         (byCapitals ? "adin Turkce buyuk harfle yazilisini." : "adin okundugu bicimi."),
                     "material " + given + " matches materials " + namesEnglish +
                         ", which differ only in Turkish letter case (i/İ, ı/I): its sections take " + taken + ", " +
                         (byCapitals ? "its name in Turkish capitals." : "its name as read."));
            return chosen;
        }
        for (int r = 1; r <= ProgramState::MaterialBound; ++r)
            if (!held[static_cast<std::size_t>(r)].empty() && held[static_cast<std::size_t>(r)] == name) return r;
        for (int r = 1; r <= ProgramState::MaterialBound; ++r)
            if (!held[static_cast<std::size_t>(r)].empty() && S2kNameKey(held[static_cast<std::size_t>(r)]) == key)
                return r;
        return 0;
    };
    // Found once for each name as written: a frame holds many members of few sections.
    std::map<std::string, int> rowFor;
    const auto rowOf = [&](const std::string& name, const std::string& written) {
        const auto [it, added] = rowFor.emplace(name + '\n' + written, 0);
        if (added) it->second = findRow(name, written);
        return it->second;
    };
    // Each member in the material its section names; one the table lacks takes the first.
    std::vector<LeftOutMaterial> leftOut;
    for (std::size_t r = 1; r < m.members.size(); ++r) {
        S2kMemberRow& member = m.members[r];
        member.Record.Material = 0;
        if (member.Material.empty()) continue;
        if (const int row = rowOf(member.Material, member.MaterialWritten)) {
            member.Record.Material = static_cast<std::int16_t>(row - 1);
            continue;
        }
        auto it = std::find_if(leftOut.begin(), leftOut.end(), [&](const auto& e) { return e.name == member.Material; });
        if (it == leftOut.end()) {
            const auto reason = notTaken.find(member.Material);
            it = leftOut.insert(leftOut.end(), {member.Material, reason == notTaken.end() ? LeftOut::NotInFile : reason->second, {}});
        }
        if (std::find(it->sections.begin(), it->sections.end(), member.SectionName) == it->sections.end())
            it->sections.push_back(member.SectionName);
    }
    // A material left out that no section names is told on its own line.
    for (const S2kMaterialRecord* material : firsts) {
        const auto reason = notTaken.find(material->Name);
        if (reason == notTaken.end() ||
            std::any_of(leftOut.begin(), leftOut.end(), [&](const auto& e) { return e.name == material->Name; }))
            continue;
        m.lineNumber = material->LineNumber;
        if (reason->second == LeftOut::NoModulus)
            m.Note("malzeme " + material->Name + " elastisite modulu (E=) vermiyor: okunmadi.",
                   "material " + material->Name + " gives no modulus of elasticity (E=): it is not read.");
        else
            m.Note("malzeme " + material->Name + " bir modelin tuttugu 10 malzemenin otesinde: okunmadi.",
                   "material " + material->Name + " is beyond the 10 materials a model holds: it is not read.");
    }
    const MaterialRecord& first = s.MaterialTable[1];
    for (const LeftOutMaterial& material : leftOut) {
        // The sections by name, the first few of a long list and how many more.
        constexpr std::size_t kNamed = 10;
        std::string sections;
        for (std::size_t k = 0; k < material.sections.size() && k < kNamed; ++k)
            sections += (sections.empty() ? "" : ", ") + material.sections[k];
        const std::string more = material.sections.size() > kNamed
                                     ? std::to_string(material.sections.size() - kNamed)
                                     : std::string();
        const bool one = material.sections.size() == 1;
        const char* turkishWhy = material.why == LeftOut::NoModulus   ? "elastisite modulu (E=) vermiyor"
                                 : material.why == LeftOut::BeyondTable ? "bir modelin tuttugu 10 malzemenin otesinde"
                                                                         : "dosyanin malzemeleri arasinda yok";
        const char* englishWhy = material.why == LeftOut::NoModulus   ? "gives no modulus of elasticity (E=)"
                                 : material.why == LeftOut::BeyondTable ? "is beyond the 10 materials a model holds"
                                                                         : "is not among the file's materials";
        const std::string taken = first.Name.trimmed() + " (" + ValuesText(first) + ")";
        // The line that names the material: its own NAME= line, else the first section line that names it.
        std::size_t line = 0;
        if (const auto own = byName.find(material.name); own != byName.end()) line = own->second->LineNumber;
        for (std::size_t r = 1; r < m.sections.size() && line == 0; ++r)
            if (m.sections[r].Material == material.name) line = m.sections[r].LineNumber;
        const std::string at = line == 0 ? std::string() : std::to_string(line) + ": ";
        m.NoteText(
            (at.empty() ? "" : "satir " + at) + material.name + " malzemesi (" + (one ? "kesit " : "kesitler ") +
                sections + (more.empty() ? "" : " ve " + more + " kesit daha") + ") " + turkishWhy + ": elemanlari " +
                taken + " aldi.",
            (at.empty() ? "" : "line " + at) + "material " + material.name + " (" + (one ? "section " : "sections ") +
                sections + (more.empty() ? "" : " and " + more + " more") + ") " + englishWhy + ": " +
                (one ? "its" : "their") + " members take " + taken + ".");
    }
}

}  // namespace kiv3d
