#pragma once
// The kinematic matrix of one part of a frame (joints that elements connect) and its null space.
//
// One dimensionless row of unit size for each deformation an element holds: its stretch, its twist, in
// each bending plane what of its joined ends' deflections and turns no rigid motion of the element
// explains, and on a foundation each joined deflection (and turn) as it is; one row for each direction a
// support holds. Joints that rigid elements join are one body whose unknowns are its rigid motions at
// its centre (moves scaled by the part's mean element length), so a rigid-jointed frame is one body
// whatever its size. Each body's unknowns are turned to the axes of its own block of the normal
// equations: an axis no row touches is a free motion of that body alone, kept sparse. The rest of the null
// space comes from Cholesky with diagonal pivoting (small parts) or a factor in a narrow profile (large
// ones), each motion confirmed row by row.
//
// The work is spread over files by concern: the part, its bodies and their columns (part_kinematics.cpp);
// the rows and each body's own axes (part_kinematic_rows.cpp); the null space of the rows
// (part_free_motions.cpp); the motions near a mechanism (part_near_mechanism.cpp) and the movement of the
// joints within the typing that frees one (part_typing_that_frees.cpp).

#include "platform/mechanics/element_geometry.h"
#include "platform/mechanics/frame_parts.h"
#include "platform/mechanics/frame_structure.h"
#include "platform/mechanics/kinematic_row_source.h"
#include "platform/mechanics/null_space.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform::mechanics {

// A motion of a part: per local joint its move (m) and turn (rad).
using JointMotions = std::vector<std::array<Vector3, 2>>;

// A motion the rows leave nearly free, and where it deforms the part: per element of the part (in its
// order) the sum of the squares of its rows' deformations (rows of unit size), and the same of the
// supports' rows.
struct NearMotion {
    JointMotions motion;
    std::vector<double> elementMisfits;
    double supportMisfit = 0;
};

class PartKinematics {
public:
    // `bodyOf` gives each joint of the frame the joint that stands for its rigid body; `localOf` (one
    // entry per frame joint) is written for the part's joints only.
    PartKinematics(const FrameStructure& frame, const FramePart& part, const std::vector<ElementGeometry>& geometry,
                   const std::vector<int>& bodyOf, std::vector<int>& localOf);

    double MeanLength() const { return lref_; }
    double Reach() const { return reach_; }
    double Shortest() const { return shortest_; }
    // The bodies (or joints of their own) that move: free ends, which have no unknowns, not counted.
    int Bodies() const;
    // Every joint with an equation of the part is in one body: its motions are the part's rigid motions.
    bool OneBody() const;
    // Local joint i may move in direction d: it has an equation there that no support holds.
    bool Moves(std::size_t i, int d) const { return Has(moves_[i], d); }

    // The part's free motions: those of one body (or joint) alone on one of its own axes, which no row
    // touches, as sparse terms over the part's joint directions (local joint i, direction d at i · 6 + d);
    // and the others as vectors over them.
    struct Motions {
        std::vector<std::vector<double>> modes;
        std::vector<std::vector<std::pair<std::size_t, double>>> own;
        std::size_t size() const { return modes.size() + own.size(); }
    };
    Motions FreeMotions();

    // The motion the rows resist least beside the free motions FreeMotions found, where turning each
    // element by twice the tolerance over its length (and moving each body's joints by the tolerance)
    // could make every row it deforms 0: per local joint its move and turn, or nothing. A part of one body
    // has only rigid motions, which the laying judges: it is not searched.
    std::optional<NearMotion> NearMechanism(double tolerance) const;

    // The rigid motion of the whole part that its rows resist least, and where it deforms them.
    NearMotion LeastResistedRigidMotion() const;

private:
    struct Body {
        std::vector<int> joints;  // local
        int firstColumn = 0;
        int columnOf[DirectionCount] = {-1, -1, -1, -1, -1, -1};  // a joint of its own: its directions' columns
        Vector3 centre{};
        bool whole() const { return joints.size() > 1; }
    };
    struct Judged {
        std::vector<double> bounds;
        double worst = 0;
        double misfit = 0;
    };

