#include "platform/qt/text_box.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>

namespace platform {

namespace {
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }
QLineEdit* lineOf(const Window::Impl& impl) { return qobject_cast<QLineEdit*>(impl.widget.data()); }
QPlainTextEdit* blockOf(const Window::Impl& impl) { return qobject_cast<QPlainTextEdit*>(impl.widget.data()); }

// The largest length of a one-line box, held by a validator rather than by the line's own limit: the line
// would cut a longer paste to its first characters and take them without a word. An edit that would pass the limit
// is refused by putting back, there and then, the text the box was given (the model's value before the edit), so
// that whatever reads the box next, a key queued behind the edit (Return for OK, Tab, an arrow that scrolls a
// grid) included, finds that text, never the characters typed before the refusal; the window hears of the text
// refused once the edit is done. The keys typed on after it are the same run and are refused with it, whether they
// come queued behind the first one refused or one by one at a user's pace (a held key, a fast typist): else each
// would go in after the text the box went back to, and 300 nines would leave that text and some of them. The run
// ends with the next action that is no typed character (a key such as Backspace, End or Ctrl+V, a click, the focus
// moving, a drag, a selection or a text set by code); what comes after it is a new edit.
class LengthLimit final : public QValidator {
public:
    explicit LengthLimit(QObject* parent) : QValidator(parent) {}

    int most = 0;         // characters; 0: no limit
    QString given;        // the text last set by code: what a refusal goes back to
    bool byCode = false;  // the text is being set by code: taken as it comes (cut to fit beforehand)
    mutable bool refusing = false;          // a run of keys is being refused
    std::function<void(QString)> refusal;  // told of the text the first refused edit would have made, later

    State validate(QString& input, int& position) const override
    {
        if (byCode || input == given)
            return Acceptable;
        // A key of a run being refused: the line undoes it, back to the given text it shows.
        if (refusing)
            return Invalid;
        if (most <= 0 || input.toUcs4().size() <= most)
            return Acceptable;
        refusing = true;
        // Told once the edit is done, never inside it, so that the window may show a message box.
        QTimer::singleShot(0, this, [this, refused = input] {
            if (refusal)
                refusal(refused);
        });
        input = given;
        position = static_cast<int>(given.size());
        return Acceptable;
    }

    // Ends the run of keys refused with an action that is no typed character; the event goes on as it came.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (!typesACharacter(*static_cast<QKeyEvent*>(e)))
                refusing = false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::DragEnter:
            refusing = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A key that types a character, or a key that only changes the next one (Shift, AltGr, Caps Lock): of a run.
    static bool typesACharacter(const QKeyEvent& k)
    {
        switch (k.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_Dead_Grave:
        case Qt::Key_Dead_Acute:
        case Qt::Key_Dead_Circumflex:
        case Qt::Key_Dead_Tilde:
        case Qt::Key_Dead_Diaeresis:
        case Qt::Key_Dead_Cedilla:
            return true;
        default:
            break;
        }
        const QString t = k.text();
        return !t.isEmpty() && t.at(0).isPrint() && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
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
            limit->refusing = false;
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
            limit->refusing = false;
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
