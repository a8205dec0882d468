/*
 * Checks the joints and members the ".S2K" import adds against those already held under the same
 * number, and names what generation lines moved or replaced. Row 0 of the joint and member tables
 * is not used: the loops start at 1, and an `earlier` of 0 means no row holds the number. Every
 * message goes to the model in Turkish and in English; Note lets the read go on, while
 * CheckS2kMembersGenerated tests m.failure after each refusal and stops once the read has failed.
 */
#include "spaceframe/exchange/s2k_repeated_numbers.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "spaceframe/model/number_routines.h"

namespace kiv3d {

namespace {

// "(0, 0, 3.5)"
std::string PlaceText(const JointRecord& j) {
    // Coordinates go through NumberText; the messages add the unit "m" after the text.
    return "(" + NumberText(j.X) + ", " + NumberText(j.Y) + ", " + NumberText(j.Z) + ")";
}

bool SamePlace(const JointRecord& a, const JointRecord& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// The same member: ends, the section its line names (as written), angle and releases.
bool SameMember(const S2kMemberRow& a, const S2kMemberRow& b) {
    // Record is compared whole through its own ==. Section.written compares the section name as
    // the line writes it.
    return a.JointI == b.JointI && a.JointJ == b.JointJ && a.Record == b.Record &&
           a.Section.written == b.Section.written;
}

std::uint64_t EndsKey(const S2kMemberRow& m) {
    // JointI goes in the high 32 bits and JointJ in the low 32, each through uint32 so that a
    // negative number spreads no sign bits. The key keeps direction, so ends 1-2 and 2-1 differ.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.JointI)) << 32) |
           static_cast<std::uint32_t>(m.JointJ);
}

// "member 5 (joints 1-2, HE200A)"
std::string MemberText(const S2kMemberRow& m, bool english) {
    return std::string(english ? "member " : "eleman ") + std::to_string(m.ExternalNumber) + " (" +
           (english ? "joints " : "dugum ") + std::to_string(m.JointI) + "-" + std::to_string(m.JointJ) + ", " +
           (m.Record.Section.trimmed().empty() ? m.Section.name : m.Record.Section.trimmed()) + ")";
}

void RefuseMember(S2kImportModel& m, const S2kMemberRow& earlier, const S2kMemberRow& later) {
    const std::string number = std::to_string(later.ExternalNumber), first = std::to_string(earlier.LineNumber);
    m.Fail(number + " numarali eleman yeniden veriliyor (ilki satir " + first + ": " + MemberText(earlier, false) +
               "; burada " + MemberText(later, false) + "): bir numara tek bir elemandir.",
           "member " + number + " is given again (first on line " + first + ": " + MemberText(earlier, true) +
               "; here " + MemberText(later, true) + "): a number stands for one member.");
}

}  // namespace

bool AddS2kJointOnce(S2kImportModel& m, std::size_t earlier, const S2kJointRow& candidate) {
    // No row holds the number: the candidate is added with no note.
    if (earlier == 0) return true;
    const S2kJointRow& first = m.joints[earlier];
    const std::string number = std::to_string(candidate.ExternalNumber), line = std::to_string(first.LineNumber);
    if (SamePlace(first, candidate)) {
        m.Note(number + " numarali dugum ayni yerde yeniden veriliyor (ilki satir " + line + "): bir kez alindi.",
               "joint " + number + " is given again at the same place (first on line " + line +
                   "): it is taken once.");
        return false;
    }
    m.Fail(number + " numarali dugum baska bir yerde yeniden veriliyor (ilki satir " + line + ", " +
               PlaceText(first) + " m; burada " + PlaceText(candidate) + " m): bir numara tek bir dugumdur.",
           "joint " + number + " is given again at another place (first on line " + line + " at " +
               PlaceText(first) + " m, here at " + PlaceText(candidate) + " m): a number stands for one joint.");
    // At another place the read fails, and the candidate is not added either.
    return false;
}

bool AddS2kMemberOnce(S2kImportModel& m, std::size_t earlier, const S2kMemberRow& candidate) {
    if (earlier == 0) return true;
    const S2kMemberRow& first = m.members[earlier];
    if (SameMember(first, candidate)) {
        const std::string number = std::to_string(candidate.ExternalNumber), line = std::to_string(first.LineNumber);
        m.Note(number + " numarali eleman ayni haliyle yeniden veriliyor (ilki satir " + line + "): bir kez alindi.",
               "member " + number + " is given again as it was (first on line " + line + "): it is taken once.");
        return false;
    }
    RefuseMember(m, first, candidate);
    return false;
}

void NoteS2kJointsMoved(S2kImportModel& m, const std::vector<S2kJointRow>& before) {
    // Each number maps to its last row in `before` that is not from the current line, so a joint
    // this line gave is never compared with itself.
    std::unordered_map<std::int32_t, std::size_t> earlier;  // each number's last row before the line
    for (std::size_t r = 1; r < before.size(); ++r)
        if (before[r].LineNumber != m.lineNumber) earlier[before[r].ExternalNumber] = r;
    for (std::size_t r = 1; r < m.joints.size(); ++r) {
        S2kJointRow& joint = m.joints[r];
        // Rows that already have a line number were there before the generation; only the rows it
        // made, still at 0, are stamped and compared.
        if (joint.LineNumber != 0) continue;
        joint.LineNumber = m.lineNumber;  // made by this line's generation
        const auto it = earlier.find(joint.ExternalNumber);
        // A new number, or one kept at its old place, gives no note.
        if (it == earlier.end() || SamePlace(before[it->second], joint)) continue;
        const S2kJointRow& old = before[it->second];
        const std::string number = std::to_string(joint.ExternalNumber), line = std::to_string(old.LineNumber);
        m.Note(number + " numarali dugum (satir " + line + ", " + PlaceText(old) + " m) uretimle " +
                   PlaceText(joint) + " m'ye tasindi.",
               "joint " + number + " (line " + line + ", at " + PlaceText(old) + " m) is moved by the generation to " +
                   PlaceText(joint) + " m.");
    }
}

void CheckS2kMembersGenerated(S2kImportModel& m, const std::vector<S2kMemberRow>& before) {
    std::unordered_map<std::uint64_t, const S2kMemberRow*> made;  // the members of this line, by their ends
    std::unordered_map<std::int32_t, const S2kMemberRow*> numbered;  // the other members, by number
    for (std::size_t r = 1; r < m.members.size(); ++r) {
        const S2kMemberRow& member = m.members[r];
        // emplace keeps the first member of this line on each directed pair of ends; `numbered`
        // below likewise keeps the first of the other members with each number.
        if (member.LineNumber == m.lineNumber) made.emplace(EndsKey(member), &member);
    }
    for (std::size_t r = 1; r < m.members.size(); ++r) {
        const S2kMemberRow& member = m.members[r];
        if (member.LineNumber != m.lineNumber) numbered.emplace(member.ExternalNumber, &member);
    }
    // Each clash refuses the member; the loop ends as soon as the read has failed.
    for (std::size_t r = 1; r < m.members.size() && !m.failure; ++r) {
        const S2kMemberRow& member = m.members[r];
        if (member.LineNumber != m.lineNumber) continue;
        if (const auto it = numbered.find(member.ExternalNumber); it != numbered.end())
            RefuseMember(m, *it->second, member);
    }
    if (m.failure) return;
    // The members the generation replaced: those before it on the ends of a member it made.
    for (std::size_t r = 1; r < before.size(); ++r) {
        const S2kMemberRow& old = before[r];
        // Members this line gave before the generation are not compared with its own.
        if (old.LineNumber == m.lineNumber) continue;
        const auto it = made.find(EndsKey(old));
        // An old member is not named when no generated member has its ends, or when the one that
        // has them is the same member under the same number.
        if (it == made.end() || (SameMember(old, *it->second) && old.ExternalNumber == it->second->ExternalNumber))
            continue;
        const std::string line = std::to_string(old.LineNumber);
        m.Note(MemberText(old, false) + " (satir " + line + ") uretimin " + MemberText(*it->second, false) +
                   " elemaniyla degistirildi.",
               MemberText(old, true) + " (line " + line + ") is replaced by the generation's " +
                   MemberText(*it->second, true) + ".");
    }
}

void NoteS2kMembersAtTheSameEnds(S2kImportModel& m) {
    // The key orders the two joint rows, so 1-2 and 2-1 fall on one key. The first member row on
    // it is kept, and every later member on the same key is noted.
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> first;  // joint rows, lower first -> member row
    for (std::size_t r = 1; r < m.members.size(); ++r) {
        const S2kMemberRow& member = m.members[r];
        const std::int32_t i = member.Record.JointI, j = member.Record.JointJ;
        const auto [at, added] = first.emplace(std::pair{std::min(i, j), std::max(i, j)}, r);
        if (added) continue;
        const S2kMemberRow& earlier = m.members[at->second];
        const std::string number = std::to_string(member.ExternalNumber);
        const std::string other = std::to_string(earlier.ExternalNumber);
        const std::string line = std::to_string(earlier.LineNumber);
        const std::string ends = std::to_string(member.JointI) + " ", endJ = std::to_string(member.JointJ);
        // The note is tied to the later member's line; the earlier one's line is named in the
        // text.
        m.NoteAt(member.LineNumber,
                 number + " numarali eleman, " + other + " numarali eleman gibi (satir " + line + ") " + ends + "ve " +
                     endJ + " numarali dugumleri birlestiriyor: ikisi de yan yana analiz edilir (veri duzenleme "
                     "tekrarlanan elemanlari siler).",
                 "member " + number + " joins joints " + ends + "and " + endJ + " as member " + other + " (line " +
                     line + ") does: both are analysed, side by side (the data clean-up removes repeated members).");
    }
}

}  // namespace kiv3d
