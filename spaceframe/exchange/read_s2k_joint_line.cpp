// JOINT block: one joint per line, linear generation ("first last step") and
// the frontal grid generation ("FGEN=").
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_generation_notes.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_generators.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_repeated_numbers.h"

namespace kiv3d {

namespace {

bool AppendJoint(S2kImportModel& m, const JointRecord& joint) {
    if (m.joints.size() > static_cast<std::size_t>(ProgramState::JointBound)) {
        ReportS2kGeneration(m, S2kGenerationOutcome::TableFull, true);
        return false;
    }
    S2kJointRow row;
    static_cast<JointRecord&>(row) = joint;
    row.LineNumber = m.lineNumber;
    m.joints.push_back(row);
    m.JointAdded();
    return true;
}

// A joint of a generation: added unless its number was given before (at the same place: noted; at another
// place the read fails). Returns whether the read goes on.
bool AppendGeneratedJoint(S2kImportModel& m, const JointRecord& joint) {
    S2kJointRow row;
    static_cast<JointRecord&>(row) = joint;
    row.LineNumber = m.lineNumber;
    if (!AddS2kJointOnce(m, m.JointRow(joint.ExternalNumber), row)) return !m.failure;
    return AppendJoint(m, joint);
}

}  // namespace

void ReadS2kJointLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    // The line's numbers before its first key (the joint; a generation's last joint and step) are whole: "7A"
    // would be joint 7. A text beyond them is read by nothing.
    for (int k = 1; k <= std::min(m.keys.leading, 3); ++k)
        if (!m.WholeNumberGiven(S2kField{}, k)) return;
    if (!m.LeadingTextsRead(3)) return;
    // Two numbers ("5 6 X=9") are neither a joint nor a generation (its first and last joint and its step): the
    // second one went unread without a word. A generation's last joint and step are above 0 ("5 6 0 X=9").
    if (m.keys.leading == 2) {
        const std::string text = m.Shown(m.AsWritten(f[2]));
        m.Fail(text + ": okunmadi; onunde onu okuyan bir anahtar yok: dugum satiri dugumun numarasiyla, ya da bir "
                   "uretimin ilk ve son dugumu ve adimiyla baslar.",
               text + ": not read; no key stands before it: a joint line begins with its joint's number, or with the "
                   "first and the last joint and the step of a generation.");
        return;
    }
    for (int k = 2; k <= m.keys.leading; ++k)
        if (RoundS2kNumber(S2kPlainValue(f[k])) <= 0) {
            const std::string text = m.Shown(m.AsWritten(f[k]));
            const char* turkish = k == 2 ? "uretimin son dugumu" : "uretimin adimi";
            const char* english = k == 2 ? "a generation's last joint" : "a generation's step";
            m.Fail(text + ": " + turkish + " 0'dan buyuk bir tam sayidir; satir hicbir dugum uretmez.",
                   text + ": " + english + " is a whole number above 0; the line generates no joint.");
            return;
        }
    // A line gives its joint's number first, a whole number above 0. A line without one would take the joint
    // before it to the coordinates it gives ("0 X=9 Y=9 Z=9", "X=9"), a support with it; a line of no coordinate
    // ("FGEN=...", "CSYS=0") moves none.
    if (m.keys.leading >= 1 && RoundS2kNumber(S2kPlainValue(f[1])) <= 0) {
        const std::string number = m.Shown(m.AsWritten(f[1]));
        m.Fail(number + ": dugum numarasi 0'dan buyuk bir tam sayidir; satir hicbir dugum vermez.",
               number + ": a joint's number is a whole number above 0; the line gives no joint.");
        return;
    }
    if (m.keys.leading == 0 && (m.Key("X") != nullptr || m.Key("Y") != nullptr || m.Key("Z") != nullptr)) {
        const std::string shown = m.Shown(m.lineAsWritten);
        m.Fail("\"" + shown + "\": dugum satiri dugumun numarasiyla baslar; numarasiz satirin koordinatlari "
                   "onceki dugumu tasirdi.",
               "\"" + shown + "\": a joint line begins with the joint's number; without it the coordinates would "
                   "move the joint before it.");
        return;
    }
    const double n1 = S2kPlainValue(f[1]);
    const double n2 = m.keys.leading >= 2 ? S2kPlainValue(f[2]) : 0.0;
    const double n3 = m.keys.leading >= 3 ? S2kPlainValue(f[3]) : 0.0;
    // A line "first last step" generates joints: its coordinates may give the last joint's as a second value.
    const bool generation = n1 > 0 && n2 > 0 && n3 > 0;

    // The joint the line's number gives, and the row of an earlier joint of that number.
    std::size_t own = 0, earlier = 0;
    if (n1 > 0 && m.keys.leading >= 1) {
        JointRecord joint;
        joint.ExternalNumber = RoundS2kNumber(n1);
        // Each coordinate was held to a model's range where its line gave it.
        joint.X = static_cast<float>(m.lastX);
        joint.Y = static_cast<float>(m.lastY);
        joint.Z = static_cast<float>(m.lastZ);
        earlier = m.JointRow(joint.ExternalNumber);
        if (!AppendJoint(m, joint)) return;
        own = m.joints.size() - 1;
        m.took = true;
    }

