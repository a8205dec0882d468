/*
 * Checks a model before it is written as an ".S2K" file and returns the first thing the import
 * could not give back. A Refusal object is passed through the checks on joints, members,
 * materials, loads and table room, in that order. It keeps only the first message set, and each
 * check's loop stops once one is found, so the order of the calls decides which problem is
 * reported. S2kReadBackRefusal is a second check, made on the lines already written, by reading
 * them into a copy of the state.
 */
#include "spaceframe/exchange/s2k_export_refusal.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/text/refused_value_text.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/exchange/s2k_export_sections.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/split_member_load.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/table_room.h"

namespace kiv3d {

namespace {

using platform::text::RefusedValueText;

// "Area 2E+19: beyond 1E+15, the largest value the file reads back" for a value beyond the import's range.
std::optional<ValueRefusal> BeyondTheFile(const std::string& turkishName, const std::string& englishName,
                                          double value) {
    // A value passes only when it is finite and within the limit either side of zero, so NaN and
    // both infinities are refused too. A value of -2E+19 fails on its absolute size.
    if (std::isfinite(value) && std::abs(value) <= kS2kLargestValue) return std::nullopt;
    const std::string shown = RefusedValueText(value), limit = RefusedValueText(kS2kLargestValue);
    return ValueRefusal{turkishName + " " + shown + ": dosyanin geri okudugu en buyuk deger olan " + limit +
                            "'in otesinde",
                        englishName + " " + shown + ": beyond " + limit + ", the largest value the file reads back"};
}

// Holds one message for the whole export, made in the language the state chooses; it keeps a
// reference to the state and must not outlive it.
class Refusal {
public:
    explicit Refusal(const ProgramState& s) : s_(s) {}

    // The first refusal found: where the value stands (both languages) and why.
    void Set(const std::string& turkishWhere, const std::string& englishWhere, const ValueRefusal& why) {
        // Only the first call takes effect, so a later check cannot overwrite the first problem
        // found. The message reads "where: why." with the reason in the same language as the
        // place.
        if (!found_) found_ = PickLanguageText(s_, turkishWhere + ": " + why.Turkish + ".", englishWhere + ": " + why.English + ".");
    }
    // Takes a message already complete in both languages, with no place and reason to join.
    void Set(const std::string& turkish, const std::string& english) {
        if (!found_) found_ = PickLanguageText(s_, turkish, english);
    }
    bool Found() const { return found_.has_value(); }
    std::optional<std::string> Result() const { return found_; }

private:
    const ProgramState& s_;
    std::optional<std::string> found_;
};

// Tables keep row 0 unused, so a count is clamped to the last row. For example, a count of 50 in a
// table of size 31 gives 30, and a negative count gives 0.
int Rows(int count, std::size_t tableSize) { return std::clamp<int>(count, 0, static_cast<int>(tableSize) - 1); }

void CheckJoints(const ProgramState& s, Refusal& refusal) {
    const int joints = Rows(s.JointCount, s.JointTable.size());
    for (int j = 1; j <= joints && !refusal.Found(); ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        // The axis letter serves as the name in both languages.
        const struct { const char* axis; float value; } coordinates[] = {{"X", joint.X}, {"Y", joint.Y}, {"Z", joint.Z}};
        for (const auto& c : coordinates)
            if (const auto why = BeyondTheFile(c.axis, c.axis, c.value))
                refusal.Set("dugum " + std::to_string(j), "joint " + std::to_string(j), *why);
    }
}

void CheckMembers(const ProgramState& s, Refusal& refusal) {
    const int members = Rows(s.MemberCount, s.MemberTable.size());
    for (int m = 1; m <= members && !refusal.Found(); ++m) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(m)];
        const std::string name = member.Name.trimmed();
        const std::string turkish = "eleman " + name, english = "member " + name;
        // Within one member every value is still checked, but Set ignores all but the first
        // refusal.
        if (const auto why = BeyondTheFile("aci", "angle", member.Angle)) refusal.Set(turkish, english, *why);
        const std::string section = member.Section.trimmed();
        const struct {
            SectionValue which;
            const char* turkish;
            const char* english;
            float value;
        } values[] = {{SectionValue::Area, "Alan", "Area", member.Area},
                      {SectionValue::Ix, "Ix atalet momenti", "Moment of inertia Ix", member.Ix},
                      {SectionValue::Iy, "Iy atalet momenti", "Moment of inertia Iy", member.Iy},
                      {SectionValue::Ib, "Ib burulma sabiti", "Torsion constant Ib", member.Ib}};
        for (const auto& v : values) {
            std::optional<ValueRefusal> why = CheckSectionValue(v.which, v.value);
            // The range check runs only when the section check has no objection, so a value is
            // refused for one reason at most.
            if (!why) why = BeyondTheFile(v.turkish, v.english, v.value);
            if (why) refusal.Set(turkish + " (kesit " + section + ")", english + " (section " + section + ")", *why);
        }
    }
}

// A material a member uses is written when it has a modulus; its values must then be ones the import takes.
void CheckMaterials(const ProgramState& s, Refusal& refusal) {
    for (int row = 1; row <= ProgramState::MaterialBound && !refusal.Found(); ++row) {
        const MaterialRecord& material = s.MaterialTable[static_cast<std::size_t>(row)];
        // The negated comparison also skips a NaN modulus. A row that is unused or has no modulus
        // is never checked here, whatever its other values.
        if (!(material.E > 0) || !MaterialInUse(s, row)) continue;
        if (const auto why = CheckMaterial(material, true)) {
            const std::string name = material.Name.trimmed();
            refusal.Set("malzeme " + name, "material " + name, *why);
        }
    }
}

