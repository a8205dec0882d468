#include "spaceframe/model/data_cleanup.h"

#include "platform/text/ascii_letters.h"
#include "spaceframe/model/end_results.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/next_member_numbers.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/vector_routines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace kiv3d {
namespace {

// ---- Coincident joints ----

// Joints sorted into cubic cells twice the merge distance wide, so that a joint is compared only with the
// joints in its own and the 26 neighbouring cells.
class JointCells {
public:
    static constexpr double kCell = 2.0 * kJointMergeDistance;

    // The cell of a coordinate; false for a coordinate that is not a finite number (it is near nothing).
    static bool cellOf(const JointRecord& j, std::array<std::int64_t, 3>& cell)
    {
        const std::array<double, 3> p{j.X, j.Y, j.Z};
        for (std::size_t k = 0; k < 3; ++k) {
            if (!std::isfinite(p[k])) return false;
            cell[k] = static_cast<std::int64_t>(std::clamp(std::floor(p[k] / kCell), -1e15, 1e15));
        }
        return true;
    }

    void add(int joint, const std::array<std::int64_t, 3>& cell) { cells_[cell].push_back(joint); }

    template <typename Visit>
    void forJointsNear(const std::array<std::int64_t, 3>& cell, Visit visit) const
    {
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = cells_.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (found == cells_.end()) continue;
                    for (const int joint : found->second) visit(joint);
                }
    }

private:
    std::map<std::array<std::int64_t, 3>, std::vector<int>> cells_;
};

bool CloserThanMergeDistance(const JointRecord& a, const JointRecord& b)
{
    const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
    const double dz = static_cast<double>(a.Z) - b.Z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)) < kJointMergeDistance;
}

// ---- Supports of merged joints ----

// How many directions a support code holds; the codes nest (roller within pinned within fixed).
int SupportStrength(int code)
{
    const std::array<bool, 7> held = SupportRestraints(code);
    return static_cast<int>(std::count(held.begin() + 1, held.end(), true));
}

// How a joint's support ranks among coincident joints: one the user typed before any set for a free member
// end (those are set again after every joint page store, and a merged joint is seldom a free end any more),
// then the one holding more directions.
int SupportRank(const JointRecord& joint)
{
    const bool typed = joint.Support != 0 && joint.SupportChanged != 0;
    return (typed ? 10 : 0) + SupportStrength(joint.Support);
}

std::string SupportName(const ProgramState& s, int code)
{
    switch (code) {
    case 1: return PickLanguageText(s, "ankastre", "fixed");
    case 2: return PickLanguageText(s, "mafsalli", "pinned");
    case 3: return PickLanguageText(s, "kayici", "roller");
    default: return NumberText(code);
    }
}

// What the merge did, in joint numbers before it: which joint went into which (the first ten pairs) and
// which joint took over a stronger support.
std::string MergeReport(const ProgramState& s, const std::vector<int>& repeats, const std::vector<int>& stays,
                        const std::vector<int>& supportFrom)
{
    constexpr int kPairsListed = 10;
    int merged = 0;
    std::string pairsTurkish, pairsEnglish;
    for (std::size_t j = 1; j < repeats.size(); ++j) {
        if (repeats[j] == 0) continue;
        if (++merged > kPairsListed) continue;
        const std::string from = std::to_string(j), to = std::to_string(stays[j]);
        pairsTurkish += (pairsTurkish.empty() ? "" : ", ") + from + " -> " + to;
        pairsEnglish += (pairsEnglish.empty() ? "" : ", ") + from + " into " + to;
    }
    if (merged > kPairsListed) {
        const std::string more = std::to_string(merged - kPairsListed);
        pairsTurkish += " ve " + more + " dugum daha";
        pairsEnglish += " and " + more + " more";
    }
    std::string turkish = std::to_string(merged) +
                          " dugum bulundugu yerdeki dugumle birlestirildi (temizlemeden onceki numaralar): " +
                          pairsTurkish + ".";
    std::string english = std::to_string(merged) +
                          (merged == 1 ? " joint was merged into the joint at its place"
                                       : " joints were merged into the joint at their place") +
                          " (numbers before the clean-up): " + pairsEnglish + ".";
    for (std::size_t k = 1; k < supportFrom.size(); ++k) {
        const int from = supportFrom[k];
        if (from == 0) continue;
        const std::string kept = std::to_string(k), source = std::to_string(from);
        const std::string name = SupportName(s, s.JointTable[k].Support);
        turkish += " " + kept + " nolu dugum " + source + " nolu dugumun " + name + " mesnedini aldi.";
        english += " Joint " + kept + " takes the " + name + " support of joint " + source + ".";
    }
    return PickLanguageText(s, turkish, english);
}