    // The end of a linear generation: the coordinates given a second value.
    struct End { bool given = false; float value = 0; };
    End endX, endY, endZ;
    const auto readCoordinate = [&](const S2kField& field, double& last, End& end, float JointRecord::*member) {
        m.took = true;
        if (!m.NumbersGiven(field, 1, generation ? 2 : 1, S2kImportModel::Numbers::Expression)) return;
        // Held to a model's range here, whether or not a joint takes it now: a later joint line takes it too.
        const double read = ReadS2kNumber(f[field.First]) * m.units.length;
        const float value = m.Single(read, field, field.First);
        last = m.failure ? 0.0 : read;
        if (m.joints.size() > 1) m.joints.back().*member = value;
        end.given = field.Count == 2;
        if (end.given) end.value = m.Single(ReadS2kNumber(f[field.First + 1]) * m.units.length, field, field.First + 1);
    };
    // Only the keys themselves are read: other programs write keys holding these letters ("CSYS=", "GLOBALX=")
    // that give no coordinate.
    const S2kField* fgen = nullptr;
    for (const S2kField& field : m.keys.fields) {
        if (m.failure) return;
        const std::string_view key = S2kKeyName(f[field.Key]);
        if (key == "X") {
            readCoordinate(field, m.lastX, endX, &JointRecord::X);
        } else if (key == "Y") {
            readCoordinate(field, m.lastY, endY, &JointRecord::Y);
        } else if (key == "Z") {
            readCoordinate(field, m.lastZ, endZ, &JointRecord::Z);
        } else if (key == "CSYS") {
            // 0 is the global system the coordinates are read in; another system is named.
            // The joint the line gives, or the last one it changes.
            const std::string joint = m.joints.size() > 1 ? std::to_string(m.joints.back().ExternalNumber) : "-";
            NoteS2kFieldNotRead(m, field.Key, "dugum " + joint, "joint " + joint,
                                "koordinatlar genel eksenlerde alindi; yerini denetleyin",
                                "the coordinates are taken in the global axes; check its place");
        } else if (key == "FGEN") {
            fgen = &field;
        } else {
            NoteUnknownS2kField(m, field.Key);
        }
    }
    if (m.failure) return;
    if (fgen != nullptr) {
        // The grid from the joints given so far, the line's own among them: a base joint and up to three pairs
        // of a last joint and a step, each a joint's number.
        m.took = true;
        if (!m.NumbersGiven(*fgen, 1, 7)) return;
        // Joint numbers and steps that are not whole give no grid: rounded, "4.5" would end it at joint 4.
        bool whole = true;
        for (int k = 0; k < fgen->Count; ++k) whole = whole && std::floor(m.Number(*fgen, k)) == m.Number(*fgen, k);
        const std::vector<S2kJointRow> before = m.joints;
        const auto outcome = whole ? GenerateJointGrid(m.joints, f, fgen->Key, ProgramState::JointBound)
                                   : S2kGenerationOutcome::BadCounts;
        if (outcome == S2kGenerationOutcome::Done) {
            m.JointsMoved();
            NoteS2kJointsMoved(m, before);
        }
        ReportS2kGeneration(m, outcome, true);
        // The line's own joint, unless the grid replaced it, is a joint given on this line.
        if (own != 0 && earlier != 0 && !m.failure) {
            const std::int32_t number = RoundS2kNumber(n1);
            std::size_t first = 0, last = 0;
            for (std::size_t r = 1; r < m.joints.size(); ++r) {
                if (m.joints[r].ExternalNumber != number) continue;
                if (m.joints[r].LineNumber == m.lineNumber) last = r;
                else if (first == 0) first = r;
            }
            if (first != 0 && last != 0 && !AddS2kJointOnce(m, first, m.joints[last]) && !m.failure) {
                m.joints.erase(m.joints.begin() + static_cast<std::ptrdiff_t>(last));
                m.JointsMoved();
            }
        }
        return;
    }
    // The line's own joint, now at its place: once per number (a grid generation's line returned above).
    if (own != 0 && !m.failure && !AddS2kJointOnce(m, earlier, m.joints[own])) {
        if (m.failure) return;
        m.DropLastJoint(earlier);  // the line's own joint is the last row
    }

    // Linear generation: "first last step" with the end's coordinates.
    if (m.failure || !generation) return;
    // The end starts at the first joint's place (the joint the line gave, or the same joint given before).
    const JointRecord& start = m.joints[m.JointRow(RoundS2kNumber(n1))];
    JointRecord end;
    end.X = start.X;
    end.Y = start.Y;
    end.Z = start.Z;
    end.ExternalNumber = RoundS2kNumber(n2);
    if (endX.given) end.X = endX.value;
    if (endY.given) end.Y = endY.value;
    if (endZ.given) end.Z = endZ.value;
    if (!AppendGeneratedJoint(m, end)) return;

    const double steps = std::nearbyint((n2 - n1) / n3);
    if (!(steps >= 2)) return;
    if (static_cast<double>(m.joints.size() - 1) + (steps - 1) > ProgramState::JointBound) {
        ReportS2kGeneration(m, S2kGenerationOutcome::TableFull, true);
        return;
    }
    const JointRecord a = m.joints[m.JointRow(RoundS2kNumber(n1))];
    const JointRecord b = m.joints[m.JointRow(RoundS2kNumber(n2))];
    const double sx = (static_cast<double>(b.X) - a.X) / steps;
    const double sy = (static_cast<double>(b.Y) - a.Y) / steps;
    const double sz = (static_cast<double>(b.Z) - a.Z) / steps;
    for (int i = 1; i < static_cast<int>(steps); ++i) {
        JointRecord joint;
        joint.ExternalNumber = RoundS2kNumber(n1 + i * n3);
        joint.X = static_cast<float>(a.X + i * sx);
        joint.Y = static_cast<float>(a.Y + i * sy);
        joint.Z = static_cast<float>(a.Z + i * sz);
        if (!AppendGeneratedJoint(m, joint)) return;
    }
}

}  // namespace kiv3d
