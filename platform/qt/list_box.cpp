#include "platform/qt/list_box.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface.h"
#include "platform/qt/surface_qt.h"

#include <QFontMetrics>
#include <QHash>
#include <QListWidget>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {
QListWidget* listOf(const Window::Impl& impl) { return static_cast<QListWidget*>(impl.widget.data()); }
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }

QListWidget* makeList()
{
    auto* l = new QListWidget;
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    l->setUniformItemSizes(false);
    return l;
}
} // namespace

ListBox::ListBox(Window* parent) : Window([&] {
    QListWidget* l = makeList();
    return makeStandardImpl(l, parentOf(parent), l->viewport());
}())
{
    attachStandard(impl(), this);
    QListWidget* l = listOf(impl());
    l->setFont(toQFont(font()));
    // Moves over the lines reach onMouseMove without a button held, as over any other window.
    l->viewport()->setMouseTracking(true);
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int) {
        if (onChoose)
            onChoose();
    });
}

int ListBox::textRoom() const
{
    const QListWidget* l = listOf(impl());
    if (!l)
        return 0;
    const QStyle* style = l->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l);
    return l->width() - 2 * l->frameWidth() - scrollBar - 2 * margin;
}

int ListBox::widestText(const std::vector<std::string>& texts) const
{
    Surface measure(1, 1);
    measure.setFont(font());
    int widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, measure.textWidth(text));
    return widest;
}

void ListBox::addItem(const std::string& text, int index)
{
    QListWidget* l = listOf(impl());
    if (!l)
        return;
    if (index < 0 || index >= l->count())
        index = l->count();
    l->insertItem(index, QString::fromStdString(text));
    sizeItem(index);
}

void ListBox::addItems(const std::vector<std::string>& texts)
{
    QListWidget* l = listOf(impl());
    if (!l)
        return;
    const bool updates = l->updatesEnabled();
    l->setUpdatesEnabled(false);
    const QFontMetrics fm(l->font());
    // As sizeItem sizes a line, with the width summed from the advances of the characters (measured once
    // each): measuring every line whole costs more than the rest of the filling.
    QHash<QChar, int> advances;
    for (const std::string& text : texts) {
        auto* item = new QListWidgetItem(QString::fromStdString(text));
        int advance = 0;
        for (const QChar c : item->text()) {
            auto it = advances.find(c);
            if (it == advances.end())
                it = advances.insert(c, fm.horizontalAdvance(c));
            advance += *it;
        }
        item->setSizeHint(QSize(std::max(horizontalExtent_, advance + 4), fm.height() + 2));
        l->addItem(item);
    }
    l->setUpdatesEnabled(updates);
}

void ListBox::removeItem(int index)
{
    if (QListWidget* l = listOf(impl()); l && index >= 0 && index < l->count())
        delete l->takeItem(index);
}

void ListBox::clear()
{
    if (QListWidget* l = listOf(impl()))
        l->clear();
}

int ListBox::listCount() const { return listOf(impl()) ? listOf(impl())->count() : 0; }

std::string ListBox::list(int index) const
{
    QListWidget* l = listOf(impl());
    if (!l || index < 0 || index >= l->count())
        return {};
    return l->item(index)->text().toStdString();
}

void ListBox::setList(int index, const std::string& text)
{
    QListWidget* l = listOf(impl());
    if (l && index >= 0 && index < l->count()) {
        l->item(index)->setText(QString::fromStdString(text));
        sizeItem(index);
    }
}

int ListBox::listIndex() const { return listOf(impl()) ? listOf(impl())->currentRow() : -1; }

void ListBox::setListIndex(int index)
{
    if (QListWidget* l = listOf(impl()))
        l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
}

long ListBox::itemData(int index) const
{
    QListWidget* l = listOf(impl());
    if (!l || index < 0 || index >= l->count())
        return 0;
    return static_cast<long>(l->item(index)->data(Qt::UserRole).toLongLong());
}

void ListBox::setItemData(int index, long data)
{
    QListWidget* l = listOf(impl());
    if (l && index >= 0 && index < l->count())
        l->item(index)->setData(Qt::UserRole, static_cast<qlonglong>(data));
}

int ListBox::topIndex() const
{
    QListWidget* l = listOf(impl());
    if (!l || l->count() == 0)
        return 0;
    const QModelIndex i = l->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

int ListBox::indexAtY(int y) const
{
    QListWidget* l = listOf(impl());
    if (!l)
        return -1;
    const QModelIndex i = l->indexAt(QPoint(1, y));
    return i.isValid() ? i.row() : -1;
}

void ListBox::setTopIndex(int index)
{
    QListWidget* l = listOf(impl());
    if (l && index >= 0 && index < l->count())
        l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::setHorizontalExtent(int pixels)
{
    horizontalExtent_ = std::max(0, pixels);
    QListWidget* l = listOf(impl());
    if (!l)
        return;
    l->setHorizontalScrollBarPolicy(horizontalExtent_ > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < l->count(); ++i)
        sizeItem(i);
}

void ListBox::setRowHeight(int pixels)
{
    rowHeight_ = std::max(0, pixels);
    for (int i = 0; i < listCount(); ++i)
        sizeItem(i);
}

void ListBox::sizeItem(int index)
{
    QListWidget* l = listOf(impl());
    if (!l || index < 0 || index >= l->count())
        return;
    // Every line is as wide as the sideways extent, so the list scrolls that far.
    QListWidgetItem* item = l->item(index);
    const QFontMetrics fm(l->font());
    const int width = std::max(horizontalExtent_, fm.horizontalAdvance(item->text()) + 4);
    item->setSizeHint(QSize(width, rowHeight_ > 0 ? rowHeight_ : fm.height() + 2));
}

void ListBox::setFieldBackColor(Colour c)
{
    setBackColor(c);
    QListWidget* l = listOf(impl());
    if (!l)
        return;
    QPalette p = l->palette();
    p.setColor(QPalette::Base, toQColor(c));
    l->setPalette(p);
}

} // namespace platform
