#include "platform/qt/list_view.h"
#include "platform/qt/standard_window_qt.h"
#include "platform/qt/surface_qt.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>

namespace platform {

namespace {
QWidget* parentOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }
QTableWidget* tableOf(const Window::Impl& impl) { return static_cast<QTableWidget*>(impl.widget.data()); }

void setCheckable(QTableWidgetItem* item, bool on)
{
    if (on) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setData(Qt::CheckStateRole, QVariant());
    }
}

QTableWidget* makeTable()
{
    auto* t = new QTableWidget;
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setShowGrid(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setStretchLastSection(false);
    return t;
}
} // namespace

ListView::ListView(Window* parent) : Window([&] {
    QTableWidget* t = makeTable();
    return makeStandardImpl(t, parentOf(parent), t->viewport());
}())
{
    attachStandard(impl(), this);
    QTableWidget* t = tableOf(impl());
    t->setFont(toQFont(font()));
    t->verticalHeader()->setDefaultSectionSize(QFontMetrics(t->font()).height() + 4);
    QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int, int, int, int) {
        if (onChoose)
            onChoose();
    });
    QObject::connect(t, &QTableWidget::itemChanged, t, [this](QTableWidgetItem* item) {
        if (checkBoxes_ && item && item->column() == 0 && onItemCheck)
            onItemCheck(item->row());
    });
}

void ListView::addColumn(const std::string& caption, int widthPixels)
{
    QTableWidget* t = tableOf(impl());
    if (!t)
        return;
    const int c = t->columnCount();
    t->setColumnCount(c + 1);
    t->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(caption)));
    t->setColumnWidth(c, widthPixels);
}

int ListView::columnCount() const { return tableOf(impl()) ? tableOf(impl())->columnCount() : 0; }

std::string ListView::columnCaption(int column) const
{
    QTableWidget* t = tableOf(impl());
    if (!t || column < 0 || column >= t->columnCount() || !t->horizontalHeaderItem(column))
        return {};
    return t->horizontalHeaderItem(column)->text().toStdString();
}

int ListView::columnWidth(int column) const
{
    QTableWidget* t = tableOf(impl());
    return t && column >= 0 && column < t->columnCount() ? t->columnWidth(column) : 0;
}

void ListView::addRow(const std::vector<std::string>& cells)
{
    QTableWidget* t = tableOf(impl());
    if (!t)
        return;
    const int r = t->rowCount();
    t->setRowCount(r + 1);
    for (int c = 0; c < t->columnCount(); ++c) {
        const bool given = c < static_cast<int>(cells.size());
        if (!given && !(checkBoxes_ && c == 0))
            continue;
        auto* item = new QTableWidgetItem(given ? QString::fromStdString(cells[static_cast<std::size_t>(c)]) : QString());
        if (checkBoxes_ && c == 0)
            setCheckable(item, true);
        t->setItem(r, c, item);
    }
}

int ListView::rowCount() const { return tableOf(impl()) ? tableOf(impl())->rowCount() : 0; }

std::string ListView::cell(int row, int column) const
{
    QTableWidget* t = tableOf(impl());
    if (!t)
        return {};
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

void ListView::clearRows()
{
    if (QTableWidget* t = tableOf(impl()))
        t->setRowCount(0);
}

void ListView::clear()
{
    if (QTableWidget* t = tableOf(impl())) {
        t->setRowCount(0);
        t->setColumnCount(0);
    }
}

void ListView::clearColumns() { clear(); }

void ListView::setFullRowSelect(bool on)
{
    if (QTableWidget* t = tableOf(impl()))
        t->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

bool ListView::fullRowSelect() const
{
    return tableOf(impl()) && tableOf(impl())->selectionBehavior() == QAbstractItemView::SelectRows;
}

void ListView::setGridLines(bool on)
{
    if (QTableWidget* t = tableOf(impl()))
        t->setShowGrid(on);
}

bool ListView::gridLines() const { return tableOf(impl()) && tableOf(impl())->showGrid(); }

int ListView::selectedRow() const { return tableOf(impl()) ? tableOf(impl())->currentRow() : -1; }

void ListView::setSelectedRow(int row)
{
    if (QTableWidget* t = tableOf(impl()))
        t->setCurrentCell(row, 0);
}

void ListView::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    QTableWidget* t = tableOf(impl());
    if (!t || t->columnCount() == 0)
        return;
    const QSignalBlocker quiet(t);
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* item = t->item(r, 0);
        if (!item) {
            item = new QTableWidgetItem;
            t->setItem(r, 0, item);
        }
        setCheckable(item, on);
    }
    t->viewport()->update();
}

bool ListView::rowChecked(int row) const
{
    const QTableWidget* t = tableOf(impl());
    const QTableWidgetItem* item = t && checkBoxes_ ? t->item(row, 0) : nullptr;
    return item && item->checkState() == Qt::Checked;
}

void ListView::setRowChecked(int row, bool checked)
{
    QTableWidget* t = tableOf(impl());
    if (QTableWidgetItem* item = t && checkBoxes_ ? t->item(row, 0) : nullptr)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

Rect ListView::rowCheckBoxRect(int row) const
{
    QTableWidget* t = tableOf(impl());
    QTableWidgetItem* item = t && checkBoxes_ ? t->item(row, 0) : nullptr;
    if (!item)
        return {};
    QStyleOptionViewItem option;
    option.initFrom(t->viewport());
    option.rect = t->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = item->checkState();
    option.font = t->font();
    option.text = item->text();
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QRect box = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, t);
    const QPoint topLeft = t->viewport()->mapTo(t, box.topLeft());
    return Rect::fromSize(topLeft.x(), topLeft.y(), box.width(), box.height());
}

} // namespace platform