// A load of case 0 is reported as case 1, and case 3 stays 3.
int LoadingOf(int loadCase) { return loadCase == 0 ? 1 : loadCase; }

void CheckLoads(const ProgramState& s, Refusal& refusal) {
    const int members = Rows(s.MemberCount, s.MemberTable.size());
    const int memberLoads = Rows(s.MemberLoadCount, s.MemberLoadTable.size());
    for (int i = 1; i <= memberLoads && !refusal.Found(); ++i) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(i)];
        // A load naming no member within the table is skipped, not refused.
        if (load.Member < 1 || load.Member > members) continue;
        if (const auto why = CheckMemberLoad(load)) {
            const std::string name = s.MemberTable[static_cast<std::size_t>(load.Member)].Name.trimmed();
            const std::string c = std::to_string(LoadingOf(load.LoadCase));
            refusal.Set(name + " elemaninin yukleme " + c + " eleman yuku",
                        "member load of " + name + " in load case " + c, *why);
        }
    }
    // Joint loads are counted by TableRowsInUse, not by a stored count as member loads are.
    const int jointLoads = TableRowsInUse(s, ModelTable::JointLoads);
    for (int i = 1; i <= jointLoads && !refusal.Found(); ++i) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(i)];
        if (const auto why = CheckJointLoad(load)) {
            const std::string joint = std::to_string(load.Joint), c = std::to_string(LoadingOf(load.LoadCase));
            refusal.Set(joint + " numarali dugumun yukleme " + c + " dugum yuku",
                        "joint load of joint " + joint + " in load case " + c, *why);
        }
    }
}

// The import's tables: one section row per section line, one member-load row per span-load line (a member's
// load split at its inner joints gives one line per element it reaches).
void CheckTableRoom(ProgramState& s, Refusal& refusal) {
    // Counting lines costs a full section pass and load splitting, so the count is skipped once
    // something is refused.
    if (refusal.Found()) return;
    // Each member gives at most one line, so a model of no more members needs no count.
    const std::size_t sections =
        s.MemberCount > static_cast<int>(kS2kSectionListBound) ? S2kFrameSections(s).Lines.size() : 0;
    // The section count stays 0 for a model with no more members than the bound, so this test can
    // only fail for larger models.
    if (sections > kS2kSectionListBound) {
        const std::string n = std::to_string(sections), most = std::to_string(kS2kSectionListBound);
        refusal.Set("elemanlar " + n + " kesit satiri gerektiriyor (her kesit adi ve deger takimi icin bir); dosya "
                        "en fazla " + most + " tanesini geri okur.",
                    "the members need " + n + " section lines (one for each section name and set of values); the "
                        "file reads back at most " + most + ".");
        return;
    }
    const int members = Rows(s.MemberCount, s.MemberTable.size());
    const int memberLoads = Rows(s.MemberLoadCount, s.MemberLoadTable.size());
    // Each member's analysis elements are listed in element order, and elements naming no member
    // within the table are dropped.
    std::vector<std::vector<int>> elementsOf(static_cast<std::size_t>(members) + 1);
    const int elements = Rows(s.AnalysisElementCount, s.AnalysisElementTable.size());
    for (int e = 1; e <= elements; ++e) {
        const int m = s.AnalysisElementTable[static_cast<std::size_t>(e)].Member;
        if (m >= 1 && m <= members) elementsOf[static_cast<std::size_t>(m)].push_back(e);
    }
    // The number of lines is summed as a long long, since it can grow beyond the count of loads. A
    // load on a member of three elements may add three.
    long long pieces = 0;
    for (int i = 1; i <= memberLoads; ++i) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(i)];
        if (load.Member < 1 || load.Member > members) continue;
        const auto& own = elementsOf[static_cast<std::size_t>(load.Member)];
        // A load on a member of one element gives one line at most.
        pieces += own.size() <= 1 ? 1 : static_cast<long long>(SplitMemberLoad(s, i, load.Member, own).size());
    }
    // Each load within the bound is still refused once all its split pieces together exceed it.
    if (pieces > ProgramState::MemberLoadBound) {
        const std::string n = std::to_string(pieces), most = std::to_string(ProgramState::MemberLoadBound);
        refusal.Set("eleman yukleri, elemanlarin ic dugumlerinde bolununce " + n + " yuk satiri oluyor; dosya en "
                        "fazla " + most + " tanesini geri okur.",
                    "the member loads, split at the members' inner joints, make " + n + " load lines; the file "
                        "reads back at most " + most + ".");
    }
}

}  // namespace

// Takes the state as non-const because the table-room check builds section lines and splits loads
// from it.
std::optional<std::string> S2kExportRefusal(ProgramState& s) {
    Refusal refusal(s);
    CheckJoints(s, refusal);
    CheckMembers(s, refusal);
    CheckMaterials(s, refusal);
    CheckLoads(s, refusal);
    // Runs last because it is the costliest check, and it returns at once when an earlier check
    // has refused.
    CheckTableRoom(s, refusal);
    return refusal.Result();
}

std::optional<std::string> S2kReadBackRefusal(const ProgramState& s, const std::vector<std::string>& lines) {
    // The import writes into this copy, so the caller's state is left as it was.
    auto scratch = std::make_unique<ProgramState>(s);
    scratch->AttachHost(nullptr);
    std::vector<std::string> notes;
    // The import's notes are gathered here and then dropped, because only its refusal matters to
    // this check.
    const std::optional<std::string> refused = ReadS2kLines(*scratch, lines, notes);
    if (!refused) return std::nullopt;
    // The prefix follows the caller's language choice and is joined to the import's own message.
    return PickLanguageText(s, "iceri aktarimi onu geri cevirirdi: ", "its import would refuse it: ") + *refused;
}

}  // namespace kiv3d
