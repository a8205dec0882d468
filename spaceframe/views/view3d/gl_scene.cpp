/*
 * Holds one scene's vertex store and draws it with OpenGL in two ways: merged, from a buffer
 * object uploaded in the constructor, or through display lists numbered 1..Count that are compiled
 * from the store on first use. compiled_ records which display lists this object made, so Release
 * frees only those. Release must run while the creating context is current. DrawSceneLists
 * combines either path with a lit pass over the selected lists, and DrawGroundGrid draws the grid
 * in immediate mode.
 */
#include "spaceframe/views/view3d/gl_scene.h"

#include "spaceframe/views/view3d/ground_grid.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <utility>

namespace kiv3d {

namespace {

// Position and colour share this stride: the position is in a vertex record's first three floats,
// the colour in the next three.
constexpr GLsizei Stride = SceneGeometry::FloatsPerVertex * sizeof(float);

// The primitive of a piece in its own display list; merged, strips are drawn as triangle strips.
GLenum GlMode(PieceMode mode)
{
    switch (mode) {
    case PieceMode::Quads:
        return GL_QUADS;
    case PieceMode::QuadStrip:
        return GL_QUAD_STRIP;
    case PieceMode::Lines:
        return GL_LINES;
    }
    return GL_QUADS;
}

// The state a piece is drawn in, switched on before it and back off after it: blending adds the colour to
// what lies behind, lines take their width, strips are flat-shaded (each face in its last vertex's colour).
void BeginPieceState(PieceMode mode, bool blended, float lineWidth)
{
    if (blended) {
        // With GL_SRC_ALPHA as both factors, the new colour and the colour behind are each scaled
        // by the source alpha and summed.
        glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
        glEnable(GL_BLEND);
    }
    if (lineWidth != 1) glLineWidth(lineWidth);
    if (mode == PieceMode::QuadStrip) glShadeModel(GL_FLAT);
}

void EndPieceState(PieceMode mode, bool blended, float lineWidth)
{
    if (mode == PieceMode::QuadStrip) glShadeModel(GL_SMOOTH);
    if (lineWidth != 1) glLineWidth(1);
    if (blended) glDisable(GL_BLEND);
}

void SetArrays(const float* base)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, Stride, base);
    glColorPointer(3, GL_FLOAT, Stride, base + 3);
}

void ClearArrays()
{
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The colour of a vertex stays current after a draw ends on it, as after vertex-by-vertex calls.
void KeepColourOf(const SceneGeometry& g, int vertex)
{
    glColor3fv(g.Vertices.data() + static_cast<std::size_t>(vertex) * SceneGeometry::FloatsPerVertex + 3);
}

}  // namespace

GlSceneLists::GlSceneLists(SceneGeometry geometry)
    : geometry_(std::move(geometry)), compiled_(static_cast<std::size_t>(geometry_.ListCount()), 0)
{
    // An empty store creates no buffer, so buffer_ stays 0 and DrawMerged draws nothing.
    if (geometry_.Vertices.empty()) return;
    GLuint name = 0;
    glGenBuffers(1, &name);
    buffer_ = name;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.Vertices.size() * sizeof(float)),
                 geometry_.Vertices.data(), GL_STATIC_DRAW);
    if (!geometry_.AxisLines.empty()) {
        glGenBuffers(1, &name);
        axisBuffer_ = name;
        glBindBuffer(GL_ARRAY_BUFFER, axisBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.AxisLines.size() * sizeof(float)),
                     geometry_.AxisLines.data(), GL_STATIC_DRAW);
    }
    // Unbinding matters: while a buffer is bound, array pointers are read as offsets into it. The
    // client-memory array draws made while compiling display lists need it unbound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlSceneLists::Release()
{
    // Zeroing each name makes a second Release free nothing twice.
    for (unsigned* buffer : {&buffer_, &axisBuffer_}) {
        if (*buffer == 0) continue;
        const GLuint name = *buffer;
        glDeleteBuffers(1, &name);
        *buffer = 0;
    }
    for (std::size_t i = 0; i < compiled_.size(); ++i) {
        if (!compiled_[i]) continue;
        // Index i holds the flag of display list number i + 1, the numbering EnsureCompiled uses.
        glDeleteLists(static_cast<GLuint>(i + 1), 1);
        compiled_[i] = 0;
    }
}

void GlSceneLists::EnsureCompiled(int n)
{
    // The flag is set before compiling, so list n is compiled once even when it turns out empty.
    if (n < 1 || n > Count() || Compiled(n)) return;
    compiled_[static_cast<std::size_t>(n) - 1] = 1;
    const SceneGeometry& g = geometry_;
    glNewList(static_cast<GLuint>(n), GL_COMPILE);
    // ListPieces holds Count() + 1 offsets, and list n owns pieces from ListPieces[n−1] up to but
    // not including ListPieces[n]. Example: {0, 3, 3} gives list 1 pieces 0–2 and list 2 none, an
    // empty display list.
    const int first = g.ListPieces[static_cast<std::size_t>(n) - 1], end = g.ListPieces[static_cast<std::size_t>(n)];
    if (first < end) {
        // Array draws from the store: the list holds the same faces, lines and colours as vertex-by-vertex
        // calls would leave there, and compiles several times faster.
        SetArrays(g.Vertices.data());
        for (int i = first; i < end; ++i) {
            const GeometryPiece& p = g.Pieces[static_cast<std::size_t>(i)];
            BeginPieceState(p.Mode, p.Blended, p.LineWidth);
            glDrawArrays(GlMode(p.Mode), p.First, p.Count);
            EndPieceState(p.Mode, p.Blended, p.LineWidth);
        }
        ClearArrays();
        const GeometryPiece& last = g.Pieces[static_cast<std::size_t>(end) - 1];
        // The last vertex of the list's last piece is the one whose colour vertex-by-vertex calls
        // would have left current.
        KeepColourOf(g, last.First + last.Count - 1);
    }
    glEndList();
}

