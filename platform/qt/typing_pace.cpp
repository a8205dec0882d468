#include "platform/qt/typing_pace_qt.h"
#include "platform/qt/key_strokes.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <set>

#if defined(KIV_PLATFORM_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

KeyStrokeLog& strokes()
{
    static KeyStrokeLog log;
    return log;
}

KeyStroke strokeOf(const QKeyEvent& k)
{
    KeyStroke s;
    s.time = static_cast<std::uint32_t>(k.timestamp());
    s.code = k.nativeScanCode();
    // The X server's strokes carry no key name: one with a key code is known by the code alone.
    s.key = s.code != 0 ? 0 : k.key();
    s.press = k.type() != QEvent::KeyRelease;
    s.modifier = isModifierKey(k.key());
    return s;
}

#if defined(KIV_PLATFORM_HAS_XCB)
// Notes every key event the X server sends, before the toolkit hands it on (or drops it, for a window blocked by a
// modal box).
class XKeyWatch final : public QAbstractNativeEventFilter {
public:
    explicit XKeyWatch(xcb_connection_t* c) : c_(c) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_MAPPING_NOTIFY) modifiersRead_ = false;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        const auto* k = static_cast<const xcb_key_press_event_t*>(message);
        KeyStroke s;
        s.time = k->time;
        s.code = k->detail;
        s.press = kind == XCB_KEY_PRESS;
        s.modifier = isModifier(k->detail);
        strokes().note(s);
        return false;
    }

private:
    bool isModifier(std::uint8_t code)
    {
        if (!modifiersRead_) readModifiers();
        return modifiers_.count(code) > 0;
    }
    // The keys the X server counts as modifiers (Shift, Lock, Control, Mod1 to Mod5).
    void readModifiers()
    {
        modifiersRead_ = true;
        modifiers_.clear();
        xcb_get_modifier_mapping_reply_t* reply = xcb_get_modifier_mapping_reply(c_, xcb_get_modifier_mapping(c_), nullptr);
        if (!reply) return;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
        const int count = xcb_get_modifier_mapping_keycodes_length(reply);
        for (int k = 0; k < count; ++k)
            if (codes[k] != 0) modifiers_.insert(codes[k]);
        std::free(reply);
    }

    xcb_connection_t* c_;
    bool modifiersRead_ = false;
    std::set<std::uint8_t> modifiers_;
};
#endif

// Notes the keys the toolkit delivers that the X server's watch has not seen: keys made with a time of their own.
class DeliveredKeyWatch final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && e->spontaneous())
            if (const auto* k = static_cast<QKeyEvent*>(e); k->timestamp() != 0) strokes().note(strokeOf(*k));
        return false;
    }
};

bool isKeyEvent(const QEvent& e)
{
    return e.type() == QEvent::KeyPress || e.type() == QEvent::KeyRelease || e.type() == QEvent::ShortcutOverride;
}

// Passes over the keys of the user's typing that a message box should not take (takeOnlyDeliberateKeys).
class DeliberateKeysOnly final : public QObject {
public:
    explicit DeliberateKeysOnly(QWidget* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!isKeyEvent(*e)) return false;
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!box_ || !w || w->window() != box_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->timestamp() == 0) return false;  // made by the program or a test, not typed
        if (e->type() == QEvent::KeyRelease) {
            if (held_.erase(k->key()) == 0) return false;
            k->accept();
            return true;
        }
        if (isModifierKey(k->key()) || (!typesACharacter(*k) && comesAfterAPause(*k))) return false;
        if (e->type() == QEvent::KeyPress) held_.insert(k->key());
        k->accept();  // as a shortcut check too: no shortcut takes it
        return true;
    }

private:
    QPointer<QWidget> box_;
    std::multiset<int> held_;  // keys whose press was passed over: their release goes with it
};

}  // namespace

bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

bool typesACharacter(const QKeyEvent& k)
{
    if (k.key() >= Qt::Key_Dead_Grave && k.key() <= Qt::Key_Dead_Longsolidusoverlay) return true;
    const QString t = k.text();
    return !t.isEmpty() && t.at(0).isPrint() && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void watchTheTypingPace()
{
    if (!qApp) return;
    static QPointer<DeliveredKeyWatch> delivered;
    if (!delivered) {
#if defined(KIV_PLATFORM_HAS_XCB)
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
            qApp->installNativeEventFilter(new XKeyWatch(x11->connection()));
#endif
        delivered = new DeliveredKeyWatch;
        delivered->setParent(qApp);
    }
    // Each call puts it first again, before the filters installed since, which may keep a key from the rest.
    qApp->installEventFilter(delivered);
}

bool comesAfterAPause(const QKeyEvent& key)
{
    if (key.timestamp() == 0) return true;
    KeyStroke press = strokeOf(key);
    press.press = true;  // a shortcut check is the press it comes before
    return strokes().afterAPause(press);
}

void takeOnlyDeliberateKeys(QWidget* box)
{
    if (!box || !qApp) return;
    // Installed last, it sees the keys before the filters installed before it (the dialogs' Return and Escape).
    qApp->installEventFilter(new DeliberateKeysOnly(box));
    watchTheTypingPace();
}

}  // namespace platform