    // The part, its bodies and their columns (part_kinematics.cpp).
    Vector3 place(std::size_t i) const;
    int columnCount(std::size_t b) const;
    void gatherBodies(const std::vector<int>& bodyOf);
    void measure();
    std::vector<std::vector<int>> bodyNeighbours() const;
    void bodyOrder();
    void addTerms(std::size_t i, int d, double factor, SparseRow& row) const;
    std::vector<std::pair<std::size_t, double>> expandColumn(int c) const;
    std::vector<double> expand(const std::vector<double>& active) const;
    std::vector<double> fullColumnsOf(const std::vector<double>& active) const;
    std::vector<double> activeColumnsOf(const std::vector<double>& full) const;
    JointMotions jointMotions(const std::vector<double>& full) const;

    // The rows, and each body's columns turned to its own axes (part_kinematic_rows.cpp).
    void buildRows();
    void addElementRows(int e);
    void addSupportRows();
    void addElementRow(std::size_t i, std::size_t j, const RowSource& source);
    void pushRow(SparseRow row, RowSource source);
    void turnToOwnAxes();
    template <class Use>
    void forEachBodyPart(const SparseRow& row, Use&& use) const;
    std::vector<std::uint8_t> untouchedColumns() const;
    std::vector<std::vector<double>> bodyBlocks() const;
    void takeOwnAxes(const std::vector<std::vector<double>>& blocks, std::vector<std::uint8_t>& own, std::vector<double>& scale);
    void turnRowsToOwnAxes();
    void leaveOwnColumns(const std::vector<std::uint8_t>& own, const std::vector<double>& scale);

    // The null space of the rows (part_free_motions.cpp).
    void factor(const std::vector<std::uint8_t>& keep, std::vector<int>& nulls);
    std::vector<std::vector<double>> denseNullModes() const;
    std::vector<double> mode(int p) const;
    bool deformsNothing(const std::vector<double>& x) const;

    // The motions near a mechanism (part_near_mechanism.cpp).
    std::vector<char> reachedColumns() const;
    std::vector<std::vector<double>> freeMotionsOn(const std::vector<char>& reached) const;
    Judged judge(const std::vector<double>& active, double tolerance) const;
    NearMotion nearMotion(const std::vector<double>& active) const;
    std::vector<double> rigidMotionOnColumns(int direction, const Vector3& centre) const;

    // The movement of the joints that frees a motion (part_typing_that_frees.cpp): per row, per joint it
    // changes with, ∂ row / ∂ its place; and the least largest movement.
    std::vector<std::vector<std::pair<std::size_t, Vector3>>> rowsOverPlaces(const JointMotions& motion) const;
    double typingThatFrees(const std::vector<double>& active, double tolerance) const;

    const FrameStructure& frame_;
    const FramePart& part_;
    const std::vector<ElementGeometry>& geometry_;
    std::vector<int>& localOf_;
    std::vector<int> bodyOf_;           // per local joint
    std::vector<Directions> moves_;     // per local joint
    std::vector<Body> bodies_;
    int bodyColumn_[DirectionCount] = {-1, -1, -1, -1, -1, -1};  // a whole body's column of each direction
    int bodyColumns_ = 0;
    int columns_ = 0;
    double lref_ = 1, reach_ = 0, shortest_ = 0;
    std::vector<SparseRow> rows_;
    std::vector<RowSource> sources_;
    std::vector<int> first_;
    std::vector<std::vector<double>> profile_;
    std::vector<double> pivots_;
    std::vector<std::vector<double>> turns_;  // per body: its own axes (eigenvectors, row-major), or none
    std::vector<double> scale_;               // per active column: its body's largest stiffness
    std::vector<int> ownColumns_;             // own axes no row touches (full numbering)
    std::vector<int> activeColumns_;          // the full number of each column left in the system
    int fullColumns_ = 0;
    std::vector<int> bodyOfColumn_;           // full numbering
    std::vector<std::vector<double>> activeModes_;
};

}  // namespace platform::mechanics
