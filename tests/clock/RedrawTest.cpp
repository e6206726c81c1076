// What the clock form really repaints, tick by tick, on Qt's offscreen
// platform: ticks are driven by hand from a fixed clock.
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "clock/FMain.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects the region of every paint event the form gets.
class TPaintRecorder : public QObject {
public:
    explicit TPaintRecorder(QWidget& widget) { widget.installEventFilter(this); }

    QRegion Painted;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

qint64 Area(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

class RedrawTest : public testing::Test {
protected:
    RedrawTest() : Formats(EnglishUSFormats()), Clock(EncodeTime(12, 0, 0, 0)), Recorder(Form)
    {
        ChangeOptions(Form, [&](TClockOptions& o) {
            o.DtFormat = u'T';
            o.Font.Name = QStringLiteral("Arial");
            o.Font.Size = 18;
            o.Font.Color = clBlack;
        });
    }

    // Every pixel of the face: Qt paints nothing outside the window's shape.
    QRegion Face() const { return QRegion(Form.rect()) & Form.mask(); }

    // The first show restores the settings: the store holds what the test set.
    void StoreSettings()
    {
        WriteRaw(Settings.File(),
            QStringLiteral("[Options]\nSmartDraw=%1\nDtFormat=%2\nDtFormatMask=%3\nFontName=%4\nFontSize=%5\nFontColor=%6\n")
                .arg(int(Form.Options().SmartDraw))
                .arg(Form.Options().DtFormat)
                .arg(Form.Options().DtFormatMask, Form.Options().Font.Name)
                .arg(Form.Options().Font.Size)
                .arg(Form.Options().Font.Color)
                .toUtf8());
    }

    void Show()
    {
        StoreSettings();
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        // The ticks come from the test alone.
        Form.Timer1->stop();
        Settle();
    }

    void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        Recorder.Painted = QRegion();
    }

    // One second later: what that tick repaints.
    QRegion Tick()
    {
        Clock.Advance(1000);
        Form.UpdateClock();
        QCoreApplication::processEvents();
        const QRegion painted = Recorder.Painted;
        Recorder.Painted = QRegion();
        return painted;
    }

    bool RepaintsTheWholeFace()
    {
        const QRegion painted = Tick();
        return SameArea(painted, Face());
    }

    int Width(const QString& text) const
    {
        TBitmap bitmap;
        bitmap.Font = Form.Options().Font;
        return bitmap.TextWidth(text);
    }

    TQuietAboutMasks Quiet;
    TSettingsFolder Settings;
    TFormatScope Formats;
    TFixedClock Clock;
    TAlarmBook Alarms;
    TDovrinForm Form{Alarms};
    TPaintRecorder Recorder;
};

TEST_F(RedrawTest, TheFirstShowDrawsTheFaceBeforeAnythingIsSeen)
{
    StoreSettings();
    Form.show();
    // No event has been processed yet: the show itself drew the face.
    EXPECT_TRUE(Form.FShown);
    EXPECT_FALSE(Form.mask().isEmpty());
    EXPECT_EQ(Form.Color, clBlack);
    EXPECT_GT(Form.width(), 121);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));

    // A later show restores and draws nothing again.
    Form.hide();
    const QSize size = Form.size();
    ChangeOptions(Form, [&](TClockOptions& o) { o.Font.Size = 40; });
    Form.show();
    EXPECT_EQ(Form.size(), size);
}

TEST_F(RedrawTest, SmartDrawRepaintsOnlyWhatChanged)
{
    ChangeOptions(Form, [&](TClockOptions& o) { o.SmartDraw = true; });
    Show();
    const QRect hoursAndMinutes(0, 0, Width(QStringLiteral("12:00:")), Form.height());
    const QRect amPm(Width(QStringLiteral("12:00:00")), 0, Form.width(), Form.height());
    qint64 total = 0;
    qint64 whole = 0;
    for (int second = 1; second <= 60; ++second) {
        const QRegion painted = Tick();
        SCOPED_TRACE(Form.FLastText.toStdString());
        // The changed digits and everything after them...
        EXPECT_TRUE(SameArea(painted & amPm, Face() & amPm));
        // ...but never the hours and minutes while the minute stays.
        if (second < 60) {
            EXPECT_TRUE((painted & hoursAndMinutes).isEmpty());
        }
        total += Area(painted);
        whole += Area(Face());
    }
    RecordProperty("RepaintedShare", QString::number(100.0 * total / whole, 'f', 1).toStdString());
    std::printf("smart draw on: %lld of %lld pixels repainted over 60 ticks (%.1f%%)\n", static_cast<long long>(total),
        static_cast<long long>(whole), 100.0 * total / whole);
    EXPECT_LT(total, whole / 2);
    EXPECT_EQ(Form.FLastText, QStringLiteral("12:01:00 PM"));
}

TEST_F(RedrawTest, WithoutSmartDrawEveryTickRepaintsTheWholeFace)
{
    Show();
    for (int second = 1; second <= 5; ++second)
        EXPECT_TRUE(RepaintsTheWholeFace());
    EXPECT_TRUE(Form.FLastText.isEmpty());
}

TEST_F(RedrawTest, ATickWhoseTextDidNotChangeRepaintsNothing)
{
    ChangeOptions(Form, [&](TClockOptions& o) {
        o.SmartDraw = true;
        o.DtFormat = u'C';
        o.DtFormatMask = QStringLiteral("hh:nn");
    });
    Show();
    for (int second = 1; second < 60; ++second)
        EXPECT_TRUE(Tick().isEmpty()) << second;
    // The minute changes: its digits are repainted.
    EXPECT_FALSE(Tick().isEmpty());
}

TEST_F(RedrawTest, AnEmptiedLastTextRepaintsTheWholeFace)
{
    ChangeOptions(Form, [&](TClockOptions& o) { o.SmartDraw = true; });
    Show();
    Tick();
    Form.FLastText.clear();
    EXPECT_TRUE(RepaintsTheWholeFace());
}

TEST_F(RedrawTest, ANewColourRepaintsTheWholeFace)
{
    ChangeOptions(Form, [&](TClockOptions& o) {
        o.SmartDraw = true;
        o.DtFormat = u'C';
        o.DtFormatMask = QStringLiteral("hh:nn");
    });
    Show();
    ChangeOptions(Form, [&](TClockOptions& o) { o.Font.Color = clBlue; });
    EXPECT_TRUE(RepaintsTheWholeFace());
    EXPECT_EQ(Form.Color, clBlue);
}

} // namespace