// ---- Table rows ----

bool JointInTable(const ProgramState& s, std::int32_t joint) { return joint >= 1 && joint <= s.JointCount; }

// The rows of one load case that the merge gathered on a joint become one row holding their sum, in the
// place of the first: the joint page shows and edits the first row of a joint and case, and the analysis
// adds them all, so the page shows the load the analysis takes. Rows are gathered by the case the analysis
// gives them: a row of load case 0 counts as case 1, and a gathered row is stored under that case, where
// the page finds it. Rows of joints no merge reached stay as they are. A row whose sum would be a load the
// model cannot hold (beyond the largest load, which no file takes) is not added: it stays a row of its own on
// the joint, as the analysis takes it anyway, and the joint and load case are given back to be named.
std::vector<std::pair<std::int32_t, int>> AddUpMergedJointLoads(ProgramState& s, const std::vector<int>& stays)
{
    std::vector<std::pair<std::int32_t, int>> notAdded;
    std::vector<std::uint8_t> gathers(stays.size(), 0);
    for (std::size_t j = 1; j < stays.size(); ++j)
        if (stays[j] != static_cast<int>(j)) gathers[static_cast<std::size_t>(stays[j])] = 1;
    const auto gathering = [&](std::int32_t joint) {
        return joint >= 1 && static_cast<std::size_t>(joint) < gathers.size() && gathers[static_cast<std::size_t>(joint)] != 0;
    };
    std::map<std::pair<std::int32_t, int>, int> firstRow;
    const int rows = JointLoadListLength(s);
    int kept = 0;
    for (int row = 1; row <= rows; ++row) {
        JointLoadRecord load = s.JointLoadTable[row];
        if (gathering(load.Joint)) {
            if (load.LoadCase == 0) load.LoadCase = 1;
            const auto [first, fresh] = firstRow.try_emplace({load.Joint, load.LoadCase}, kept + 1);
            if (!fresh) {
                JointLoadRecord sum = s.JointLoadTable[first->second];
                sum.Px += load.Px;
                sum.Py += load.Py;
                sum.Pz += load.Pz;
                sum.Mx += load.Mx;
                sum.My += load.My;
                sum.Mz += load.Mz;
                if (!CheckJointLoad(sum)) {
                    s.JointLoadTable[first->second] = sum;
                    continue;
                }
                const std::pair<std::int32_t, int> where{load.Joint, load.LoadCase};
                if (std::find(notAdded.begin(), notAdded.end(), where) == notAdded.end()) notAdded.push_back(where);
            }
        }
        s.JointLoadTable[++kept] = load;
    }
    for (int row = kept + 1; row <= rows; ++row) s.JointLoadTable[row] = s.JointLoadTable[0];
    return notAdded;
}

// The joints whose loads were not added up, in numbers before the clean-up (as the merge report gives them):
// "The loads of merged joints were not added up (joint 3 in load case 1): their sum would exceed 10000000000.
// ..." The first five are named, the rest counted; empty when every sum was taken.
std::string NotAddedReport(const ProgramState& s, const std::vector<std::pair<std::int32_t, int>>& notAdded)
{
    if (notAdded.empty()) return {};
    constexpr std::size_t kNamed = 5;
    std::string turkish, english;
    for (std::size_t k = 0; k < notAdded.size() && k < kNamed; ++k) {
        const std::string joint = std::to_string(notAdded[k].first), loadCase = std::to_string(notAdded[k].second);
        turkish += (turkish.empty() ? "" : ", ") + joint + " nolu dugum yukleme " + loadCase;
        english += (english.empty() ? "" : ", ") + std::string("joint ") + joint + " in load case " + loadCase;
    }
    if (notAdded.size() > kNamed) {
        const std::string more = std::to_string(notAdded.size() - kNamed);
        turkish += " ve " + more + " yer daha";
        english += " and " + more + " more";
    }
    const std::string largest = NumberText(LargestLoad);
    return " " + PickLanguageText(
                     s,
                     "Birlesen dugumlerin yukleri toplanmadi (" + turkish + "): toplamlari " + largest +
                         " sinirini asardi. Ayri satirlar olarak kaldilar; hesap hepsini alir, dugum sayfasi ilkini "
                         "gosterir.",
                     "The loads of merged joints were not added up (" + english + "): their sum would exceed " +
                         largest + ". They stay separate rows; the analysis takes them all, and the joint page "
                                   "shows the first.");
}

