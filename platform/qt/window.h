// Windows: forms and the child windows placed on them.
//
// A Window is a child window with a persistent drawing surface (a user-drawn
// control or a picture box): what is drawn on surface() stays and is shown
// whenever the window needs painting. Events leave through the std::function
// members. Geometry is in pixels; hosts that keep twips convert with
// twipsToPixels (geometry.h). A Form is a top-level window.
#pragma once

#include "platform/qt/colour.h"
#include "platform/qt/font.h"
#include "platform/qt/geometry.h"
#include "platform/qt/input_events.h"
#include "platform/qt/region.h"
#include "platform/qt/surface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Control;

// Mouse pointer shapes, numbered as the windows' MousePointer property.
enum class MousePointer : int {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    Icon = 4,
    Size = 5,
    SizeNESW = 6,
    SizeNS = 7,
    SizeNWSE = 8,
    SizeWE = 9,
    UpArrow = 10,
    Hourglass = 11,
    NoDrop = 12,
    ArrowHourglass = 13,
    ArrowQuestion = 14,
    SizeAll = 15,
    Custom = 99, // the picture given by setMouseIcon
};

// What the window manager offers the user on a form besides moving and closing it. A form of a fixed kind holds
// the size it has, and each size its code sets later: it says so to the window manager (WM_NORMAL_HINTS with
// the smallest size the largest, so that none resizes or maximises it), and a framed one asks for no resizing,
// no maximising and, a dialog, no minimising, and for no resize handles or boxes it does not offer
// (_MOTIF_WM_HINTS). A frameless form names no functions: it shows no boxes, and openbox would no longer
// let its title bar move it. (openbox lets every window be minimised whatever it asks.)
enum class WindowKind {
    Sizable,      // resized, maximised and minimised as the user likes: a plain form
    FixedMain,    // a main window laid out once for its size: minimised, never resized or maximised
    FixedDialog,  // a dialog, page or result window of fixed size: never resized, maximised or minimised
};

class Window {
public:
    // A child window of parent with a persistent drawing surface; without a parent
    // it is a top-level window (see Form).
    explicit Window(Window* parent);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Geometry in pixels: relative to the parent's client area, or to the screen.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void move(int left, int top);
    void setGeometry(int left, int top, int width, int height);
    Rect geometry() const;             // in the parent
    Rect screenRect() const;           // on the screen
    Point toScreen(Point local) const;
    Point fromScreen(Point screen) const;

    bool visible() const;              // the window's own Visible setting
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isShown() const;              // visible on the screen (its parents too)
    // False also inside a disabled window. A disabled window and everything inside it take no input (mouse,
    // wheel, keys, the window manager's close); the forms it owns keep their own setting.
    bool enabled() const;
    void setEnabled(bool enabled);

    const std::string& name() const;
    void setName(const std::string& name);
    const std::string& tag() const;
    void setTag(const std::string& tag);
    std::string toolTipText() const;
    void setToolTipText(const std::string& text);

    // The window's font, also the font of its surface.
    const Font& font() const;
    void setFont(const Font& font);
    double fontSize() const { return font().size; }
    void setFontSize(double points);

    // Back colour: the colour of new surface area and of surface().clear().
    Colour backColor() const;
    void setBackColor(Colour c);

    Surface& surface();
    const Surface& surface() const;
    // Shows what is drawn at once (otherwise it shows when events next run).
    void refresh();
    // Asks for the window to show again when events next run, as drawing on its surface does (for a window
    // whose onPaint composes its picture from elsewhere).
    void invalidate();

    // Window shape: only the region's pixels belong to the window (mouse included).
    void setShape(const Region& region);
    void clearShape();

    // The mouse.
    void setCapture();
    void releaseCapture();
    bool hasCapture() const;
    // True when the window under the screen pointer is this window.
    bool isUnderCursor() const;
    void setMousePointer(MousePointer pointer);
    MousePointer mousePointer() const;
    void setMouseIcon(Picture icon, Point hotSpot = {});
    Picture mouseIcon() const;

