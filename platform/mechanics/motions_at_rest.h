#pragma once
// Where a solution rests along the free motions that held it: the least-squares part of the solution
// along a group of motions (the motions of one part, or of one joint alone) is taken out, measured by the
// joints' moves; what that leaves undecided (spins, which move no joint) by their turns. So a beam on two
// rollers, free to slide, has its moves along the slide average zero, and a line free to spin has its turns
// about it average zero.
//
// A spin moves no joint further than the joints stand off its axis: a part laid on its line not at all (but
// for rounding), one whose joints stand within LaidAlready of the line (and so were left where they stood)
// by up to that distance times its turn. Measured by those moves, the bending of the beam would read as
// a spin of its deflection over that lever (a Gerber beam 19 km out: 1e8 rad), so a combination whose moves
// stay within `offAxis` (m) times its turns is a spin, measured by its turns.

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

class MotionsAtRest {
public:
    // `offAxis`: how far (m) the joints of the motions' part may stand off a line and count as on it
    // (LaidAlready of the part).
    MotionsAtRest(std::vector<MotionCoordinates> motions, double offAxis);
    // How much of each motion to take out of the solution whose coordinate c is `solution(c)`.
    std::vector<double> Amounts(const std::function<double(std::size_t)>& solution) const;

private:
    std::vector<MotionCoordinates> motions_;
    std::vector<double> moveGram_, turnGram_, values_, vectors_;
    std::vector<char> still_;  // per eigenvector of the moves' Gram: a spin, measured by its turns
};

}  // namespace platform::mechanics
