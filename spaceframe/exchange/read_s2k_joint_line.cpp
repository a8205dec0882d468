// JOINT block: one joint per line, linear generation ("first last step") and
// the frontal grid generation ("FGEN=").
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

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A text that stands for a number (not a key such as "Y="), so that a
// coordinate can have a second value, the end of a generation.
bool IsNumberText(const std::string& text) {
    if (text.empty() || Contains(text, "=")) return false;
    const char c = text[0];
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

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
    // would be joint 7.
    for (int k = 1; k <= 3 && IsNumberText(f[k]); ++k)
        if (!m.WholeNumberGiven(S2kField{}, k)) return;
    const double n1 = S2kPlainValue(f[1]);
    const double n2 = S2kPlainValue(f[2]);
    const double n3 = S2kPlainValue(f[3]);

    // The joint the line's number gives, and the row of an earlier joint of that number.
    std::size_t own = 0, earlier = 0;
    if (n1 > 0) {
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
    const auto readCoordinate = [&](int i, double& last, End& end, float JointRecord::*field) {
        if (!m.NumberGiven(S2kField{i, i + 1, 1}, i + 1, true)) return;
        // Held to a model's range here, whether or not a joint takes it now: a later joint line takes it too.
        const double read = ReadS2kNumber(f[i + 1]) * m.units.length;
        const float value = m.Single(read, S2kField{i, i + 1, 1}, i + 1);
        last = m.failure ? 0.0 : read;
        if (m.joints.size() > 1) m.joints.back().*field = value;
        end.given = IsNumberText(f[i + 2]);
        if (end.given && !m.NumberGiven(S2kField{i, i + 1, 2}, i + 2, true)) return;
        if (end.given)
            end.value = m.Single(ReadS2kNumber(f[i + 2]) * m.units.length, S2kField{i, i + 1, 2}, i + 2);
    };
    for (int i = 1; i <= f.count && !m.failure; ++i) {
        const std::string& t = f[i];
        // Only the keys themselves are read: other programs write keys holding these letters ("CSYS=",
        // "GLOBALX=") that give no coordinate.
        const bool coordinate = IsS2kKey(t, "X") || IsS2kKey(t, "Y") || IsS2kKey(t, "Z");
        m.took = m.took || coordinate;
        if (IsS2kKey(t, "X")) {
            readCoordinate(i, m.lastX, endX, &JointRecord::X);
        } else if (IsS2kKey(t, "Y")) {
            readCoordinate(i, m.lastY, endY, &JointRecord::Y);
        } else if (IsS2kKey(t, "Z")) {
            readCoordinate(i, m.lastZ, endZ, &JointRecord::Z);
        } else if (IsS2kKey(t, "CSYS")) {
            // 0 is the global system the coordinates are read in; another system is named.
            // The joint the line gives, or the last one it changes.
            const std::string joint = m.joints.size() > 1 ? std::to_string(m.joints.back().ExternalNumber) : "-";
            NoteS2kFieldNotRead(m, i, "dugum " + joint, "joint " + joint,
                                "koordinatlar genel eksenlerde alindi; yerini denetleyin",
                                "the coordinates are taken in the global axes; check its place");
        } else if (IsS2kKey(t, "FGEN")) {
            m.took = true;
            const std::vector<S2kJointRow> before = m.joints;
            const auto outcome = GenerateJointGrid(m.joints, f, i, ProgramState::JointBound);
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
        } else if (IsS2kKey(t)) {
            NoteUnknownS2kField(m, i);
        }
    }
    // The line's own joint, now at its place: once per number (a grid generation's line returned above).
    if (own != 0 && !m.failure && !AddS2kJointOnce(m, earlier, m.joints[own])) {
        if (m.failure) return;
        m.DropLastJoint(earlier);  // the line's own joint is the last row
    }

    // Linear generation: "first last step" with the end's coordinates.
    if (m.failure || !(n1 > 0 && n2 > 0 && n3 > 0)) return;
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
