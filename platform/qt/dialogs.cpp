#include "platform/qt/dialogs.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/surface_qt.h"
#include "platform/qt/typing_pace_qt.h"
#include "platform/qt/window_qt.h"
#include "platform/text/long_word_breaks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

DialogResponder& responder()
{
    static DialogResponder r;
    return r;
}

// The style's buttons in their own order, by which DefaultButton2 and DefaultButton3 name the default (the
// desktop lays them out by its own rule).
std::vector<QMessageBox::StandardButton> buttonsOf(int style)
{
    switch (style & 7) {
    case MessageStyle::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageStyle::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MessageStyle::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageStyle::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageStyle::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MessageStyle::Critical: return QMessageBox::Critical;
    case MessageStyle::Question: return QMessageBox::Question;
    case MessageStyle::Exclamation: return QMessageBox::Warning;
    case MessageStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
    }
}

// A box the user must answer stands over every window of the program, those kept on top too (Kiv1's print dialog,
// Kiv3D's member results window): shown over a window it does not belong to, it went under such a window, which
// then hid the box that held the keyboard.
void keepOverWindowsKeptOnTop(QWidget& box)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &box && top->isVisible() && !top->isMinimized() && top->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}

// The standard buttons' captions in the program's language (the toolkit's own are English).
void captionButtons(QMessageBox& box)
{
    const bool english = dialogLanguageIsEnglish();
    for (QAbstractButton* button : box.buttons())
        button->setText(QString::fromStdString(standardButtonText(answerOf(box.standardButton(button)), english)));
}

// A message box that stays whole on the screen: a word too long for a line (a path with a folder name of 250
// letters) is broken at the box's edge, the box is never wider or higher than the screen's work area with the
// window manager's frame round it, and a text too long for that scrolls inside the box, its buttons below it
// always in reach. (The toolkit's own box makes itself as wide as the screen for such a word, its frame
// running past the edges, and as high as its text needs, its buttons off the screen.)
class ScreenBoundMessageBox final : public QMessageBox {
public:
    ScreenBoundMessageBox(Icon icon, const std::string& title, const std::string& text, StandardButtons buttons,
                          QWidget* parent)
        : QMessageBox(icon, QString::fromStdString(title), QString::fromStdString(text::WithBreaksInLongWords(text)),
                      buttons, parent)
    {
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);  // laid out for its text and placed over its parent
        fitTheScreen();
        fitAgainOnceFramed(this, [box = QPointer<ScreenBoundMessageBox>(this)] {
            if (box) box->fitTheScreen();
        });
    }
    bool event(QEvent* e) override
    {
        // The toolkit's box sizes itself for its text again whenever its layout asks, and would unwrap a text
        // that scrolls: once it scrolls, the box keeps the size it has.
        if (scrolls_ && e->type() == QEvent::LayoutRequest) return QDialog::event(e);
        const bool handled = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest && isVisible()) fitTheScreen();
        return handled;
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        QMessageBox::keyPressEvent(e);
        // The text copied is the message as given, without the places to break its long words.
        if (e == QKeySequence::Copy)
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(QString::fromStdString(text::WithoutBreaks(clipboard->text().toStdString())));
    }

