#include "platform/desktop/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

std::optional<QRect> WindowFrameGeometry(const QWidget&)
{
    return std::nullopt;
}

void CentreOnScreen(QWidget& window)
{
    // By the frame Qt knows of: no later word of the frame's size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

bool MoveOnWindowSystem(QWidget&, QPoint)
{
    return false;
}
