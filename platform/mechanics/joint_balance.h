#pragma once
// The balance of every joint of a solved structure, and how far its joints move: the two checks both
// analyses make on every result before they keep it.
//
// Balance: the forces that act on each joint (the net end forces of the elements that meet there; the
// joint's loads; its supports' reactions) add up to nothing in every direction and loading. Each direction's
// sum is judged against the forces of its kind at that joint: each element's end force as a whole, as its
// span loads deliver it (its fixed-end force) and as the movements of its ends make it (its stiffness times
// them), never the products of stiffness and movement that part was summed from. A very stiff member
// between soft ones (a rigid arm) takes its small end forces from large terms that cancel, and judged
// against those terms a solution its stiffness spoils would pass. A direction held rigidly (a support that
// keeps its direction at exactly 0) takes whatever reaction balances it and is not judged. The rest must
// balance to within BalanceRatio of the forces at the joint, or to within UnseenImbalanceRatio of the
// loading's largest forces where little acts at the joint (analysis_thresholds.h). Over the test suites,
// sound structures leave at most 1e-7 of the forces at a joint in Kiv3D; in Kiv1, 2.3e-6 where a 600 m
// cantilever of 1200 pieces swings its tip 171 m (the rounding of its members' axial terms under that
// movement) and 1.9e-6 where a 5 mm member stands at the tip of a 10 m cantilever, every other run less
// than the loading's 1e-6. A load left out of the solution leaves all of it; an arm typed with A = I = 1e12
// on an ordinary column, up to 1e-3 of the load at its ends.
//
// Movement: a linear analysis holds only while the structure keeps its shape. A joint moving further than
// the structure is large, or turning more than a radian, is a result that stands for nothing.
//
// Standard library only; both analyses feed it from their own records.

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/separate_structures.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform::mechanics {

class JointBalance {
public:
    // Joints 1..joints, directions 1..directions, loadings 1..loadings. kindOfDirection[d] (d = 1..directions)
    // groups the directions whose forces are measured together: a joint's forces against the largest of its
    // forces, its moments against the largest of its moments.
    JointBalance(int joints, std::vector<int> kindOfDirection, int loadings);

    int Joints() const { return joints_; }
    int Directions() const { return directions_; }
    int Loadings() const { return loadings_; }

    // Adds a force acting on a joint in one direction and loading: a load or a reaction. Places outside the
    // ranges are ignored.
    void Add(int joint, int direction, int loading, double force);
    // Adds an element's end force in one direction and loading, of which `spanLoads` is the part its span
    // loads make (its fixed-end force): the loads the element delivers to the joint. It is measured by both
    // its parts, that one and the one the movements of its ends make, each as a whole.
    void AddEndForce(int joint, int direction, int loading, double force, double spanLoads);

    // Back to no forces and no held directions, keeping its joints, directions, loadings and memory.
    void Clear();

    // A direction held rigidly in every loading: its reaction is whatever balances it.
    void Hold(int joint, int direction);
    bool Held(int joint, int direction) const;

    // The sum of the forces on a joint in one direction and loading, and the sum of their magnitudes.
    double Sum(int joint, int direction, int loading) const;
    double Size(int joint, int direction, int loading) const;

    struct Imbalance {
        int Joint = 0;
        int Direction = 0;
        int Loading = 0;
        double Force = 0;  // what the forces add up to
        double Size = 0;   // the magnitudes of the forces of its kind at the joint it is measured against
    };
    // Per loading, the direction of a joint (held ones apart) whose forces add up to more than `ratio` of the
    // magnitudes of the forces of its kind at that joint (the largest such sum among the joint's directions
    // of that kind) and more than UnseenImbalanceRatio of the loading's largest such sum at any joint; the one
    // furthest beyond first; none when every joint balances. A sum that is not a number is out of balance.
    // `lever` (m, the structure's size) turns the loading's largest forces into the moments they stand for,
    // and its largest moments into forces; kind 1 is taken for forces, any other kind for moments.
    std::vector<Imbalance> OutOfBalance(double lever = 0, double ratio = thresholds::BalanceRatio) const;
    // The same with each joint judged within its own structure: the largest forces below which a sum is no
    // imbalance are those of the joints of its structure, turned through that structure's size (a joint no
    // element reaches: those of the joints no element reaches, through the size of all the structures). Both
    // analyses judge their joints so, a small structure beside a large one by its own forces.
    std::vector<Imbalance> OutOfBalance(const SeparateStructures& structures, double ratio = thresholds::BalanceRatio) const;

private:
    std::size_t index(int joint, int direction, int loading) const;
    std::vector<Imbalance> judge(const SeparateStructures& structures, double ratio) const;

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

// The same, a joint no link reaches getting the size of every joint the links reach together
// (LinkedDimension): both analyses' rule.
std::vector<double> SizeOfEachStructure(std::span<const std::array<double, 3>> places,
                                        std::span<const std::array<int, 2>> links);

// The same for structures worked out already: entries 0 .. joints - 1, a joint of none getting the size of
// every joint the structures hold together (their entry 0).
std::vector<double> SizeOfEachStructure(const SeparateStructures& structures, std::size_t joints);

// The diagonal of the box of the joints that `links` reach (places[j] is joint j's place, index 0 unused).
double LinkedDimension(std::span<const std::array<double, 3>> places, std::span<const std::array<int, 2>> links);

// Takes every joint's movement in every loading and keeps, per loading, the translation beyond the size of
// the joint's structure and the turn beyond thresholds::LargestTurn that go furthest beyond it.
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
