#include "platform/qt/check_box.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

namespace platform {

namespace {
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }
QAbstractButton* buttonOf(const Window::Impl& impl) { return qobject_cast<QAbstractButton*>(impl.widget.data()); }

std::unique_ptr<Window::Impl> makeCheckImpl(Window* parent, bool option)
{
    if (option) {
        auto* r = new QRadioButton;
        r->setAutoExclusive(false);
        return makeStandardImpl(r, parentOf(parent));
    }
    return makeStandardImpl(new QCheckBox, parentOf(parent));
}
} // namespace

CheckBox::CheckBox(Window* parent, bool option) : Window(makeCheckImpl(parent, option))
{
    attachStandard(impl(), this);
    impl().widget->setFont(toQFont(font()));
    if (QAbstractButton* b = buttonOf(impl())) {
        QObject::connect(b, &QAbstractButton::toggled, b, [this](bool) {
            if (onChange)
                onChange();
        });
        QObject::connect(b, &QAbstractButton::clicked, b, [this] {
            if (onClick)
                onClick();
        });
    }
}

std::string CheckBox::caption() const
{
    QAbstractButton* b = buttonOf(impl());
    return b ? b->text().toStdString() : std::string();
}

void CheckBox::setCaption(const std::string& caption)
{
    if (QAbstractButton* b = buttonOf(impl()))
        b->setText(QString::fromStdString(caption));
}

void CheckBox::fitCaption(double smallest)
{
    setFont(FontToFit(font(), caption(), width() - IndicatorWidth, smallest));
}

int CheckBox::value() const
{
    QAbstractButton* b = buttonOf(impl());
    return b && b->isChecked() ? 1 : 0;
}

void CheckBox::setValue(int value)
{
    if (QAbstractButton* b = buttonOf(impl()))
        b->setChecked(value != 0);
}

} // namespace platform
