// RESTRAINT block: "ADD=j DOF=..." gives joint j a support.
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_import_model.h"

namespace kiv3d {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// 1 fixed, 2 pinned (all translations held), 3 roller (only the vertical held).
// Directions the model does not use (a plane frame's out-of-plane ones, left
// out of the SYSTEM line's DOF list) hold nothing and do not count.
std::uint8_t SupportCode(const std::string& line, const S2kActiveDofs& active) {
    const auto held = [&](const char* dof, std::size_t k) { return active[k] && Contains(line, dof); };
    const bool translation = held("U1", 0) || held("U2", 1);
    const bool vertical = held("U3", 2);
    const bool rotation = held("R1", 3) || held("R2", 4);
    if (translation && vertical && !rotation) return 2;
    if (vertical && !translation && !rotation) return 3;
    return 1;
}

}  // namespace

void ReadS2kRestraintLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    const std::int32_t number = RoundS2kNumber(S2kPlainValue(f[2]));
    const std::size_t row = number > 0 ? m.JointRow(number) : 0;
    if (row == 0) {
        m.Note("mesnet satiri atlandi: " + std::to_string(number) + " numarali dugum yok.",
               "support line skipped: there is no joint " + std::to_string(number) + ".");
        return;
    }
    m.joints[row].Support = SupportCode(line, m.activeDofs);
    m.joints[row].SupportChanged = 1;
}

}  // namespace kiv3d
