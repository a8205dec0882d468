#include "platform/qt/text_box.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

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
// would cut a longer paste to its first characters and take them without a word. An edit the validator refuses
// is undone by the line; the box then goes back to the text it was given (the model's value before the edit) and
// tells of the text refused. Until it has told, every further edit is refused as well, so that keys typed on
// past the limit (a held key, keys queued behind the first one refused) are no new edit that leaves part of them
// in the box.
class LengthLimit final : public QValidator {
public:
    explicit LengthLimit(QObject* parent) : QValidator(parent) {}

    int most = 0;         // characters; 0: no limit
    QString given;        // the text last set by code: what a refusal goes back to
    bool byCode = false;  // the text is being set by code: taken as it comes (cut to fit beforehand)
    mutable bool refusing = false;  // an edit was refused and not yet told
    mutable QString refused;        // the text the first refused edit would have made

    State validate(QString& input, int&) const override
    {
        if (byCode)
            return Acceptable;
        if (refusing)
            return Invalid;
        if (most > 0 && input.toUcs4().size() > most) {
            refused = input;
            refusing = true;
            return Invalid;
        }
        return Acceptable;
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
        // The line undoes the refused edit after this signal, and the keys, paste or drop of the same run may still
        // be on their way: once they are done, the box shows the text it was given again and the window hears of
        // the text refused, once.
        QObject::connect(l, &QLineEdit::inputRejected, l, [this, l, limit] {
            if (!limit->refusing || limit->refused.isEmpty())
                return;
            const QString refused = limit->refused;
            limit->refused.clear();
            QTimer::singleShot(0, l, [this, l, limit, refused] {
                limit->byCode = true;
                if (l->text() != limit->given)
                    l->setText(limit->given);
                limit->byCode = false;
                limit->refusing = false;
                if (onTooLong)
                    onTooLong(refused.toStdString());
            });
        });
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
    if (QLineEdit* l = lineOf(impl()))
        l->setSelection(start, length);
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