// Moves the members that `keep` accepts down into rows 1.., clears the rows after them up to the old count + 1
// (within the table) and sets MemberCount.
template <typename Keep>
int CompactMembers(ProgramState& s, Keep keep)
{
    const int oldCount = s.MemberCount;
    int kept = 0;
    for (int m = 1; m <= oldCount; ++m)
        if (keep(m)) {
            if (++kept != m) s.MemberTable[kept] = s.MemberTable[m];
        }
    const int clearTo = std::min(oldCount + 1, ProgramState::MemberBound);
    for (int m = kept + 1; m <= clearTo; ++m) s.MemberTable[m] = s.MemberTable[0];
    s.MemberCount = kept;
    return oldCount - kept;
}

// ---- Member names ----

// The highest number of the names that count for each counter letter, kept up to date while members are
// renamed one after the other, so that each renaming sees the counters NextMemberNumbers would give then.
class MemberNumberBook {
public:
    explicit MemberNumberBook(const ProgramState& s)
    {
        for (int m = 1; m <= s.MemberCount; ++m) add(s.MemberTable[m].Name.trimmed());
    }

    void rename(const std::string& from, const std::string& to)
    {
        const int slot = MemberNameCounterSlot(from);
        if (slot >= 0) {
            auto& numbers = numbers_[static_cast<std::size_t>(slot)];
            if (const auto found = numbers.find(MemberNameNumber(from)); found != numbers.end()) numbers.erase(found);
        }
        add(to);
    }

    // The counters, as NextMemberNumbers stores them.
    void storeCounters(ProgramState& s) const
    {
        for (std::size_t slot = 0; slot < numbers_.size(); ++slot) {
            const auto& numbers = numbers_[slot];
            const double highest = numbers.empty() ? 0 : std::max(0.0, *numbers.rbegin());
            s.MemberNameCounters[slot] = static_cast<float>(highest + 1);
        }
    }

private:
    void add(const std::string& name)
    {
        const int slot = MemberNameCounterSlot(name);
        if (slot >= 0) numbers_[static_cast<std::size_t>(slot)].insert(MemberNameNumber(name));
    }

    std::array<std::multiset<double>, 6> numbers_;
};

}  // namespace

std::vector<int> RepeatedJoints(const ProgramState& s)
{
    std::vector<int> repeats(static_cast<std::size_t>(s.JointCount) + 1, 0);
    JointCells cells;
    for (int j = 1; j <= s.JointCount; ++j) {
        std::array<std::int64_t, 3> cell{};
        if (!JointCells::cellOf(s.JointTable[j], cell)) continue;
        // Of several earlier joints the last one counts: of three coincident joints the third repeats the second.
        int& repeated = repeats[static_cast<std::size_t>(j)];
        cells.forJointsNear(cell, [&](int i) {
            if (i > repeated && CloserThanMergeDistance(s.JointTable[i], s.JointTable[j])) repeated = i;
        });
        cells.add(j, cell);
    }
    return repeats;
}

DataCleanupTicks DataCleanupPresets(const ProgramState& s)
{
    DataCleanupTicks ticks{};
    const std::vector<int> repeats = RepeatedJoints(s);
    ticks[0] = std::any_of(repeats.begin(), repeats.end(), [](int i) { return i > 0; });
    std::set<std::pair<std::int32_t, std::int32_t>> ends;
    std::set<std::tuple<std::string, std::int32_t, std::int32_t>> namedEnds;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!ends.insert({member.JointI, member.JointJ}).second) ticks[1] = true;
        if (!namedEnds.insert({member.Name.padded(), member.JointI, member.JointJ}).second) ticks[2] = true;
    }
    return ticks;
}

