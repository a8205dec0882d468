#include "platform/qt/gl_host.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

// A software renderer allocates its binning memory afresh for every frame and frees it afterwards: a
// hundred megabytes and more for a large scene. The C library hands freed memory at the top of its heap
// back to the system, and the next frame faults it in again page by page, which can cost more than the
// drawing itself. Under such a renderer up to 256 MB of freed memory is kept for reuse instead.
void KeepFreedMemoryUnderASoftwareRenderer()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) return;
    if (!std::strstr(renderer, "llvmpipe") && !std::strstr(renderer, "softpipe") && !std::strstr(renderer, "Software"))
        return;
#ifdef __GLIBC__
    static const bool kept = [] { return mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1; }();
    (void)kept;
#endif
}

class GlWidget final : public QOpenGLWidget {
public:
    GlHost* host = nullptr;
    bool reinitPending = true;

    GlWidget()
    {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
        setFormat(format);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

    void runInitIfPending()
    {
        if (!reinitPending) return;
        reinitPending = false;
        if (host->onInit) host->onInit();
        if (host->onInitGL) host->onInitGL();
    }

    // The viewport, projection, view and light of a frame.
    void setUpFrame()
    {
        const int w = std::max(1, static_cast<int>(width() * devicePixelRatioF()));
        const int h = std::max(1, static_cast<int>(height() * devicePixelRatioF()));
        glViewport(0, 0, w, h);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const auto& cam = host->Camera;
        gluPerspective(cam.FieldOfView, static_cast<double>(w) / h, cam.Near, cam.Far);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(cam.Position[0], cam.Position[1], cam.Position[2], cam.Target[0], cam.Target[1], cam.Target[2], 0, 1,
                  0);
        const auto& light = host->Light1;
        glLightfv(GL_LIGHT0, GL_AMBIENT, light.Ambient.data());
        glLightfv(GL_LIGHT0, GL_DIFFUSE, light.Diffuse.data());
        const GLfloat position[4] = {light.Position[0], light.Position[1], light.Position[2], 1};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        if (light.On) glEnable(GL_LIGHT0); else glDisable(GL_LIGHT0);
    }

    void renderFrame()
    {
        runInitIfPending();
        setUpFrame();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (host->onDraw) host->onDraw();
        glFlush();
    }

protected:
    void initializeGL() override
    {
        reinitPending = true;
        KeepFreedMemoryUnderASoftwareRenderer();
    }
    void resizeGL(int w, int h) override
    {
        if (host && host->onReshape) host->onReshape(w, h);
    }
    // Every frame is drawn here: Qt shows what paintGL leaves in the widget's buffer and may give the widget
    // a new buffer at any time (a show, a resize), so a frame drawn anywhere else may never reach the screen.
    void paintGL() override
    {
        if (host) renderFrame();
    }
};

// The GL widget of a host; null where the platform has no OpenGL and the host is a plain widget.
GlWidget* widgetOf(const Window& w) { return dynamic_cast<GlWidget*>(const_cast<Window&>(w).impl().widget.data()); }

// Whether the platform can host a GL widget. Qt's offscreen and minimal platforms cannot (even where the
// offscreen one makes a context on an X display, a GL widget there brings the window's painting down):
// without it the host stays an empty drawing.
bool OpenGlAvailable()
{
    static const bool available = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
        QOpenGLContext probe;
        probe.setFormat(QSurfaceFormat::defaultFormat());
        return probe.create();
    }();
    return available;
}

QWidget* NewHostWidget()
{
    if (OpenGlAvailable()) return new GlWidget;
    return new QWidget;
}
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }

} // namespace

struct GlHost::GlImpl {
    std::string lastError;
};

GlHost::GlHost(Window* parent) : Window(makeStandardImpl(NewHostWidget(), parentOf(parent))), gl_(std::make_unique<GlImpl>())
{
    attachStandard(impl(), this);
    if (GlWidget* w = widgetOf(*this)) w->host = this;
}

GlHost::~GlHost()
{
    if (GlWidget* w = widgetOf(*this)) w->host = nullptr;
}

bool GlHost::ContextReady() const
{
    GlWidget* w = widgetOf(*this);
    return w && w->isValid() && w->context();
}

void GlHost::Redraw()
{
    if (GlWidget* w = widgetOf(*this)) w->update();
}

void GlHost::DrawFrameNow()
{
    GlWidget* w = widgetOf(*this);
    if (!w || !ContextReady()) return;
    w->makeCurrent();
    w->renderFrame();
    w->update();
}

bool GlHost::SetUpFrameBetweenPaints()
{
    GlWidget* w = widgetOf(*this);
    if (!w || !ContextReady()) return false;
    w->makeCurrent();
    w->runInitIfPending();
    w->setUpFrame();
    return true;
}

bool GlHost::MakeCurrent()
{
    if (!ContextReady()) return false;
    widgetOf(*this)->makeCurrent();
    return true;
}

void GlHost::ReInit()
{
    GlWidget* w = widgetOf(*this);
    if (!w) return;
    w->reinitPending = true;
    w->update();
}

std::string GlHost::LastErrorText()
{
    if (!ContextReady()) return {};
    widgetOf(*this)->makeCurrent();
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return {};
    const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
    return text ? text : "GL error " + std::to_string(error);
}

int GlHost::ClientWidth() const { return width(); }
int GlHost::ClientHeight() const { return height(); }

Surface GlHost::LastFrame()
{
    Surface picture(std::max(0, width()), std::max(0, height()));
    GlWidget* w = widgetOf(*this);
    if (!w || !ContextReady() || width() <= 0 || height() <= 0) return picture;
    const QImage frame = w->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    picture.impl().image = frame.scaled(width(), height());
    return picture;
}

void GlHost::SetLightOn(bool on)
{
    Light1.On = on;
    if (!ContextReady()) return;
    if (on) glEnable(GL_LIGHT0); else glDisable(GL_LIGHT0);
}

} // namespace platform