void GlSceneLists::EnsureAllCompiled()
{
    for (int n = 1; n <= Count(); ++n) EnsureCompiled(n);
}

void GlSceneLists::DrawMerged(const std::vector<unsigned char>& selected) const
{
    if (buffer_ == 0) return;
    const std::vector<MergedDraw> draws = PlanMergedDraws(geometry_, selected);
    if (draws.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // With the buffer bound, a null pointer means offset 0 into it.
    SetArrays(nullptr);
    for (const MergedDraw& d : draws) {
        BeginPieceState(d.Mode, d.Blended, d.LineWidth);
        // A merged strip joins quad strips. The same vertices drawn as a triangle strip cover the
        // same faces.
        const GLenum mode = d.Mode == PieceMode::QuadStrip ? GL_TRIANGLE_STRIP : GlMode(d.Mode);
        // A draw has more than one range only where a selected list or a strip of its own breaks it.
        for (std::size_t r = 0; r < d.Firsts.size(); ++r) glDrawArrays(mode, d.Firsts[r], d.Counts[r]);
        EndPieceState(d.Mode, d.Blended, d.LineWidth);
    }
    ClearArrays();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Leaves current the colour of the last vertex drawn, as the display lists do.
    KeepColourOf(geometry_, draws.back().Firsts.back() + draws.back().Counts.back() - 1);
}

void GlSceneLists::DrawCoarse() const
{
    // Only lists whose MemberLists flag is off are drawn merged, so the member lists are left out
    // and their axis lines are drawn after from the second buffer.
    DrawMerged(geometry_.MemberLists);
    if (axisBuffer_ == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, axisBuffer_);
    SetArrays(nullptr);
    glDrawArrays(GL_LINES, 0, geometry_.AxisVertexCount());
    ClearArrays();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void DrawSceneLists(GlSceneLists& lists, const std::vector<unsigned char>& selected, bool alphaCulling, bool merged,
                    void (*setLight)(void*, bool), void* lightOwner)
{
    const int count = lists.Count();
    // The alpha test, where it is enabled, drops fragments of alpha 0.05 or less with culling on
    // and passes every fragment with culling off.
    if (alphaCulling) glAlphaFunc(GL_GREATER, 0.05f); else glAlphaFunc(GL_ALWAYS, 0);
    bool anySelected = false;
    // Flags past the end of `selected` count as unselected.
    for (int i = 1; i <= count && static_cast<std::size_t>(i) <= selected.size(); ++i)
        anySelected = anySelected || selected[static_cast<std::size_t>(i) - 1];
    if (merged) {
        lists.DrawMerged(selected);
    } else {
        for (int i = 1; i <= count; ++i) {
            // Selected lists are skipped here and drawn in the highlight pass below.
            if (static_cast<std::size_t>(i) <= selected.size() && selected[static_cast<std::size_t>(i) - 1]) continue;
            lists.EnsureCompiled(i);
            glCallList(static_cast<GLuint>(i));
        }
    }
    const GLfloat highlight[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, highlight);
    glNormal3f(0.5f, 1.0f, 0.5f);
    glEnable(GL_LIGHTING);
    // setLight receives false before the highlighted lists and true after them, with lightOwner
    // passed through unchanged.
    setLight(lightOwner, false);
    if (anySelected) {
        for (int i = 1; i <= count && static_cast<std::size_t>(i) <= selected.size(); ++i) {
            if (!selected[static_cast<std::size_t>(i) - 1]) continue;
            lists.EnsureCompiled(i);
            glPushMatrix();
            glCallList(static_cast<GLuint>(i));
            glPopMatrix();
        }
    }
    setLight(lightOwner, true);
    glDisable(GL_LIGHTING);
}

void DrawGroundGrid(float half, float level, const SceneColour& colour, bool antiAlias)
{
    // GL_ONE adds each line's colour to what lies behind, so crossing lines come out brighter.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    if (antiAlias) glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    for (const GroundGridLine& line : GroundGridLines(half)) {
        // Bright lines get twice the colour: a grid colour of (0.1, 0.05, 0.1) becomes (0.2, 0.1,
        // 0.2).
        const float k = line.Bright ? 2.0f : 1.0f;
        const float v = line.Position;
        glColor4f(colour.R * k, colour.G * k, colour.B * k, 1.0f);
        // Each position gives two lines at height `level`: one along Z at x = v and one along X at
        // z = v.
        glVertex3f(v, level, -half);
        glVertex3f(v, level, half);
        glVertex3f(-half, level, v);
        glVertex3f(half, level, v);
    }
    glEnd();
    glDisable(GL_BLEND);
    if (antiAlias) glDisable(GL_LINE_SMOOTH);
}

}  // namespace kiv3d
