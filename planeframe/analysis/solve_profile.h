#pragma once
// Solution of the skyline system K·d = b for every loading at once, in place.
//
// Gauss elimination of the symmetric matrix on its upper triangle, carrying all right-hand sides,
// then back substitution per loading; afterwards the right-hand-side slots hold the displacements.
//
// A direction without stiffness is left at displacement 0 when nothing loads it, and refused when
// something does: an equation that nothing stiffens at all (diagonal 0 before the elimination, such
// as the rotation of a joint where every member is hinged) when the caller allows it to stay free,
// and an equation whose pivot falls to zero, or to a tiny fraction of its diagonal term, when the
// caller's judge finds its mode a free motion that leaves the structure standing (one joint alone,
// or the whole structure as one rigid body). Any other such mode is a mechanism, refused whatever
// its loads; so is a solution that leaves the joints out of balance (a loaded mechanism whose pivot
// rounding hid, which moves without bound; the equation reported is the one that moves most).

#include <functional>
#include <span>
#include <vector>

#include "planeframe/analysis/skyline_profile.h"

namespace kiv1 {

// A pivot at or below this fraction of the equation's own diagonal term marks a direction without
// stiffness. Double assembly leaves such a pivot near 1e-16 of its diagonal, while a stable frame with a short
// stiff member beside long ones has pivots far smaller than 1e-10 of theirs (a 5 mm member at the
// tip of a 10 m cantilever: 3e-11).
inline constexpr double MechanismPivotRatio = 1e-13;
// A pivot above that fraction but at or below this one is doubtful: its mode is tried on the assembled
// system, and a motion of the whole structure whose work on itself there is no more than
// FreeMotionWorkRatio of the terms that cancel in it is without stiffness. Rounding leaves about 1e-16
// of those terms, while the soft direction of a stable frame (the 5 mm member above) keeps more than
// 1e-11 of them.
inline constexpr double DoubtfulPivotRatio = 1e-8;
inline constexpr double FreeMotionWorkRatio = 1e-13;
// A solution whose largest out-of-balance force exceeds this fraction of the largest load term
// marks a mechanism. Stable frames balance to 1e-4 of it and far better even with such members.
inline constexpr double MechanismResidualRatio = 1e-2;

// A load along a free motion below this fraction of the loads its parts carry is rounding: loads
// that balance along it (a vertical load on a beam free to slide along X, equal and opposite pulls)
// leave a few units of the last digit of the terms that cancel.
inline constexpr double LoadAlongFreeMotionRatio = 1e-6;

// The mode of a pivot without stiffness: the displacements of every equation when that equation
// moves by 1, every later one stays at 0 and nothing resists (parts below rounding left out).
struct ModeEntry {
    int equation = 0;
    double value = 0;
};

// What a mode does to the structure.
enum class FreeMotion {
    Mechanism,       // parts of the structure move against each other: it cannot stand
    OneJoint,        // one joint moves alone
    WholeStructure,  // the whole structure moves as one rigid body, which its supports leave free
};
using FreeMotionJudge = std::function<FreeMotion(std::span<const ModeEntry> mode)>;

struct ProfileSolveOutcome {
    enum class Kind { Solved, Mechanism, LoadOnFreeUnknown, LoadOnFreeMotion };
    Kind kind = Kind::Solved;
    int equation = 0;  // the equation that failed
    int loading = 0;   // for a load on a free unknown or along a free motion: the loading that loads it
    FreeMotion motion = FreeMotion::Mechanism;  // for a load along a free motion: what the motion is
    // The motions of the whole structure that no loading drives, as the elimination found them: the
    // solution leaves each at the place its pivot's equation sets to 0, for the caller to settle.
    std::vector<std::vector<ModeEntry>> restingMotions;

    bool ok() const { return kind == Kind::Solved; }
};

// mayStayFree[n] (n = 1..equationCount) allows equation n to carry no stiffness at all. Without a
// judge every pivot that vanishes during the elimination is a mechanism.
ProfileSolveOutcome SolveProfile(SkylineProfile& profile, int loadCaseCount, const std::vector<char>& mayStayFree,
                                 const FreeMotionJudge& judge = {});

}  // namespace kiv1
