/*
 * Picks a joint's support code by trying each of the four codes in kHeldByCode, indexed by code
 * number. A code is ruled out when it holds an active direction the file leaves free. Among the
 * rest, the code that keeps the most held active directions wins, and a tie goes to the code with
 * fewer directions in all. Dropped records what the file holds and the chosen code leaves free.
 */
#include "spaceframe/exchange/s2k_support_choice.h"

namespace kiv3d {

namespace {

constexpr std::array<const char*, 6> kNames{"U1", "U2", "U3", "R1", "R2", "R3"};

// What each support code holds: none; fixed; pinned (the translations); roller (the vertical).
constexpr std::array<S2kDirections, 4> kHeldByCode{{
    {false, false, false, false, false, false},
    {true, true, true, true, true, true},
    {true, true, true, false, false, false},
    {false, false, true, false, false, false},
}};

int Count(const S2kDirections& d) {
    int n = 0;
    for (const bool b : d) n += b ? 1 : 0;
    return n;
}

}  // namespace

bool S2kSupportChoice::Exact() const { return Count(Dropped) == 0; }

S2kSupportChoice ChooseS2kSupport(const S2kDirections& held, const S2kActiveDofs& active) {
    S2kSupportChoice best;
    // bestKept starts below any count, so the first code not ruled out is taken. Code 0 holds
    // nothing and so is never ruled out: some code is always chosen.
    int bestKept = -1, bestTotal = 0;
    for (std::size_t code = 0; code < kHeldByCode.size(); ++code) {
        const S2kDirections& byCode = kHeldByCode[code];
        bool restrainsFree = false;
        int kept = 0;
        S2kDirections dropped{};
        for (std::size_t k = 0; k < 6; ++k) {
            if (!active[k]) continue;
            if (byCode[k] && !held[k]) restrainsFree = true;
            if (byCode[k] && held[k]) ++kept;
            // Only active directions are marked; an inactive held direction is neither kept nor
            // dropped.
            dropped[k] = held[k] && !byCode[k];
        }
        if (restrainsFree) continue;
        const int total = Count(byCode);
        // Example: held U1,U2,U3 with all six active. Fixed restrains R1 to R3 and is ruled out,
        // pinned keeps 3 and roller 1, so pinned (2) is taken with nothing dropped.
        if (kept > bestKept || (kept == bestKept && total < bestTotal)) {
            best.Support = static_cast<std::uint8_t>(code);
            best.Dropped = dropped;
            bestKept = kept;
            bestTotal = total;
        }
    }
    return best;
}

std::string S2kDirectionList(const S2kDirections& directions) {
    std::string text;
    for (std::size_t k = 0; k < kNames.size(); ++k)
        if (directions[k]) text += (text.empty() ? "" : ",") + std::string(kNames[k]);
    return text;
}

}  // namespace kiv3d
