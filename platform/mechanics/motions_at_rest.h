#pragma once
// Where a solution rests along the free motions that held it: the least-squares part of the solution
// along a group of motions (GroupsAtRest) is taken out, measured by the joints' moves; what that leaves
// undecided (spins, which move no joint) by their turns. So a beam on two rollers, free to slide, has its
// moves along the slide average zero, and a line free to spin has its turns about it average zero.
//
// A spin moves no joint further than the joints stand off its axis: a part laid on its line not at all (but
// for rounding); one whose joints stand within LaidAlready of the line that fits them (and so were left
// where they stood) by up to some times that distance times its turn, since its axis passes through its
// supports and the joints beyond them stand further off it (a beam on two pins 8.7 m apart with an overhang
// to 26 m, 15 km out: 6e-8 m at its tip, twice LaidAlready). Measured by those moves, the bending of the
// beam would read as a spin of its deflection over that lever (a Gerber beam 19 km out: 1e8 rad; the beam
// with the overhang: "Joint 12 turns 2.9e+07 rad"), so a combination whose joints stand within `offAxis`
// (m, the part's typing tolerance) of its axis on the whole (its moves within that times its turns) is a
// spin, measured by its turns: joints that near an axis are on it as far as the typing knows.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform::mechanics {

// A motion over the coordinates of a solution: its moves and its turns, each (coordinate, value) in
// ascending coordinate order.
struct MotionCoordinates {
    std::vector<std::pair<std::size_t, double>> moves, turns;
};

// The groups of motions put at rest together: the motions of one part (`partOf`) joined wherever their moves
// or turns are not square to each other's, each group in ascending order, the groups in the order of their
// first motion. Groups square to each other may be put at rest one after the other, since each leaves the
// others' parts of the solution as they were; groups that are not would leave each other's parts behind (a
// hinged beam pulled along its line at a skew bearing kept its fold in plan, 0.18 mm at the hinge, where the
// turn of its far half about the hinge went apart from the fold of the whole). A motion of one joint alone
// across a truss's plane is square to its neighbours' and goes alone.
std::vector<std::vector<std::size_t>> GroupsAtRest(const std::vector<MotionCoordinates>& motions, const std::vector<int>& partOf);

class MotionsAtRest {
public:
    // `offAxis`: how far (m) the joints of the motions' part may stand off an axis and count as on it (the
    // part's typing tolerance).
    MotionsAtRest(std::vector<MotionCoordinates> motions, double offAxis);
    // How much of each motion to take out of the solution whose coordinate c is `solution(c)`.
    std::vector<double> Amounts(const std::function<double(std::size_t)>& solution) const;

private:
    std::vector<MotionCoordinates> motions_;
    std::vector<double> moveGram_, turnGram_, values_, vectors_;
    std::vector<char> still_;  // per eigenvector of the moves' Gram: a spin, measured by its turns
};

}  // namespace platform::mechanics
