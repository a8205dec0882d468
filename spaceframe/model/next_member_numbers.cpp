#include "spaceframe/model/next_member_numbers.h"

#include "spaceframe/model/number_routines.h"

#include <algorithm>
#include <array>

namespace kiv3d {

int MemberNameCounterSlot(std::string_view name)
{
    // The letters in the order they are looked for, each with its slot.
    static constexpr std::array<std::pair<char, int>, 6> kLetters{{
        {'O', CounterO}, {'U', CounterU}, {'V', CounterV}, {'D', CounterD}, {'C', CounterC}, {'B', CounterB}}};
    for (const auto& [letter, slot] : kLetters)
        if (name.find(letter) != std::string_view::npos) return slot;
    return -1;
}

double MemberNameNumber(std::string_view name)
{
    if (name.empty()) return 0;
    return ParseNumber(name.substr(1));
}

void NextMemberNumbers(ProgramState& s)
{
    std::array<double, 6> highest{};
    for (int m = 1; m <= s.MemberCount; ++m) {
        const std::string name = s.MemberTable[m].Name.trimmed();
        const int slot = MemberNameCounterSlot(name);
        if (slot < 0) continue;
        highest[static_cast<std::size_t>(slot)] = std::max(highest[static_cast<std::size_t>(slot)], MemberNameNumber(name));
    }
    for (std::size_t slot = 0; slot < highest.size(); ++slot)
        s.MemberNameCounters[slot] = static_cast<float>(highest[slot] + 1);
}

}  // namespace kiv3d