    // The keyboard.
    void setCanFocus(bool canFocus);
    void setFocus();
    bool hasFocus() const;
    // Alt + each character of keys (UTF-8) raises onAccessKey with that character in
    // lower case. accessKeys() gives them in lower case.
    void setAccessKeys(const std::string& keys);
    const std::string& accessKeys() const;

    void bringToFront();
    void sendToBack();

    Window* parent() const;
    std::vector<Window*> children() const; // child windows made through this layer
    // The user-drawn control whose window this is, if any.
    Control* control() const;
    void setControl(Control* control);

    // Events.
    std::function<void(MouseEvent&)> onMouseDown;
    std::function<void(MouseEvent&)> onMouseMove;
    std::function<void(MouseEvent&)> onMouseUp;
    std::function<void()> onClick;        // left button released over the window after a press on it
    std::function<void()> onDoubleClick;  // left double click (no second onMouseDown)
    std::function<void(WheelEvent&)> onMouseWheel;
    std::function<void(KeyEvent&)> onKeyDown;
    std::function<void(KeyEvent&)> onKeyUp;
    std::function<void(std::int16_t& keyAscii)> onKeyPress;
    std::function<void(const std::string& key)> onAccessKey; // one UTF-8 character
    std::function<void()> onResize;       // the size changed (also when set from code)
    std::function<void()> onShow;
    std::function<void()> onHide;
    std::function<void()> onPaint;        // before the surface is shown; may draw on it
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

protected:
    struct TopLevelTag {};
    Window(TopLevelTag);
    // For windows built on one of the backend's standard widgets.
    explicit Window(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// A top-level window (a form of the programs).
class Form : public Window {
public:
    Form();
    ~Form() override;

    std::string caption() const;
    void setCaption(const std::string& caption);
    // No frame and caption bar of the platform (the dialogs draw their own title bar).
    void setFrameless(bool frameless);
    void setTopmost(bool topmost);
    // A tool window of owner: kept above it, not shown in the task bar (null: a plain form).
    void setOwner(Form* owner);
    void minimise();
    // Raises the form and gives it the keyboard focus (the window manager is asked to make it the active
    // window); a form not yet on the screen takes it as soon as it is mapped.
    void activate();
    // Brings the form to the user: shown again when minimised, raised, and given the keyboard (which goes on
    // to a dialog that keeps the form disabled).
    void comeForward();
    // The form takes the keyboard focus whenever it is shown, as a modal form does under a window manager
    // (which otherwise may leave the focus with the window the user last clicked), and gives it back when it
    // closes: to `keyboardReturnsTo` (its owner) when given, else to the window that had it when the form was
    // shown. Set on a form shown already, the form counts as shown now.
    void setTakesFocusWhenShown(bool takes, Form* keyboardReturnsTo = nullptr);
    // Return and Escape pressed anywhere on the enabled form run these (null: the key goes to the control
    // that has the focus), as a dialog's default and cancel buttons do.
    void setDialogKeys(std::function<void()> onReturn, std::function<void()> onEscape);
    // Lets the user move the form with the mouse until the button is released, as a
    // press on a caption bar does.
    void beginMoveByCaption();
    // A fixed single border: a caption bar with only the close button, and a fixed size (a dialog's kind,
    // WindowKind::FixedDialog); false gives a plain sizable frame back.
    void setFixedSingleBorder(bool fixed);
    // What the window manager offers the user on the form (see WindowKind); the border and caption buttons
    // stay as they are (a frameless form stays frameless). A form of a fixed kind larger than its screen is
    // made smaller as it is shown only when it lays itself out again (it has onResize); otherwise it stands at
    // the screen's top left.
    void setWindowKind(WindowKind kind);
    WindowKind windowKind() const;
    bool userCanResize() const;
    bool hasMinimiseButton() const;
    bool hasMaximiseButton() const;
    // Shows the form and waits until it is closed (events keep running meanwhile).
    void showModal();
    // Closes the form: onQueryUnload may cancel; then it is hidden and onUnload runs.
    // Returns false when cancelled.
    bool unload();

    std::function<void(bool& cancel)> onQueryUnload;
    std::function<void()> onUnload;
    std::function<void()> onActivate;
};

// The window (made through this layer) under a screen point, or null.
Window* windowAt(Point screen);

} // namespace platform