private:
    // Makes the box no larger than the screen's work area less the frame, its text scrolling when it is higher
    // than that, and keeps it inside the work area.
    void fitTheScreen()
    {
        QScreen* s = screen();
        if (!s) return;
        const QMargins frame = frameMarginsOf(this);
        const QRect area = s->availableGeometry();
        const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
        // The width the toolkit chose for the text as the box is shown, never less than the title needs, and
        // kept from then on: the toolkit sizes the box again whenever its layout asks (a text that scrolls then
        // asks for less), and with several boxes shown at once it at times made it 640 pixels wide there.
        if (textWidth_ == 0) textWidth_ = std::max(laidOutWidth(), titleWidth());
        int width = std::min(textWidth_, room.width());
        int height = scrolls_ ? room.height() : heightFor(width);
        if (height > room.height()) {
            textScrolls();
            height = room.height();
        }
        // A text that scrolls gives up the scroll bar's width: the box is that much wider, as far as it may be.
        if (scrolls_) width = std::min(textWidth_ + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), room.width());
        if (size() != QSize(width, height)) setFixedSize(width, height);
        fitToScreen(this, false);
    }
    // The width the box's layout gives its text. The toolkit fixes the box's size as it lays the box out for
    // its text; before that the box has the size of a window never sized (640 pixels wide), and several boxes
    // shown at once were at times that wide: such a box is sized for what its layout asks first.
    int laidOutWidth()
    {
        if (minimumWidth() > 0 && minimumSize() == maximumSize()) return width();
        layout()->activate();
        adjustSize();
        return width();
    }
    // The width that shows the title whole in the window manager's caption bar, beside its window icon and its
    // buttons (the toolkit leaves 50 pixels beside the title, and "PRINTER DOSYASI BULUNDU" was cut). The
    // managers write captions in a bold face of about the program's size; each button takes about a line's
    // height.
    int titleWidth() const
    {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics m(bold);
        return m.horizontalAdvance(windowTitle()) + 5 * (m.height() + 6);
    }
    int heightFor(int width)
    {
        layout()->activate();
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalMinimumSize().height();
    }
    // Puts the message's text into a scrolling area in its place.
    void textScrolls()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !label || qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget())) return;
        const int index = grid->indexOf(label);
        if (index < 0) return;
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->removeWidget(label);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("kiv_msgbox_scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        label->setWordWrap(true);
        scroll->setWidget(label);
        scroll->viewport()->setAutoFillBackground(false);
        label->setAutoFillBackground(false);
        grid->addWidget(scroll, row, column, rows, columns);
        scrolls_ = true;
    }

    bool scrolls_ = false;
    int textWidth_ = 0;
};

} // namespace

int messageBox(const std::string& text, int style, const std::string& title)
{
    if (responder().message)
        return responder().message(text, style, title);
    // A box shown before any form (a second start's) is also answered when another program destroys it.
    watchForLostWindows();
    const QPointer<QWidget> parent = QApplication::activeWindow();
    const std::vector<QMessageBox::StandardButton> buttons = buttonsOf(style);
    QMessageBox::StandardButtons flags;
    for (const QMessageBox::StandardButton b : buttons) flags |= b;
    ScreenBoundMessageBox box(iconOf(style), title, text, flags, parent);
    captionButtons(box);
    // Keys typed on as the box shows up (a blank after a text refused) neither answer nor move it.
    takeOnlyDeliberateKeys(&box);
    keepOverWindowsKeptOnTop(box);
    const std::size_t defaultIndex = (style & MessageStyle::DefaultButton3) ? 2 : (style & MessageStyle::DefaultButton2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex]);
    const int result = box.exec();
    // The keyboard goes back to the window the message stood over, as it does on closing a dialog.
    if (parent)
        QTimer::singleShot(0, parent, [parent] { giveFocusBack(parent, nullptr); });
    return answerOf(result);
}

std::optional<std::string> inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    if (responder().input)
        return responder().input(prompt, title, defaultText);
    watchForLostWindows();
    const QPointer<QWidget> parent = QApplication::activeWindow();
    QInputDialog box(parent);
    keepOverWindowsKeptOnTop(box);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    const bool english = dialogLanguageIsEnglish();
    box.setOkButtonText(QString::fromStdString(standardButtonText(MessageAnswer::Ok, english)));
    box.setCancelButtonText(QString::fromStdString(standardButtonText(MessageAnswer::Cancel, english)));
    const bool ok = box.exec() == QDialog::Accepted;
    if (parent)
        QTimer::singleShot(0, parent, [parent] { giveFocusBack(parent, nullptr); });
    if (!ok)
        return std::nullopt;
    return box.textValue().toStdString();
}

void setDialogResponder(DialogResponder r) { responder() = std::move(r); }

} // namespace platform
