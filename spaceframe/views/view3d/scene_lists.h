#pragma once
// The contents of the 3D scene's display lists, computed without a GL context: one list per member (or
// analysis element in results mode) with its section outline extruded between its end joints as shaded
// quadrilaterals, one square per supported joint, the load glyphs of the chosen case (data mode), the
// deformed shape (results mode) and the marks of the plan level and the section plane. The builder hands
// every list to a sink: the GL side compiles them, tests record them. Each member's axis goes to the sink
// too, piece by piece, for the coarse picture of a large model while it is turned.
//
// Scene axes: x = model X, y = model Z (up), z = model Y. Every vertex already carries the scene shift.

#include "spaceframe/views/view3d/scene_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

struct ProgramState;
struct AnalysisState;

enum class BatchKind {
    Quads,         // each four vertices one quadrilateral
    Lines,         // each two vertices one line
    BlendedQuads,  // quadrilaterals added to what lies behind (blending with source alpha, one)
    BlendedLines,  // lines, blended likewise
};

class SceneListSink {
public:
    virtual ~SceneListSink() = default;
    // List `number` (1, 2, ...) for member or element `member`, or NotAMemberList.
    virtual void BeginList(int number, std::int32_t member) = 0;
    virtual void BeginBatch(BatchKind kind, float lineWidth) = 0;
    virtual void Vertex(float x, float y, float z, const SceneColour& colour) = 0;
    virtual void EndBatch() = 0;
    virtual void EndList() = 0;
    // One straight piece of the current member's or element's axis (its chord, or a piece of its deformed
    // shape) in the member's colour, for the coarse picture drawn while the view is turned; not part of the
    // list.
    virtual void AxisPiece(float, float, float, float, float, float, const SceneColour&) {}
};

// Builds every list in order (members or elements, supports, member loads, joint loads, plan-level mark,
// section-plane mark), fills view.ListMemberMap and each drawn member's outline depth (mm, in
// MemberRecord::View3DValue), and returns the number of lists. `analysis` gives the open ".DEP" file for
// the deformed shape; without it, or when that file does not belong to the model as it stands, the
// elements are drawn undeformed.
int BuildSceneLists(ProgramState& s, AnalysisState* analysis, View3DState& view, SceneListSink& sink);

// The factor by which the deformed shape is drawn: DisplacementScale[1] over the largest movement of the
// current case (case 1 when none is chosen), a joint's translation or an element's own deflection between
// its joints (element_bend.h), which the elements show bent in pieces; 0 when nothing moves by
// SmallestDrawnMovement (support_give.h), there are no joints, or the file cannot be the model's (see
// ResultsMatchModel).
double DisplacementDrawScale(ProgramState& s, AnalysisState& analysis);

// True when the open ".DEP" file can hold this model's results: one record per joint and load case, and
// every analysis element's joints among the model's joints. A model changed after its run fails this, and
// its results are not read.
bool ResultsMatchModel(const ProgramState& s, AnalysisState& analysis);

// The section turn (radians) of a member from its angle (degrees) and its axis: horizontal members
// Angle / 57.295 − π, vertical ones (horizontal extent below 0.01 m) Angle / 57.3 − π/2, inclined ones like
// horizontal ones (Angle / 57.3 − π), so the section stays square to the member's local axes.
double SectionTurn(double angleDegrees, double dz, double horizontalLength);

// Shading factor 0..1 of an outline edge from (x1, y1) to (x2, y2): how far its inclination lies from the
// view's reference angle (degrees), over 90.
double FaceShade(double x1, double x2, double y1, double y2, double referenceAngle);

// A recording sink for tests and pictures.
struct RecordedBatch {
    BatchKind Kind = BatchKind::Quads;
    float LineWidth = 1;
    struct Point {
        float X, Y, Z;
        SceneColour Colour;
    };
    std::vector<Point> Points;
};
struct RecordedList {
    int Number = 0;
    std::int32_t Member = NotAMemberList;
    std::vector<RecordedBatch> Batches;
};
class SceneListRecorder : public SceneListSink {
public:
    std::vector<RecordedList> Lists;
    void BeginList(int number, std::int32_t member) override { Lists.push_back({number, member, {}}); }
    void BeginBatch(BatchKind kind, float lineWidth) override
    {
        Lists.back().Batches.push_back({kind, lineWidth, {}});
    }
    void Vertex(float x, float y, float z, const SceneColour& c) override
    {
        Lists.back().Batches.back().Points.push_back({x, y, z, c});
    }
    void EndBatch() override {}
    void EndList() override {}
};

}  // namespace kiv3d