void RunDataCleanup(ProgramState& s, const DataCleanupTicks& ticks)
{
    const auto ticked = [&](DataCleanupOption option) { return ticks[static_cast<std::size_t>(option) - 1]; };
    if (ticked(DataCleanupOption::MergeJoints)) MergeCoincidentJoints(s);
    if (ticked(DataCleanupOption::RemoveRepeatedSameNameMembers))
        RemoveRepeatedMembers(s, true);
    else if (ticked(DataCleanupOption::RemoveRepeatedMembers))
        RemoveRepeatedMembers(s, false);
    if (ticked(DataCleanupOption::DeleteMemberLoads)) DeleteAllMemberLoads(s);
    if (ticked(DataCleanupOption::DeleteJointLoads)) DeleteAllJointLoads(s);
    if (ticked(DataCleanupOption::CorrectMemberNames)) CorrectMemberNames(s);
    if (std::any_of(ticks.begin(), ticks.end(), [](bool on) { return on; })) EndResults(s);
}

void MergeCoincidentJoints(ProgramState& s)
{
    const int n = s.JointCount;
    const std::vector<int> repeats = RepeatedJoints(s);
    if (std::none_of(repeats.begin(), repeats.end(), [](int i) { return i > 0; })) return;
    RenumberAfterDelete(s, 0);  // every member and joint stamped with its number before the merge

    // The joint each joint becomes: its own row when it repeats none, else the joint its earlier twin becomes
    // (a chain of coincident joints ends at its first joint).
    std::vector<int> stays(static_cast<std::size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        const int i = repeats[static_cast<std::size_t>(j)];
        stays[static_cast<std::size_t>(j)] = i > 0 ? stays[static_cast<std::size_t>(i)] : j;
    }

    // The joint that stays keeps the strongest support the user typed among the joints merged into it, else
    // the strongest set for a member end, so that no direction the user restrained is freed, now or by the
    // supports of member ends set again later; `supportFrom` names the joint whose support it took.
    std::vector<int> supportFrom(static_cast<std::size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        const int k = stays[static_cast<std::size_t>(j)];
        const JointRecord& merged = s.JointTable[j];
        JointRecord& kept = s.JointTable[k];
        if (k == j || SupportRank(merged) <= SupportRank(kept)) continue;
        kept.Support = merged.Support;
        kept.SupportChanged = merged.SupportChanged;
        supportFrom[static_cast<std::size_t>(k)] = j;
    }
    const std::string report = MergeReport(s, repeats, stays, supportFrom);

    // Joint loads move to the joint that stays; the renumbering below carries them to its new row.
    for (int row = 1, rows = JointLoadListLength(s); row <= rows; ++row) {
        std::int32_t& joint = s.JointLoadTable[row].Joint;
        if (joint >= 1 && joint <= n) joint = stays[static_cast<std::size_t>(joint)];
    }
    const std::string notAddedReport = NotAddedReport(s, AddUpMergedJointLoads(s, stays));

    // Members take the joints that stay. A member whose two ends become one joint has no length and goes.
    std::vector<std::uint8_t> collapsed(static_cast<std::size_t>(s.MemberCount) + 1, 0);
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        const bool distinctEnds = member.JointI != member.JointJ;
        for (std::int32_t* end : {&member.JointI, &member.JointJ})
            if (*end >= 1 && *end <= n) *end = stays[static_cast<std::size_t>(*end)];
        collapsed[static_cast<std::size_t>(m)] = distinctEnds && member.JointI > 0 && member.JointI == member.JointJ;
    }
    const int removedMembers = CompactMembers(s, [&](int m) { return collapsed[static_cast<std::size_t>(m)] == 0; });

    // The joints that stay move down in order; member ends follow them to their new rows.
    std::vector<int> newRow(static_cast<std::size_t>(n) + 1, 0);
    int kept = 0;
    for (int j = 1; j <= n; ++j) {
        if (repeats[static_cast<std::size_t>(j)] > 0) continue;
        newRow[static_cast<std::size_t>(j)] = ++kept;
        if (kept != j) s.JointTable[kept] = s.JointTable[j];
    }
    for (int j = kept + 1; j <= n; ++j) s.JointTable[j] = s.JointTable[0];
    s.JointCount = kept;
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        for (std::int32_t* end : {&member.JointI, &member.JointJ})
            if (*end >= 1 && *end <= n) *end = newRow[static_cast<std::size_t>(*end)];
    }

    // Member and joint loads follow their members and joints from the stamped numbers to the new rows.
    RenumberAfterDelete(s, 1);
    AssignHostJoints(s);

    std::string removed;
    if (removedMembers > 0)
        removed = " " + PickLanguageText(s,
            std::to_string(removedMembers) + " elemanin iki ucu ayni noktada birlestigi icin eleman yukleri ile birlikte silindi.",
            std::to_string(removedMembers) + " members whose two ends merged into one joint were deleted with their member loads.");
    s.Host().ShowMessage(report + removed + notAddedReport);
}

