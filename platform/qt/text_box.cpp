#include "platform/qt/text_box.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"
#include "platform/qt/typing_pace_qt.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>

#include <set>

namespace platform {

namespace {
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }
QLineEdit* lineOf(const Window::Impl& impl) { return qobject_cast<QLineEdit*>(impl.widget.data()); }
QPlainTextEdit* blockOf(const Window::Impl& impl) { return qobject_cast<QPlainTextEdit*>(impl.widget.data()); }

// The largest length of a one-line box, held by a validator rather than by the line's own limit: the line
// would cut a longer paste to its first characters and take them without a word. An edit that would pass the limit
// is refused by putting back, there and then, the text the box was given (the model's value before the edit), so
// that whatever reads the box next finds that text, never the characters typed before the refusal; the window
// hears of the text refused once the edit is done, and shows its message.
//
// The keys the user types on after it are the same run of typing and never reach the box or a button: a blank
// typed after the 21st character had pressed the OK of the message box, the keyboard had come back to the box,
// and the keys after the blank went in behind the old value ("PORTAL" and "2" saved a model over PORTAL2.KV1). So,
// from the refusal on:
// - until the window has been told (its message answered), the box takes no key at all: keys queued behind the
//   refused one (Return for OK, Tab, Escape, an arrow that scrolls a grid) do nothing;
// - after that, a key that types a character is still refused, at any pace; a key that types none (Backspace,
//   End, Return, Tab, Escape, Ctrl+V) ends the run and does its work only when it comes after a pause of the
//   keyboard (typing_pace_qt.h): one typed on in the flow is passed over;
// - a click, a drag, the focus moved to another control, a text or a selection set by code end the run at once.
// The keyboard going to the message box and coming back is no end of the run.
class LengthLimit final : public QValidator {
public:
    explicit LengthLimit(QLineEdit* line) : QValidator(line), line_(line) {}

    int most = 0;         // characters; 0: no limit
    QString given;        // the text last set by code: what a refusal goes back to
    bool byCode = false;  // the text is being set by code: taken as it comes (cut to fit beforehand)
    std::function<void(QString)> refusal;  // told of the text the first refused edit would have made, later

    State validate(QString& input, int& position) const override
    {
        if (byCode || input == given)
            return Acceptable;
        // An edit of a run being refused (an input method's text; keys do not come this far): the line undoes it,
        // back to the given text it shows.
        if (refusing_)
            return Invalid;
        if (most <= 0 || input.toUcs4().size() <= most)
            return Acceptable;
        const_cast<LengthLimit*>(this)->beginTheRun(input);
        input = given;
        position = static_cast<int>(given.size());
        return Acceptable;
    }

    // Ends the run of keys refused: what comes next is a new edit.
    void endTheRun()
    {
        if (!refusing_) return;
        refusing_ = false;
        if (qApp) qApp->removeEventFilter(this);
    }

    // Installed on the line, and on the application while a run is refused (so that it sees the keys before the
    // dialogs' Return and Escape do).
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (receiver != line_) return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return refusing_ && holdsBack(*static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            return releaseOfAKeyHeldBack(*static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::DragEnter:
            endTheRun();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // The keyboard gone to the message box, or to another program, and back is the same run.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                endTheRun();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void beginTheRun(const QString& refused)
    {
        refusing_ = true;
        told_ = false;
        if (qApp) {
            qApp->installEventFilter(this);
            watchTheTypingPace();
        }
        // Told once the edit is done, never inside it, so that the window may show a message box.
        QTimer::singleShot(0, this, [self = QPointer<LengthLimit>(this), refused] {
            if (self && self->refusal)
                self->refusal(refused);
            if (self)
                self->told_ = true;
        });
    }

    // Whether a key pressed while a run is refused is passed over (see the class comment); a key that is let
    // through ends the run.
    bool holdsBack(QKeyEvent& k)
    {
        if (isModifierKey(k.key()))
            return false;
        if (told_ && !typesACharacter(k) && comesAfterAPause(k)) {
            endTheRun();
            return false;
        }
        if (k.type() == QEvent::KeyPress)
            heldBack_.insert(k.key());
        k.accept();  // as a shortcut check too: no shortcut takes it
        return true;
    }
    bool releaseOfAKeyHeldBack(QKeyEvent& k)
    {
        const auto at = heldBack_.find(k.key());
        if (at == heldBack_.end())
            return false;
        heldBack_.erase(at);
        k.accept();
        return true;
    }

    QLineEdit* line_;
    bool refusing_ = false;  // a run of keys is being refused
    bool told_ = false;      // the window has been told of the refusal (its message answered)
    std::multiset<int> heldBack_;  // keys whose press was passed over: their release goes with it
};

LengthLimit* limitOf(QLineEdit* line)
{
    return line ? const_cast<LengthLimit*>(dynamic_cast<const LengthLimit*>(line->validator())) : nullptr;
}

// The text cut to `most` characters (0: whole).
QString cutTo(const QString& text, int most)
{
    if (most <= 0) return text;
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= most) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), most);
}

