// The real program on a real X server, as a desktop sees it: the window class
// that matches it to its desktop entry, and its icon.
#include "about/FAbout.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"

#include <QIcon>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The pictures of a _NET_WM_ICON value (width, height, ARGB pixels, again).
QList<QImage> IconPictures(const QByteArray& icon)
{
    QList<quint32> values(icon.size() / 4);
    std::memcpy(values.data(), icon.constData(), static_cast<std::size_t>(values.size()) * 4);
    QList<QImage> pictures;
    for (qsizetype at = 0; at + 2 <= values.size();) {
        const int width = static_cast<int>(values[at]);
        const int height = static_cast<int>(values[at + 1]);
        at += 2;
        if (at + qsizetype(width) * height > values.size())
            break;
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, values[at++]);
        pictures << picture;
    }
    return pictures;
}

}

TEST(Desktop, TheClocksWindowCarriesTheApplicationIdAsItsClassAndTheIcon)
{
    QTemporaryDir settings;
    // As a desktop starts it: no platform asked for.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    TProgram dovrin(settings.path(), {.Environment = environment});

    const TXView x;
    std::vector<xcb_window_t> windows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            windows = dovrin.Windows("dovrin");
            return windows.size() == 1 && !x.Property(windows[0], "_NET_WM_ICON").isEmpty();
        },
        20000));
    const xcb_window_t clock = windows[0];
    EXPECT_EQ(x.Property(clock, "WM_CLASS"), QByteArray("dovrin\0" MIRELLE_APP_ID "\0", sizeof "dovrin" + sizeof MIRELLE_APP_ID));
    // Every size of the program's icon, each the picture the program's own
    // drawing gives at that size.
    const QList<QImage> pictures = IconPictures(x.Property(clock, "_NET_WM_ICON", XCB_ATOM_CARDINAL));
    const QIcon icon = ProgramIcon();
    QList<QSize> sizes;
    for (const QImage& picture : pictures) {
        sizes << picture.size();
        EXPECT_EQ(picture, icon.pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32))
            << picture.width();
    }
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, QList<QSize>({{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));

    ::kill(static_cast<pid_t>(dovrin.Pid()), SIGTERM);
    EXPECT_TRUE(dovrin.WaitForEnd());
}