void RemoveRepeatedMembers(ProgramState& s, bool sameNameOnly)
{
    // The earlier twin of each member: the first member with the same ends (and name), or 0.
    std::vector<int> twin(static_cast<std::size_t>(s.MemberCount) + 1, 0);
    std::map<std::tuple<std::string, std::int32_t, std::int32_t>, int> first;
    bool anyRemoved = false;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        const auto [at, added] = first.try_emplace({sameNameOnly ? member.Name.padded() : std::string(), member.JointI, member.JointJ}, m);
        if (!added) twin[static_cast<std::size_t>(m)] = at->second;
        anyRemoved = anyRemoved || !added || member.JointI <= 0;
    }
    if (!anyRemoved) return;
    RenumberAfterDelete(s, 0);

    // The loads of a removed member move to its twin; the renumbering carries them to the twin's new row.
    for (int row = 1; row <= s.MemberLoadCount; ++row) {
        std::int32_t& member = s.MemberLoadTable[row].Member;
        if (member >= 1 && member <= s.MemberCount && twin[static_cast<std::size_t>(member)] > 0)
            member = twin[static_cast<std::size_t>(member)];
    }
    // A member without a first end joint is no member: it goes too, with its loads.
    CompactMembers(s, [&](int m) { return twin[static_cast<std::size_t>(m)] == 0 && s.MemberTable[m].JointI > 0; });
    RenumberAfterDelete(s, 1);
}

void DeleteAllMemberLoads(ProgramState& s)
{
    const int clearTo = std::min(s.MemberLoadCount + 10, ProgramState::MemberLoadBound);
    for (int row = 1; row <= clearTo; ++row) s.MemberLoadTable[row] = s.MemberLoadTable[0];
    s.MemberLoadCount = 0;
}

void DeleteAllJointLoads(ProgramState& s)
{
    const int rows = JointLoadListLength(s);
    for (int row = 1; row <= rows; ++row) s.JointLoadTable[row] = s.JointLoadTable[0];
}

void CorrectMemberNames(ProgramState& s)
{
    MemberNumberBook book(s);
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        if (!JointInTable(s, member.JointI) || !JointInTable(s, member.JointJ)) continue;
        const JointRecord& i = s.JointTable[member.JointI];
        const JointRecord& j = s.JointTable[member.JointJ];
        const double horizontal = VectorLength(static_cast<double>(j.X) - i.X, static_cast<double>(j.Y) - i.Y);
        const double vertical = std::fabs(static_cast<double>(j.Z) - i.Z);
        const unsigned char first = member.Name.firstCode();
        const char letter = platform::text::AsciiUpper(static_cast<char>(first));
        std::size_t counter = 0;
        std::string newLetter;
        if (letter == 'B' && horizontal == 0) {
            newLetter = "C";
            counter = CounterC;
        } else if (letter == 'C' && vertical == 0) {
            newLetter = "B";
            counter = CounterB;
        } else {
            continue;
        }
        book.storeCounters(s);
        const std::string oldName = member.Name.trimmed();
        member.Name = newLetter + NumberText(s.MemberNameCounters[counter]);
        book.rename(oldName, member.Name.trimmed());
    }
}

}  // namespace kiv3d
