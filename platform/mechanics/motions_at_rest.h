#pragma once
// Where a solution rests along the free motions that held it: the least-squares part of the solution
// along a group of motions (the motions of one part, or of one joint alone) is taken out, measured by the
// joints' moves; what that leaves undecided (spins, which move no joint) by their turns. So a beam on two
// rollers, free to slide, has its moves along the slide average zero, and a line free to spin has its turns
// about it average zero.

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
    explicit MotionsAtRest(std::vector<MotionCoordinates> motions);
    // How much of each motion to take out of the solution whose coordinate c is `solution(c)`.
    std::vector<double> Amounts(const std::function<double(std::size_t)>& solution) const;

private:
    std::vector<MotionCoordinates> motions_;
    std::vector<double> moveGram_, turnGram_, values_, vectors_;
};

}  // namespace platform::mechanics
