#include "clock/FaceSchedule.h"

#include "platform/desktop/TimedShapes.h"
#include "platform/desktop/WallClock.h"
#include "platform/desktop/WindowShape.h"

#include <QWidget>
#include <algorithm>
#include <exception>
#include <iterator>

namespace {

// A few milliseconds late, so a timer that fires a little early still lands
// in the new second; the window system takes the faces as late.
constexpr int Lag = 5;

} // namespace

int MSecToNextTick(TDateTime now)
{
    int hour, minute, second, msec;
    DecodeTime(now, hour, minute, second, msec);
    return 1000 - msec + Lag;
}

int SecondsToTextChange(qint64 nowMSecs, int most, const std::function<QString(qint64)>& textAt)
{
    const qint64 second = WholeSeconds(nowMSecs) * 1000;
    const QString now = textAt(nowMSecs);
    for (int i = 1; i < most; ++i)
        if (textAt(second + i * 1000LL) != now)
            return i;
    return most;
}

TFaceSchedule::TFaceSchedule(QWidget& window, TFaceDrawer& drawer)
    : FWindow(window)
    , FDrawer(drawer)
{
}

TFaceSchedule::~TFaceSchedule() = default;

void TFaceSchedule::Show(const TFace& face, const QRegion& shape, qint64 now)
{
    // Not known while it is set: a failed one is set again.
    FFace = TFace();
    if (FTimedShapes)
        FTimedShapes->Set(shape, now);
    else
        SetWindowShape(FWindow, shape);
    FFace = face;
    FShape = shape;
}

void TFaceSchedule::WindowShown(bool systemBackground)
{
    FShown = true;
    FSystemBackground = systemBackground;
}

void TFaceSchedule::WindowGone()
{
    FTimedShapes.reset();
    FTimedShapesTried = false;
    FShown = false;
    FQueued.clear();
    FFace = TFace();
    FShape = QRegion();
}

void TFaceSchedule::Wake(qint64 now)
{
    const auto coming = std::find_if(
        FQueued.begin(), FQueued.end(), [now](const TFaceDrawer::TShapedFace& face) { return face.At > now; });
    if (coming != FQueued.begin()) {
        FFace = std::prev(coming)->Face;
        FShape = std::prev(coming)->Shape;
    }
    if (coming != FQueued.end()) {
        // Woken early, by a change of the settings, the alarms or the wall
        // clock: the faces to come are drawn again. The last one due may not
        // have been shown yet.
        FTimedShapes->Cancel(now);
        FDrawer.DropAhead();
        FFace = TFace();
    }
    FQueued.clear();
}

void TFaceSchedule::DrawAhead(qint64 now, QSize limit, const TFaceDrawer::TTextAt& textAt)
{
    FDrawer.DrawAhead(now, FWindow.size(), limit, textAt, FFace.Text);
}

int TFaceSchedule::Sleep(qint64 now, const TFaceDrawer::TTextAt& textAt, qint64 nextAlarm)
{
    // Where the system does not tell of a change of the wall clock or a
    // sleep, the clock looks at it every second.
    constexpr int MostAhead = 60;
    int seconds = 1;
    if (TWallClockWatch::Tells()) {
        try {
            seconds = SecondsToTextChange(now, MostAhead, textAt);
        } catch (const std::exception&) {
            // The tick shows the error; the timer must still run.
        }
        const qint64 second = WholeSeconds(now);
        const qint64 limit = std::min(nextAlarm, second + MostAhead);
        // The faces the window system shows by itself need no tick; the
        // alarm's second does.
        const qint64 shown = WholeSeconds(QueueFaces(now, limit * 1000));
        const qint64 wake = std::min(std::max<qint64>(shown, second + seconds), limit);
        seconds = static_cast<int>(std::clamp<qint64>(wake - second, 1, MostAhead));
    }
    return MSecToNextTick(LocalDateTime(now)) + (seconds - 1) * 1000;
}

qint64 TFaceSchedule::QueueFaces(qint64 now, qint64 until)
{
    if (!FTimedShapesTried && FShown) {
        FTimedShapesTried = true;
        // The window system paints what a new shape shows, or draws the
        // faces of a translucent window, and runs on the clock's time.
        if ((FSystemBackground || FWindow.testAttribute(Qt::WA_TranslucentBackground)) && SystemClock()) {
            FTimedShapes = std::make_unique<TTimedShapes>(FWindow);
            if (!FTimedShapes->Works())
                FTimedShapes.reset();
            else
                // The faces to come are drawn as changes from this one.
                FTimedShapes->Set(FShape, now);
        }
    }
    if (!FTimedShapes || FFace.Size != FWindow.size())
        return now;
    until = std::min(until, FDrawer.AheadUntil());
    std::vector<TTimedShapes::TTimedShape> run;
    std::vector<TFaceDrawer::TShapedFace> faces;
    for (const TFaceDrawer::TShapedFace& face : FDrawer.Ahead()) {
        if (face.At <= now)
            continue;
        if (face.At >= until)
            break;
        run.push_back({face.At + Lag, face.Shape});
        faces.push_back(face);
    }
    FTimedShapes->SetColor(FColor);
    const std::size_t taken = FTimedShapes->Add(run, now);
    FQueued.assign(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(taken));
    return taken < faces.size() ? faces[taken].At : until;
}
