#include "platform/qt/combo_box.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }
QComboBox* comboOf(const Window::Impl& impl) { return static_cast<QComboBox*>(impl.widget.data()); }
} // namespace

ComboBox::ComboBox(Window* parent, bool editable) : Window(makeStandardImpl(new QComboBox, parentOf(parent)))
{
    attachStandard(impl(), this);
    QComboBox* c = comboOf(impl());
    c->setFont(toQFont(font()));
    c->setEditable(editable);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) {
        if (onChoose)
            onChoose();
    });
    if (QLineEdit* line = c->lineEdit()) {
        // A line chosen writes its text into the box as well: only what the user types is a change of the
        // text, or choosing a line would pass for typing its text over the line shown.
        QObject::connect(line, &QLineEdit::textEdited, c, [this](const QString&) {
            if (onChange)
                onChange();
        });
        // The text stays as typed: neither completed to a line it begins like nor added to the list by Return.
        c->setCompleter(nullptr);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
}

void ComboBox::addItem(const std::string& text, int index)
{
    QComboBox* c = comboOf(impl());
    if (!c)
        return;
    if (index < 0 || index >= c->count())
        index = c->count();
    const QSignalBlocker block(c); // adding the first line chooses nothing
    const int before = c->currentIndex();
    c->insertItem(index, QString::fromStdString(text));
    c->setCurrentIndex(before < 0 ? -1 : (index <= before ? before + 1 : before));
}

void ComboBox::removeItem(int index)
{
    if (QComboBox* c = comboOf(impl()); c && index >= 0 && index < c->count())
        c->removeItem(index);
}

void ComboBox::setListText(int index, const std::string& text)
{
    QComboBox* c = comboOf(impl());
    if (!c || index < 0 || index >= c->count())
        return;
    QLineEdit* line = c->lineEdit();
    const int caret = line ? line->cursorPosition() : 0;
    const QString written = QString::fromStdString(text);
    c->setItemText(index, written);
    if (!line || index != c->currentIndex())
        return;
    // The list writes the chosen line into the box, which puts the caret at the end; a line given its own text
    // again writes nothing.
    if (line->text() != written)
        line->setText(written);
    line->setCursorPosition(std::min(caret, static_cast<int>(written.size())));
}

void ComboBox::clear()
{
    if (QComboBox* c = comboOf(impl()))
        c->clear();
}

int ComboBox::listCount() const { return comboOf(impl()) ? comboOf(impl())->count() : 0; }

std::string ComboBox::list(int index) const
{
    QComboBox* c = comboOf(impl());
    if (!c || index < 0 || index >= c->count())
        return {};
    return c->itemText(index).toStdString();
}

int ComboBox::listIndex() const { return comboOf(impl()) ? comboOf(impl())->currentIndex() : -1; }

void ComboBox::setListIndex(int index)
{
    if (QComboBox* c = comboOf(impl()))
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

std::string ComboBox::text() const { return comboOf(impl()) ? comboOf(impl())->currentText().toStdString() : ""; }

void ComboBox::setText(const std::string& text)
{
    QComboBox* c = comboOf(impl());
    if (!c)
        return;
    if (c->isEditable())
        c->setEditText(QString::fromStdString(text));
    else
        c->setCurrentIndex(c->findText(QString::fromStdString(text)));
}

} // namespace platform
