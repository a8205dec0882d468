// The OpenGL host control: a child window that owns an OpenGL context (a
// compatibility profile, so display lists and selection-mode picking work) and
// raises the scene's events. Every frame is drawn in the widget's paint, so each
// one reaches the screen. Before onDraw it makes its context current, sets the
// viewport to the whole drawing, clears colour and depth with the current clear
// colour, turns depth testing on, loads the projection from Camera (field of
// view, width / height, near, far) and the view from Camera's position to its
// target with y up, and applies Light1. The context stays current between
// events, so a pick may run inside a mouse handler. On a platform without
// OpenGL (Qt's offscreen platform of the widget tests) the host is an empty
// drawing: ContextReady stays false and no GL event is raised.
#pragma once

#include "platform/qt/surface.h"
#include "platform/qt/window.h"

#include <array>
#include <functional>
#include <string>

namespace platform {

class GlHost : public Window {
public:
    explicit GlHost(Window* parent);
    ~GlHost() override;

    // Asks for a frame: onDraw runs in the widget's next paint, whose picture goes to
    // the screen. Redraws asked for before that paint give one frame.
    void Redraw();
    // Draws a frame into the widget's buffer before this returns (for measurements)
    // and asks for the paint that draws it again for the screen.
    void DrawFrameNow();
    // Raises onInit and onInitGL again (the scene rebuilds its lists) in the next
    // paint, which draws.
    void ReInit();
    // For work between paints that must see the scene as the next frame draws it
    // (a pick): makes the context current, raises a pending onInit and onInitGL,
    // and sets the viewport, projection, view and light as a frame does, without
    // clearing or drawing. False while there is no context.
    bool SetUpFrameBetweenPaints();
    // Makes the context current (false while there is none).
    bool MakeCurrent();
    // True once the context exists.
    bool ContextReady() const;
    // The last GL error as text ("" when there was none); reading clears it.
    std::string LastErrorText();
    int ClientWidth() const;
    int ClientHeight() const;
    // The frame last drawn, as a picture (for the bitmap export and tests).
    Surface LastFrame();

    struct CameraSettings {
        double Far = 10000, Near = 0.1, FieldOfView = 40;  // degrees
        std::array<float, 3> Position{0, 0, 10};
        std::array<float, 3> Target{0, 0, 0};
    } Camera;
    struct LightSettings {
        std::array<float, 4> Ambient{0.1f, 0.1f, 0.1f, 1};
        std::array<float, 4> Diffuse{1, 1, 1, 1};
        std::array<float, 3> Position{90, 90, 150};
        bool On = true;
    } Light1;
    // Switches the light on or off at once (inside onDraw) and for later frames.
    void SetLightOn(bool on);

    std::function<void()> onInit;
    std::function<void()> onInitGL;  // the context is current
    std::function<void()> onDraw;    // the context is current, the frame set up
    std::function<bool(int width, int height)> onReshape;

    struct GlImpl;

private:
    std::unique_ptr<GlImpl> gl_;
};

} // namespace platform
