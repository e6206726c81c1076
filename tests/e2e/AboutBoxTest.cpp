// The About box on a real X server under a window manager: what the server
// holds of it, and a screenshot of it.
#include "about/FAbout.h"
#include "e2e/XServer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A connection of its own: it sees what the server holds.
class TXView {
public:
    TXView() : FConnection(xcb_connect(nullptr, nullptr)) {}
    ~TXView() { xcb_disconnect(FConnection); }

    QList<quint32> Cardinals(xcb_window_t window, const char* name) const
    {
        return Values(window, name, XCB_ATOM_CARDINAL);
    }

    // A property of 32-bit values, of any type unless one is asked for.
    QList<quint32> Values(xcb_window_t window, const char* name, xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY) const
    {
        auto* atom = xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        auto* reply = xcb_get_property_reply(FConnection,
            xcb_get_property(FConnection, 0, window, atom->atom, type, 0, 1u << 20), nullptr);
        QList<quint32> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
            values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(atom);
        std::free(reply);
        return values;
    }

    QSize Size(xcb_window_t window) const
    {
        auto* geometry = xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr);
        const QSize size(geometry->width, geometry->height);
        std::free(geometry);
        return size;
    }

private:
    xcb_connection_t* FConnection;
};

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.Cardinals(window, "_NET_FRAME_EXTENTS").size() == 4; }, 5000));
    EXPECT_EQ(x.Size(window), QSize(298, 211));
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
    const QList<QSize> sizes = IconSizes(x.Cardinals(window, "_NET_WM_ICON"));
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << sizes.size();
    EXPECT_TRUE(sizes.contains(QSize(16, 16))) << sizes.size();

    // The frame the window manager draws is shown too.
    const QList<quint32> frame = x.Cardinals(window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    const QRect area = box.geometry().adjusted(-int(frame[0]) - 12, -int(frame[2]) - 12, int(frame[1]) + 12,
        int(frame[3]) + 12);
    const QString file = QDir::temp().filePath(QStringLiteral("mirelle-about-box.png"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("import"),
                  {"-window", "root", "-crop",
                      QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()),
                      "+repage", file}),
        0);
}
