// Whether the window manager stacks a program's windows as the program asked when it came forward: the window
// that holds the keyboard on top of the program's windows, the chain of its owners in order under it, and the
// program's main window over every other program's window. Plain code over the window ids the window manager
// lists, bottom first (_NET_CLIENT_LIST_STACKING).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

struct WantedStacking {
    // The order asked for, bottom first: the main window first, the windows over it in the order they were
    // opened, and the window that holds the keyboard last.
    std::vector<std::uint32_t> chain;
    // The program's other windows shown, which stand under the window that holds the keyboard.
    std::vector<std::uint32_t> under;
    // Other windows the main window need not stand over (kept on top by the window manager: panels, windows
    // kept above the others), and the program's windows kept on top that the window with the keyboard cannot
    // go over.
    std::vector<std::uint32_t> passedOver;
};

// Whether `stacking` (window ids, bottom first) stacks the windows as `wanted` says. A window of the chain or of
// `under` that is not listed (not yet managed) is not in order.
inline bool StackedAsWanted(const std::vector<std::uint32_t>& stacking, const WantedStacking& wanted)
{
    if (wanted.chain.empty()) return true;
    const auto place = [&stacking](std::uint32_t w) -> long {
        const auto at = std::find(stacking.begin(), stacking.end(), w);
        return at == stacking.end() ? -1 : static_cast<long>(at - stacking.begin());
    };
    long below = -1;
    for (const std::uint32_t w : wanted.chain) {
        const long p = place(w);
        if (p <= below) return false;
        below = p;
    }
    const long top = below;
    for (const std::uint32_t w : wanted.under) {
        const long p = place(w);
        if (p < 0 || p > top) return false;
    }
    const long main = place(wanted.chain.front());
    const auto own = [&wanted](std::uint32_t w) {
        return std::find(wanted.chain.begin(), wanted.chain.end(), w) != wanted.chain.end() ||
               std::find(wanted.under.begin(), wanted.under.end(), w) != wanted.under.end() ||
               std::find(wanted.passedOver.begin(), wanted.passedOver.end(), w) != wanted.passedOver.end();
    };
    for (std::size_t k = static_cast<std::size_t>(main) + 1; k < stacking.size(); ++k)
        if (!own(stacking[k])) return false;
    return true;
}

}  // namespace platform
