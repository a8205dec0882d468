#include "platform/qt/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/qt/surface_qt.h"
#include "platform/qt/window_qt.h"

namespace platform {

struct PopupMenu::Impl {
    std::unique_ptr<QMenu> menu = std::make_unique<QMenu>();
    std::vector<QAction*> actions;
};

PopupMenu::PopupMenu() : impl_(std::make_unique<Impl>()) {}

PopupMenu::~PopupMenu() = default;

int PopupMenu::addItem(const std::string& caption, std::function<void()> action)
{
    QAction* item = impl_->menu->addAction(QString::fromStdString(caption));
    QObject::connect(item, &QAction::triggered, impl_->menu.get(), [action = std::move(action)] {
        if (action) action();
    });
    impl_->actions.push_back(item);
    return static_cast<int>(impl_->actions.size()) - 1;
}

void PopupMenu::setItemCaption(int index, const std::string& caption)
{
    if (index >= 0 && index < static_cast<int>(impl_->actions.size()))
        impl_->actions[static_cast<std::size_t>(index)]->setText(QString::fromStdString(caption));
}

std::vector<std::string> PopupMenu::captions() const
{
    std::vector<std::string> texts;
    for (const QAction* item : impl_->actions) texts.push_back(item->text().toStdString());
    return texts;
}

void PopupMenu::popup(Window& window, Point local)
{
    QWidget* widget = window.impl().widget.data();
    const QPoint at = widget ? widget->mapToGlobal(QPoint(local.x, local.y)) : QPoint(local.x, local.y);
    impl_->menu->popup(at);
}

bool PopupMenu::isOpen() const { return impl_->menu->isVisible(); }

void PopupMenu::close() { impl_->menu->close(); }

void PopupMenu::pickItem(int index)
{
    if (index < 0 || index >= static_cast<int>(impl_->actions.size())) return;
    impl_->menu->close();
    impl_->actions[static_cast<std::size_t>(index)]->trigger();
}

Surface PopupMenu::picture() const
{
    if (!impl_->menu->isVisible()) return Surface();
    const QImage image = impl_->menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Surface picture(image.width(), image.height());
    picture.impl().image = image;
    return picture;
}

}  // namespace platform