std::unique_ptr<Window::Impl> makeTextImpl(Window* parent, bool multiLine)
{
    if (multiLine) {
        auto* e = new QPlainTextEdit;
        return makeStandardImpl(e, parentOf(parent), e->viewport());
    }
    return makeStandardImpl(new QLineEdit, parentOf(parent));
}
} // namespace

TextBox::TextBox(Window* parent, bool multiLine) : Window(makeTextImpl(parent, multiLine)), multiLine_(multiLine)
{
    attachStandard(impl(), this);
    impl().widget->setFont(toQFont(font()));
    if (QLineEdit* l = lineOf(impl())) {
        QObject::connect(l, &QLineEdit::textChanged, l, [this] {
            if (onChange)
                onChange();
        });
        l->setMaxLength(32767);
        auto* limit = new LengthLimit(l);
        watchTheTypingPace();
        l->setValidator(limit);
        l->installEventFilter(limit);
        limit->refusal = [this](const QString& refused) {
            if (onTooLong)
                onTooLong(refused.toStdString());
        };
    }
    if (QPlainTextEdit* b = blockOf(impl()))
        QObject::connect(b, &QPlainTextEdit::textChanged, b, [this] {
            if (onChange)
                onChange();
        });
}

std::string TextBox::text() const
{
    if (QLineEdit* l = lineOf(impl()))
        return l->text().toStdString();
    if (QPlainTextEdit* b = blockOf(impl()))
        return b->toPlainText().toStdString();
    return {};
}

void TextBox::setText(const std::string& text)
{
    QString t = QString::fromStdString(text);
    if (QLineEdit* l = lineOf(impl())) {
        t = cutTo(t, maxLength_);
        LengthLimit* limit = limitOf(l);
        if (limit) {
            limit->given = t;
            limit->byCode = true;
            limit->endTheRun();
        }
        if (l->text() != t)
            l->setText(t);
        if (limit)
            limit->byCode = false;
    }
    if (QPlainTextEdit* b = blockOf(impl()); b && b->toPlainText() != t)
        b->setPlainText(t);
}

bool TextBox::locked() const
{
    if (QLineEdit* l = lineOf(impl()))
        return l->isReadOnly();
    if (QPlainTextEdit* b = blockOf(impl()))
        return b->isReadOnly();
    return false;
}

void TextBox::setLocked(bool locked)
{
    if (QLineEdit* l = lineOf(impl()))
        l->setReadOnly(locked);
    if (QPlainTextEdit* b = blockOf(impl()))
        b->setReadOnly(locked);
}

void TextBox::setMaxLength(int length)
{
    maxLength_ = length < 0 ? 0 : length;
    if (QLineEdit* l = lineOf(impl())) {
        LengthLimit* limit = limitOf(l);
        const QString cut = cutTo(l->text(), maxLength_);
        if (limit) {
            limit->most = maxLength_;
            limit->given = cutTo(limit->given, maxLength_);
            limit->byCode = true;
        }
        if (cut != l->text())
            l->setText(cut);
        if (limit)
            limit->byCode = false;
    }
}

void TextBox::setAlignment(int alignment)
{
    alignment_ = alignment;
    const Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (QLineEdit* l = lineOf(impl()))
        l->setAlignment(a | Qt::AlignVCenter);
}

int TextBox::selStart() const
{
    if (QLineEdit* l = lineOf(impl()))
        return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    if (QPlainTextEdit* b = blockOf(impl()))
        return b->textCursor().selectionStart();
    return 0;
}

int TextBox::selLength() const
{
    if (QLineEdit* l = lineOf(impl()))
        return static_cast<int>(l->selectedText().size());
    if (QPlainTextEdit* b = blockOf(impl())) {
        const QTextCursor c = b->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return 0;
}

void TextBox::select(int start, int length)
{
    if (QLineEdit* l = lineOf(impl())) {
        if (LengthLimit* limit = limitOf(l))
            limit->endTheRun();
        l->setSelection(start, length);
    }
    if (QPlainTextEdit* b = blockOf(impl())) {
        QTextCursor c = b->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        b->setTextCursor(c);
    }
}

void TextBox::setForeColor(Colour c)
{
    QWidget* w = impl().widget;
    QPalette p = w->palette();
    p.setColor(QPalette::Text, toQColor(c));
    w->setPalette(p);
}

void TextBox::setFieldBackColor(Colour c)
{
    QWidget* w = impl().widget;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, toQColor(c));
    w->setPalette(p);
}

} // namespace platform
