#include "spaceframe/views/view3d/gl_scene.h"

#include "spaceframe/views/view3d/quad_strips.h"

#include <GL/gl.h>

namespace kiv3d {

void GlListCompiler::BeginList(int number, std::int32_t)
{
    if (Bounds.size() < static_cast<std::size_t>(number)) Bounds.resize(static_cast<std::size_t>(number));
    Bounds[static_cast<std::size_t>(number) - 1] = ListBounds{};
    glNewList(static_cast<GLuint>(number), GL_COMPILE);
}

void GlListCompiler::BeginBatch(BatchKind kind, float lineWidth)
{
    kind_ = kind;
    lineWidth_ = lineWidth;
    positions_.clear();
    colours_.clear();
}

void GlListCompiler::Vertex(float x, float y, float z, const SceneColour& c)
{
    positions_.insert(positions_.end(), {x, y, z});
    colours_.insert(colours_.end(), {c.R, c.G, c.B, 1.0f});
    if (!Bounds.empty()) Bounds.back().Add(x, y, z);
}

namespace {

// Shaded faces sharing edges go in as flat-shaded quad strips: the same faces in the same colours and order
// with about half the vertices, which is what compiling and drawing a large scene costs. The shade model is
// smooth again after them.
void DrawPackedQuads(const std::vector<float>& positions, const std::vector<float>& colours)
{
    const PackedQuads packed = PackQuadStrips(positions, colours);
    glVertexPointer(3, GL_FLOAT, 0, packed.Positions.data());
    glColorPointer(4, GL_FLOAT, 0, packed.Colours.data());
    bool flat = false;
    for (const PackedQuads::Piece& piece : packed.Pieces) {
        const bool strip = piece.Kind == PackedQuads::PieceKind::Strip;
        if (strip != flat) {
            glShadeModel(strip ? GL_FLAT : GL_SMOOTH);
            flat = strip;
        }
        glDrawArrays(strip ? GL_QUAD_STRIP : GL_QUADS, piece.Start, piece.Count);
    }
    if (flat) glShadeModel(GL_SMOOTH);
}

}  // namespace

// The batch goes into the list as array draws: the list holds the same faces, lines and colours as
// vertex-by-vertex calls would leave there, and compiles several times faster.
void GlListCompiler::EndBatch()
{
    const bool blended = kind_ == BatchKind::BlendedQuads || kind_ == BatchKind::BlendedLines;
    if (blended) {
        glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
        glEnable(GL_BLEND);
    }
    if (lineWidth_ != 1) glLineWidth(lineWidth_);
    if (!positions_.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        if (kind_ == BatchKind::Quads) {
            DrawPackedQuads(positions_, colours_);
        } else {
            glVertexPointer(3, GL_FLOAT, 0, positions_.data());
            glColorPointer(4, GL_FLOAT, 0, colours_.data());
            const GLenum mode = kind_ == BatchKind::BlendedQuads ? GL_QUADS : GL_LINES;
            glDrawArrays(mode, 0, static_cast<GLsizei>(positions_.size() / 3));
        }
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        // The last colour stays current after the list, as after vertex-by-vertex calls.
        glColor4fv(&colours_[colours_.size() - 4]);
    }
    if (lineWidth_ != 1) glLineWidth(1);
    if (blended) glDisable(GL_BLEND);
}

void GlListCompiler::EndList()
{
    glEndList();
}

void DrawSceneLists(int count, const std::vector<unsigned char>& selected, bool alphaCulling,
                    void (*setLight)(void*, bool), void* lightOwner)
{
    if (alphaCulling) glAlphaFunc(GL_GREATER, 0.05f); else glAlphaFunc(GL_ALWAYS, 0);
    bool anySelected = false;
    for (int i = 1; i <= count; ++i) {
        if (static_cast<std::size_t>(i) <= selected.size() && selected[static_cast<std::size_t>(i) - 1]) {
            anySelected = true;
            continue;
        }
        glCallList(static_cast<GLuint>(i));
    }
    const GLfloat highlight[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, highlight);
    glNormal3f(0.5f, 1.0f, 0.5f);
    glEnable(GL_LIGHTING);
    setLight(lightOwner, false);
    if (anySelected) {
        for (int i = 1; i <= count && static_cast<std::size_t>(i) <= selected.size(); ++i) {
            if (!selected[static_cast<std::size_t>(i) - 1]) continue;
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
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    if (antiAlias) glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    int n = 0;
    for (float v = -half; v <= half + 0.5f; v += 1.0f, ++n) {
        const float k = n % 5 == 0 ? 2.0f : 1.0f;
        glColor4f(colour.R * k, colour.G * k, colour.B * k, 1.0f);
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
