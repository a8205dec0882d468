// RESTRAINT block: "ADD=j DOF=..." gives joint j a support.
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_support_choice.h"

namespace kiv3d {

namespace {

const char* SupportName(std::uint8_t code, bool english) {
    static const char* const kTurkish[] = {"yok", "ankastre", "mafsalli", "kayici"};
    static const char* const kEnglish[] = {"none", "fixed", "pinned", "roller"};
    return (english ? kEnglish : kTurkish)[code < 4 ? code : 0];
}

}  // namespace

void ReadS2kRestraintLine(S2kImportModel& m, const std::string& line) {
    m.Split(line);
    if (m.failure || !m.LeadingTextsRead(0)) return;
    m.took = true;
    // The joint after "ADD=" and the directions after "DOF=", in either order ("DOF=U1,U2,U3 ADD=4").
    const S2kField* add = m.Key("ADD");
    const S2kField* dof = m.Key("DOF");
    for (const S2kField& field : m.keys.fields)
        if (&field != add && &field != dof) NoteUnknownS2kField(m, field.Key);
    if (add == nullptr) {
        m.Note("mesnet satiri atlandi: dugumu (ADD=) verilmemis.", "support line skipped: it names no joint (ADD=).");
        return;
    }
    if (!m.NumbersGiven(*add, 1, S2kFields::kCapacity, S2kImportModel::Numbers::Whole)) return;
    S2kDirections held{};
    for (int k = 0; dof != nullptr && k < dof->Count; ++k) {
        const int direction = S2kDofIndex(m.fields[dof->First + k]);
        if (direction < 0) {
            // A word that names no direction ("U4") would leave the joint free where the file holds it.
            const std::string quoted = m.Quote(*dof), word = m.Shown(m.AsWritten(m.fields[dof->First + k]));
            m.Fail(quoted + ": " + word + " bir yon degil (U1, U2, U3, R1, R2, R3 ya da UX ... RZ).",
                   quoted + ": " + word + " names no direction (U1, U2, U3, R1, R2, R3 or UX ... RZ).");
            return;
        }
        held[static_cast<std::size_t>(direction)] = true;
    }
    const std::int32_t number = RoundS2kNumber(m.Number(*add, 0));
    // Only the first joint of the line takes the support ("ADD=1,5" sets joint 1); the notes name the others.
    if (add->Count > 1) {
        const std::string quoted = m.Quote(*add), first = std::to_string(number);
        m.Note(quoted + ": mesnet yalnizca ilk dugume, " + first + " numarali dugume verildi; oteki numaralar "
                   "okunmadi.",
               quoted + ": only the first joint, joint " + first + ", is given the support; the other numbers are "
                   "not read.");
    }
    // Directions the model does not use (a plane frame's out-of-plane ones,
    // left out of the SYSTEM line's DOF list) count neither way.
    for (std::size_t k = 0; k < held.size(); ++k) held[k] = held[k] && m.activeDofs[k];
    // The joint may stand further on (a RESTRAINT table before the JOINT table): the support goes to it once the
    // whole file is read.
    m.supports.push_back({number, held, ChooseS2kSupport(held, m.activeDofs), m.lineNumber});
}

void ResolveS2kSupports(S2kImportModel& m) {
    m.notesPlace = S2kImportModel::NotesPlace::LineResolved;
    for (const S2kSupportGiven& given : m.supports) {
        m.lineNumber = given.line;
        const std::int32_t number = given.joint;
        const std::size_t row = number > 0 ? m.JointRow(number) : 0;
        if (row == 0) {
            m.Note("mesnet satiri atlandi: " + std::to_string(number) + " numarali dugum yok.",
                   "support line skipped: there is no joint " + std::to_string(number) + ".");
            continue;
        }
        const S2kSupportChoice& choice = given.choice;
        S2kJointRow& supported = m.joints[row];
        const std::string joint = std::to_string(number);
        // A support given again: the last line's holds, as the file reads in order; the notes name both lines when
        // they differ.
        if (supported.RestraintLine != 0 && supported.Support != choice.Support) {
            const std::string first = std::to_string(supported.RestraintLine), code = std::to_string(choice.Support);
            m.Note("dugum " + joint + " mesnedi yeniden veriliyor (ilki satir " + first + ", mesnet " +
                       std::to_string(supported.Support) + "): bu satirin mesnedi " + code + " (" +
                       SupportName(choice.Support, false) + ") alindi.",
                   "joint " + joint + ": its support is given again (first on line " + first + ", support " +
                       std::to_string(supported.Support) + "): this line's support " + code + " (" +
                       SupportName(choice.Support, true) + ") is taken.");
        }
        supported.Support = choice.Support;
        supported.SupportChanged = 1;
        supported.RestraintLine = given.line;
        if (choice.Exact()) continue;
        const std::string asked = S2kDirectionList(given.held);
        const std::string dropped = S2kDirectionList(choice.Dropped);
        const std::string code = std::to_string(choice.Support);
        m.Note("dugum " + joint + ": " + asked + " yonlerini tam tutan mesnet tipi yok; mesnet " + code + " (" +
                   SupportName(choice.Support, false) + ") alindi, " + dropped + " serbest birakildi.",
               "joint " + joint + ": no support type holds exactly " + asked + "; support " + code + " (" +
                   SupportName(choice.Support, true) + ") taken, " + dropped + " left free.");
    }
    m.notesPlace = S2kImportModel::NotesPlace::End;
}

}  // namespace kiv3d
