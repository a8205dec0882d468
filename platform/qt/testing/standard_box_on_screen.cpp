/*
 * Reports the modal message or input box now shown, as the screen shows it. shownBox picks the
 * box, and buttonsOf lists its visible buttons by screen position. standardBoxOnScreen compares
 * each button's screen pixels with the button's own rendering and gives up until every one agrees,
 * so callers poll it. pressStandardBoxButton uses the same shownBox and buttonsOf, so its index
 * matches the order in the reported buttons.
 */
#include "platform/qt/testing/standard_box_on_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

#include "platform/qt/surface_qt.h"
#include "platform/text/long_word_breaks.h"

namespace platform::testing {

namespace {

// The screen's pixels under a widget (window 0 is the root window: what the server composed).
QImage onScreen(QWidget* widget)
{
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    return screen->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The screen shows the button as it draws itself: nine in ten of its pixels agree (its icon may be drawn
// a pixel apart on the screen).
bool agrees(const QImage& screen, const QImage& drawn)
{
    // A null grab, or a screen read of another size, never agrees.
    if (drawn.isNull() || screen.size() != drawn.size()) return false;
    long same = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) same += screen.pixel(x, y) == drawn.pixel(x, y);
    // For example, an 80×24 button has 1920 pixels and needs at least 1728 equal ones.
    return same * 10 >= 9L * drawn.width() * drawn.height();
}

// The box's buttons from left to right.
std::vector<QAbstractButton*> buttonsOf(QDialog* box)
{
    std::vector<QAbstractButton*> buttons;
    if (auto* bar = box->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : bar->buttons())
            if (b->isVisible()) buttons.push_back(b);
    // The buttons are sorted by their left edge on the screen, so index 0 is the leftmost,
    // whatever order the button bar lists them in.
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x(); });
    return buttons;
}

// The message's label shows all its text: its longest word fits its width, and its lines fit its height or
// it lies in an area that scrolls.
void readText(QMessageBox* box, StandardBoxOnScreen& shown)
{
    // The label is found by the object name the toolkit's message box gives its text label.
    // Without it, the three text fields keep their defaults.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    QWidget* viewport = label->parentWidget();
    // A scrolling message sits in a viewport whose parent is a QScrollArea.
    shown.textScrolls = viewport && qobject_cast<QScrollArea*>(viewport->parentWidget());
    // The minimum size hint's width is what the longest unbreakable part needs.
    const bool wide = label->minimumSizeHint().width() <= label->width();
    // A wrapping label's needed height is taken at its present width. A label that does not wrap
    // needs its size hint's height.
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    shown.textWhole = wide && (shown.textScrolls || needed <= label->height());
    const int shownHeight = shown.textScrolls ? viewport->height() : label->height();
    // std::max guards against a zero line spacing. For example, a 100 px place at 17 px spacing
    // shows 5 lines.
    shown.linesShown = shownHeight / std::max(1, label->fontMetrics().lineSpacing());
}

QDialog* shownBox()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Only a visible QMessageBox or QInputDialog counts. Any other modal dialog gives nullptr.
    if (!box || !box->isVisible() || (!qobject_cast<QMessageBox*>(box) && !qobject_cast<QInputDialog*>(box))) return nullptr;
    return box;
}

}  // namespace

std::optional<StandardBoxOnScreen> standardBoxOnScreen()
{
    QDialog* box = shownBox();
    if (!box) return std::nullopt;
    StandardBoxOnScreen shown;
    shown.title = box->windowTitle().toStdString();
    if (auto* m = qobject_cast<QMessageBox*>(box)) {
        shown.text = text::WithoutBreaks(m->text().toStdString());
        readText(m, shown);
    }
    else if (auto* i = qobject_cast<QInputDialog*>(box)) shown.text = i->labelText().toStdString();
    const std::vector<QAbstractButton*> buttons = buttonsOf(box);
    // A box with no visible button is not reported.
    if (buttons.empty()) return std::nullopt;
    for (QAbstractButton* b : buttons) {
        const QImage drawn = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage screen = onScreen(b);
        // A single button not yet shown as drawn makes the whole result nullopt, before any screen
        // position is read.
        if (!agrees(screen, drawn)) return std::nullopt;
        shown.buttons.push_back(b->text().remove(QLatin1Char('&')).toStdString());
        // defaultButton stays empty when no push button is the default.
        if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault()) shown.defaultButton = shown.buttons.back();
        const QPoint centre = b->mapToGlobal(b->rect().center());
        shown.buttonCentres.push_back({centre.x(), centre.y()});
    }
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    // The widget's own geometry leaves out the window manager's frame.
    shown.box = Rect::fromSize(at.x(), at.y(), box->width(), box->height());
    const QImage whole = onScreen(box);
    shown.picture = Surface(whole.width(), whole.height());
    shown.picture.impl().image = whole;
    return shown;
}

void pressStandardBoxButton(int index)
{
    QDialog* box = shownBox();
    if (!box) return;
    const std::vector<QAbstractButton*> buttons = buttonsOf(box);
    // An index outside the buttons does nothing. click() acts as a user's click, emitting the
    // button's signals.
    if (index >= 0 && index < static_cast<int>(buttons.size())) buttons[static_cast<std::size_t>(index)]->click();
}

}  // namespace platform::testing
