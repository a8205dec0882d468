// JOINT block: one joint per line, linear generation ("first last step") and
// the frontal grid generation ("FGEN=").
#include <cmath>

#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_generation_notes.h"
#include "spaceframe/exchange/s2k_generators.h"
#include "spaceframe/exchange/s2k_import_model.h"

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
    m.joints.push_back(joint);
    m.JointAdded();
    return true;
}

}  // namespace

void ReadS2kJointLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    const double n1 = S2kPlainValue(f[1]);
    const double n2 = S2kPlainValue(f[2]);
    const double n3 = S2kPlainValue(f[3]);

    if (n1 > 0) {
        JointRecord joint;
        joint.ExternalNumber = RoundS2kNumber(n1);
        // Each coordinate was held to a model's range where its line gave it.
        joint.X = static_cast<float>(m.lastX);
        joint.Y = static_cast<float>(m.lastY);
        joint.Z = static_cast<float>(m.lastZ);
        if (!AppendJoint(m, joint)) return;
    }

    // The end of a linear generation: the coordinates given a second value.
    struct End { bool given = false; float value = 0; };
    End endX, endY, endZ;
    const auto readCoordinate = [&](int i, double& last, End& end, float JointRecord::*field) {
        // Held to a model's range here, whether or not a joint takes it now: a later joint line takes it too.
        const double read = ReadS2kNumber(f[i + 1]) * m.units.length;
        const float value = m.Single(read, S2kField{i, i + 1, 1}, i + 1);
        last = m.failure ? 0.0 : read;
        if (m.joints.size() > 1) m.joints.back().*field = value;
        end.given = IsNumberText(f[i + 2]);
        if (end.given)
            end.value = m.Single(ReadS2kNumber(f[i + 2]) * m.units.length, S2kField{i, i + 1, 2}, i + 2);
    };
    for (int i = 1; i <= f.count && !m.failure; ++i) {
        const std::string& t = f[i];
        if (Contains(t, "X") && Contains(t, "=")) {
            readCoordinate(i, m.lastX, endX, &JointRecord::X);
        } else if (Contains(t, "Y") && Contains(t, "=")) {
            readCoordinate(i, m.lastY, endY, &JointRecord::Y);
        } else if (Contains(t, "Z") && Contains(t, "=")) {
            readCoordinate(i, m.lastZ, endZ, &JointRecord::Z);
        } else if (Contains(t, "FGEN") && Contains(t, "=")) {
            const auto outcome = GenerateJointGrid(m.joints, f, i, ProgramState::JointBound);
            if (outcome == S2kGenerationOutcome::Done) m.JointsMoved();
            ReportS2kGeneration(m, outcome, true);
            return;
        }
    }

    // Linear generation: "first last step" with the end's coordinates.
    if (m.failure || !(n1 > 0 && n2 > 0 && n3 > 0)) return;
    JointRecord end = m.joints.back();
    end.ExternalNumber = RoundS2kNumber(n2);
    if (endX.given) end.X = endX.value;
    if (endY.given) end.Y = endY.value;
    if (endZ.given) end.Z = endZ.value;
    if (!AppendJoint(m, end)) return;

    const double steps = std::nearbyint((n2 - n1) / n3);
    if (!(steps >= 2)) return;
    if (static_cast<double>(m.joints.size() - 1) + (steps - 1) > ProgramState::JointBound) {
        ReportS2kGeneration(m, S2kGenerationOutcome::TableFull, true);
        return;
    }
    const JointRecord a = m.joints[m.JointRow(RoundS2kNumber(n1))];
    const JointRecord b = m.joints.back();
    const double sx = (static_cast<double>(b.X) - a.X) / steps;
    const double sy = (static_cast<double>(b.Y) - a.Y) / steps;
    const double sz = (static_cast<double>(b.Z) - a.Z) / steps;
    for (int i = 1; i < static_cast<int>(steps); ++i) {
        JointRecord joint = a;
        joint.ExternalNumber = RoundS2kNumber(n1 + i * n3);
        joint.X = static_cast<float>(a.X + i * sx);
        joint.Y = static_cast<float>(a.Y + i * sy);
        joint.Z = static_cast<float>(a.Z + i * sz);
        AppendJoint(m, joint);
    }
}

}  // namespace kiv3d
