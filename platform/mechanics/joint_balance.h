#pragma once
// The balance of every joint of a solved structure, and how far its joints move: the two checks both
// analyses make on every result before they keep it.
//
// Balance: the forces that act on each joint (the end forces of the elements that meet there, the joint's
// loads, its supports' reactions) add up to nothing in every direction and loading. Each force is summed
// with the size of the terms it was worked out from, so that the sum is judged against what rounding can
// leave of them: an element's end force is its fixed-end force plus its stiffness times the movements of its
// ends, and a stiff element between soft ones takes a small force from large terms that cancel. A direction
// held rigidly (a support that keeps its direction at exactly 0, a free motion the solution keeps at rest)
// takes whatever reaction balances it and is not judged. The rest must balance to within BalanceRatio of the
// terms at the joint: double rounding leaves some 1e-15 of them (1e-12 at worst over the test suite), a load
// left out of the solution all of it.
//
// Movement: a linear analysis holds only while the structure keeps its shape. A joint moving further than
// the structure is large, or turning more than a radian, is a result that stands for nothing.
//
// Standard library only; both analyses feed it from their own records.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform::mechanics {

// The part of the size of the terms at a joint by which its forces may fail to add up to nothing. Far above
// rounding, and above what a free motion the solution keeps at rest leaves where joints are typed a hair
// off their line or plane (up to 2.5e-7 of the terms over the test suite); far below any load left out.
inline constexpr double BalanceRatio = 1e-5;
// Below this part of the largest terms of its kind in the whole loading (for moments, also of the largest
// force terms times the structure's size) a sum is no imbalance whatever the terms at its joint: the
// elimination passes the rounding of every load through the rows of the supports' springs (a fixed foot
// under a column that carries only axial force is left some 1e-19 of the frame's loads as a moment, beside
// moment terms of nothing), and single-precision results could not show it (1e-7 of their largest).
inline constexpr double LoadingRoundingRatio = 1e-10;

// The largest turn a linear analysis stands for (rad).
inline constexpr double LargestTurn = 1.0;

class JointBalance {
public:
    // Joints 1..joints, directions 1..directions, loadings 1..loadings. kindOfDirection[d] (d = 1..directions)
    // groups the directions whose terms are measured together: a joint's forces against the largest of its
    // force terms, its moments against the largest of its moment terms.
    JointBalance(int joints, std::vector<int> kindOfDirection, int loadings);

    int Joints() const { return joints_; }
    int Directions() const { return directions_; }
    int Loadings() const { return loadings_; }

    // Adds a force acting on a joint in one direction and loading, worked out from terms whose magnitudes
    // add up to `size` (at least its own magnitude). Places outside the ranges are ignored.
    void Add(int joint, int direction, int loading, double force, double size);
    // A force that is a single term.
    void Add(int joint, int direction, int loading, double force);

    // A direction held rigidly in every loading: its reaction is whatever balances it.
    void Hold(int joint, int direction);
    bool Held(int joint, int direction) const;

    // The sum of the forces on a joint in one direction and loading, and the size of its terms.
    double Sum(int joint, int direction, int loading) const;
    double Size(int joint, int direction, int loading) const;

    struct Imbalance {
        int Joint = 0;
        int Direction = 0;
        int Loading = 0;
        double Force = 0;  // what the forces add up to
        double Size = 0;   // the size of the terms it is measured against
    };
    // Per loading, the direction of a joint (held ones apart) whose forces add up to more than `ratio` of the
    // size of its kind's terms at that joint and more than LoadingRoundingRatio of the loading's largest
    // terms of its kind, the one furthest beyond first; none when every joint balances. A sum that is not a
    // number is out of balance. `lever` (m, the structure's size) turns the largest force terms into the
    // moments they stand for; kind 1 is taken for forces, any other kind for moments.
    std::vector<Imbalance> OutOfBalance(double lever = 0, double ratio = BalanceRatio) const;

private:
    std::size_t index(int joint, int direction, int loading) const;

    int joints_, directions_, loadings_;
    std::vector<int> kind_;
    std::vector<double> sum_, size_;
    std::vector<char> held_;
};

// A joint's movement in one loading: its translation (m) and its turn (rad), each the length of its vector.
struct JointMovement {
    int Joint = 0;
    int Loading = 0;
    double Translation = 0;
    double Turn = 0;
};

// The structure's largest dimension: the diagonal of the box that holds the given places (x, y, z; a plane
// structure gives z = 0).
double LargestDimension(std::span<const std::array<double, 3>> places);

// The size of the structure each joint belongs to: the diagonal of the box of the joints that `links` (pairs
// of joint numbers, one per element) join to it, directly or through others. places[j] is joint j's place
// (index 0 unused). A model may hold several structures that share no joint: each joint is judged by its
// own, not by the box of them all. A joint no link reaches gets `unlinked`.
std::vector<double> SizeOfEachStructure(std::span<const std::array<double, 3>> places,
                                        std::span<const std::array<int, 2>> links, double unlinked);

// Takes every joint's movement in every loading and keeps, per loading, the translation beyond the size of
// the joint's structure and the turn beyond LargestTurn that go furthest beyond it.
class MovementReach {
public:
    explicit MovementReach(int loadings);

    // A joint's movement, its translation judged against `limit` (m): the size of the structure it belongs to.
    void Add(const JointMovement& movement, double limit);

    struct Beyond {
        JointMovement Movement;
        bool Turning = false;  // beyond a radian of turn, not beyond the structure's size
        double Limit = 0;      // m: the size its translation was judged against
    };
    // Per loading, translations first: the movement furthest beyond reach of each kind; none when every joint
    // stays within both. A movement that is not a number is beyond reach too.
    std::vector<Beyond> BeyondReach() const;

private:
    // Per loading and kind (translation, turn): the movement furthest beyond, and how far (its ratio to the
    // limit; infinite for one that is not a number).
    std::vector<std::array<JointMovement, 2>> furthest_;
    std::vector<std::array<double, 2>> ratio_;
    std::vector<std::array<double, 2>> limit_;  // the limit each of those was judged against
};

}  // namespace platform::mechanics
