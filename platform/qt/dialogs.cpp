#include "platform/qt/dialogs.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/surface_qt.h"
#include "platform/qt/window_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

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

// The standard buttons' captions in the program's language (the toolkit's own are English).
void captionButtons(QMessageBox& box)
{
    const bool english = dialogLanguageIsEnglish();
    for (QAbstractButton* button : box.buttons())
        button->setText(QString::fromStdString(standardButtonText(answerOf(box.standardButton(button)), english)));
}

} // namespace

int messageBox(const std::string& text, int style, const std::string& title)
{
    if (responder().message)
        return responder().message(text, style, title);
    const QPointer<QWidget> parent = QApplication::activeWindow();
    const std::vector<QMessageBox::StandardButton> buttons = buttonsOf(style);
    QMessageBox::StandardButtons flags;
    for (const QMessageBox::StandardButton b : buttons) flags |= b;
    QMessageBox box(iconOf(style), QString::fromStdString(title), QString::fromStdString(text), flags, parent);
    captionButtons(box);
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
    const QPointer<QWidget> parent = QApplication::activeWindow();
    QInputDialog box(parent);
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
