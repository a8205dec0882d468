#include "platform/qt/dialogs.h"
#include "platform/qt/surface_qt.h"
#include "platform/qt/window_qt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace platform {

namespace {

DialogResponder& responder()
{
    static DialogResponder r;
    return r;
}

QMessageBox::StandardButtons buttonsOf(int style)
{
    switch (style & 7) {
    case MessageStyle::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageStyle::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageStyle::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageStyle::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageStyle::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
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

} // namespace

int messageBox(const std::string& text, int style, const std::string& title)
{
    if (responder().message)
        return responder().message(text, style, title);
    const QPointer<QWidget> parent = QApplication::activeWindow();
    QMessageBox box(iconOf(style), QString::fromStdString(title), QString::fromStdString(text), buttonsOf(style),
                    parent);
    const auto buttons = box.buttons();
    const int defaultIndex = (style & MessageStyle::DefaultButton3) ? 2 : (style & MessageStyle::DefaultButton2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(defaultIndex)));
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
    bool ok = false;
    const QPointer<QWidget> parent = QApplication::activeWindow();
    const QString text = QInputDialog::getText(parent, QString::fromStdString(title),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(defaultText), &ok);
    if (parent)
        QTimer::singleShot(0, parent, [parent] { giveFocusBack(parent, nullptr); });
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

void setDialogResponder(DialogResponder r) { responder() = std::move(r); }

} // namespace platform
