#include "platform/qt/check_box.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

#include <QCheckBox>

namespace platform {

namespace {
QCheckBox* boxOf(const Window::Impl& impl) { return static_cast<QCheckBox*>(impl.widget.data()); }
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }
} // namespace

CheckBox::CheckBox(Window* parent) : Window(makeStandardImpl(new QCheckBox, parentOf(parent)))
{
    attachStandard(impl(), this);
    QCheckBox* b = boxOf(impl());
    b->setFont(toQFont(font()));
    QObject::connect(b, &QCheckBox::toggled, b, [this](bool) {
        if (onChange)
            onChange();
    });
}

std::string CheckBox::caption() const
{
    const QCheckBox* b = boxOf(impl());
    return b ? b->text().toStdString() : std::string();
}

void CheckBox::setCaption(const std::string& caption)
{
    if (QCheckBox* b = boxOf(impl()))
        b->setText(QString::fromStdString(caption));
}

int CheckBox::value() const
{
    const QCheckBox* b = boxOf(impl());
    return b && b->isChecked() ? 1 : 0;
}

void CheckBox::setValue(int value)
{
    if (QCheckBox* b = boxOf(impl()))
        b->setChecked(value != 0);
}

} // namespace platform
