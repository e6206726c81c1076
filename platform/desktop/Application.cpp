#include "platform/desktop/Application.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <new>

namespace {

// The window a failure belongs to: the modal dialog the user is in, else the
// active window. A box transient for it opens above it under every window
// manager; one without is transient for the program's hidden leader, and may
// open behind the dialog.
QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ShowMessageBox(const QString& caption, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, Owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

TApplication::TApplication() : FErrorBox(ShowMessageBox) {}

void TApplication::ShowException(const QString& message) const
{
    FErrorBox(Title, ErrorBoxText(message));
}

void TApplication::SetErrorBox(TErrorBox box)
{
    // An empty std::function would throw when called, and ShowEscaped would swallow that, leaving
    // the failure unseen.
    FErrorBox = box ? std::move(box) : TErrorBox(ShowMessageBox);
}

TApplication& Application()
{
    static TApplication application;
    return application;
}

QString ErrorBoxText(const QString& message)
{
    // Japanese ends a sentence with its own full stop.
    if (message.isEmpty() || message.endsWith(QLatin1Char('.')) || message.endsWith(QChar(0x3002)))
        return message;
    return message + QLatin1Char('.');
}

namespace detail {

void ShowEscaped(const std::exception& error)
{
    // A failure inside the box itself must not escape the guard either.
    try {
        if (auto* own = dynamic_cast<const Exception*>(&error))
            Application().ShowException(own->Message());
        else if (dynamic_cast<const std::bad_alloc*>(&error))
            Application().ShowException(QCoreApplication::translate("Application", "Out of memory"));
        else
            Application().ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
    }
}

void ShowUnknown()
{
    try {
        Application().ShowException(QCoreApplication::translate("Application", "Unknown error"));
    } catch (...) {
    }
}

} // namespace detail
