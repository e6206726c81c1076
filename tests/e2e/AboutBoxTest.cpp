// The About box on a real X server under a window manager: what the server
// holds of it, and a screenshot of it.
#include "about/FAbout.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The sizes of the pictures in a _NET_WM_ICON value: width, height, pixels, again.
QList<QSize> IconSizes(const QList<quint32>& icon)
{
    QList<QSize> sizes;
    for (qsizetype at = 0; at + 2 <= icon.size();) {
        const QSize size(static_cast<int>(icon[at]), static_cast<int>(icon[at + 1]));
        sizes << size;
        at += 2 + qsizetype(size.width()) * size.height();
    }
    return sizes;
}

}

TEST(AboutBoxWindow, IsShownWithTheProgramIconAndItsVersion)
{
    WindowManager wm;
    QApplication::setWindowIcon(ProgramIcon());
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto window = static_cast<xcb_window_t>(box.winId());
    const TXView x;
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.Values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).size() == 4; }, 5000));
    EXPECT_EQ(x.Geometry(window).size(), QSize(298, 211));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LVersion"))->text(), MIRELLE_FILE_VERSION);
    // Motif hints: functions, then decorations. The box can be moved and
    // closed, but neither minimised nor maximised.
    const QList<quint32> motif = x.Values(window, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5);
    constexpr quint32 FunctionsGiven = 0x1, AllFunctions = 0x1, Move = 0x04, MinimiseFunction = 0x08,
                      MaximiseFunction = 0x10, Close = 0x20;
    constexpr quint32 AllDecorations = 0x01, Title = 0x08, MinimiseBox = 0x20, MaximiseBox = 0x40;
    EXPECT_EQ(motif[0] & FunctionsGiven, FunctionsGiven);
    EXPECT_EQ(motif[1] & (AllFunctions | Move | MinimiseFunction | MaximiseFunction | Close), Move | Close);
    EXPECT_EQ(motif[2] & (AllDecorations | Title | MinimiseBox | MaximiseBox), Title);
    const QList<QSize> sizes = IconSizes(x.Values(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL));
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << sizes.size();
    EXPECT_TRUE(sizes.contains(QSize(16, 16))) << sizes.size();

    // The frame the window manager draws is shown too.
    const QList<quint32> frame = x.Values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL); // left, right, top, bottom
    const QRect area = box.geometry().adjusted(-int(frame[0]) - 12, -int(frame[2]) - 12, int(frame[1]) + 12,
        int(frame[3]) + 12);
    const QString file = QDir::temp().filePath(QStringLiteral("mirelle-about-box.png"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("import"),
                  {"-window", "root", "-crop",
                      QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()),
                      "+repage", file}),
        0);
}
