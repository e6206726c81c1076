#pragma once

#include "clock/Face.h"
#include "platform/core/DateTime.h"

#include <QColor>
#include <QRegion>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TTimedShapes;

// Milliseconds from `now` until just after the next whole second, so each
// tick lands early in its second.
int MSecToNextTick(TDateTime now);

// The whole seconds from the one `nowMSecs` lies in to the first whose text
// differs from the text at `nowMSecs`, looking `most` seconds ahead; `most`
// when none of them does. Instants in milliseconds since 1970 UTC.
int SecondsToTextChange(qint64 nowMSecs, int most, const std::function<QString(qint64)>& textAt);

// What the clock window shows when: the face it has the shape of now, the
// faces of the coming seconds drawn ahead, and when the tick next wakes.
// Where the window system can show the coming faces by itself at their
// moments, they are handed to it and the tick sleeps until they run out or
// an alarm is due; otherwise it sleeps until the face's text next changes or
// an alarm is due, a minute at most. Instants are milliseconds since 1970
// UTC. A tick calls Wake, then Show and DrawAhead as its face needs, then
// Sleep.
class TFaceSchedule {
public:
    TFaceSchedule(QWidget& window, TFaceDrawer& drawer);
    ~TFaceSchedule();
    TFaceSchedule(const TFaceSchedule&) = delete;
    TFaceSchedule& operator=(const TFaceSchedule&) = delete;

    // The face the window has the shape of, empty when that is not known
    // (the next face is shaped again), and that shape in device pixels.
    const TFace& Face() const { return FFace; }
    const QRegion& Shape() const { return FShape; }
    // Gives the window the shape of a face now.
    void Show(const TFace& face, const QRegion& shape, qint64 now);
    // Whether the window system shows the faces by itself, through a
    // connection of its own: a shape shown needs no flush.
    bool ShowsByItself() const { return FTimedShapes != nullptr; }

    // The window has shown; `systemBackground`: the window system paints
    // whatever a new shape shows. From the next tick on the coming faces are
    // handed to it where it can show them by itself; only for a clock that
    // keeps the system's time.
    void WindowShown(bool systemBackground);
    // The colour of the faces, which a translucent window shown by the
    // window system has it draw.
    void SetColor(const QColor& color) { FColor = color; }
    // The window is about to be made anew: nothing shown by the window
    // system is left waiting, and the next face is shaped again.
    void WindowGone();

    // The start of a tick: what the window system has shown by itself up to
    // now is the window's face; what it would still show is dropped when the
    // tick came before it ran out, and those faces are drawn again.
    void Wake(qint64 now);
    // Draws the faces of the seconds after `now` ahead, on the window's
    // client area, within `limit`.
    void DrawAhead(qint64 now, QSize limit, const TFaceDrawer::TTextAt& textAt);
    // The end of a tick: hands over the faces drawn ahead that come before
    // the second `nextAlarm` (since 1970 UTC) where the window system shows
    // them by itself; the milliseconds the tick sleeps.
    int Sleep(qint64 now, const TFaceDrawer::TTextAt& textAt, qint64 nextAlarm);

private:
    QWidget& FWindow;
    TFaceDrawer& FDrawer;
    TFace FFace;
    QRegion FShape;

    std::unique_ptr<TTimedShapes> FTimedShapes;
    // Known at the show, set up at the next tick.
    bool FShown = false;
    bool FSystemBackground = false;
    bool FTimedShapesTried = false;
    QColor FColor;
    // The faces handed over, in order, with the instants they begin.
    std::vector<TFaceDrawer::TShapedFace> FQueued;
    // Hands over the faces drawn ahead that begin before `until`; the
    // instant of the first one not handed over, at most `until`.
    qint64 QueueFaces(qint64 now, qint64 until);
};
