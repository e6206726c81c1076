// The real program on a real X server, as a desktop sees it: the window class
// that matches it to its desktop entry, and its icon.
#include "about/FAbout.h"
#include "e2e/XServer.h"

#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A connection of its own: it sees what the server holds.
class TXView {
public:
    TXView() : FConnection(xcb_connect(nullptr, nullptr)) {}
    ~TXView() { xcb_disconnect(FConnection); }

    QByteArray Property(xcb_window_t window, const char* name, xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY) const
    {
        auto* atom = xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        auto* reply = xcb_get_property_reply(
            FConnection, xcb_get_property(FConnection, 0, window, atom->atom, type, 0, 1u << 20), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(atom);
        std::free(reply);
        return value;
    }

    // The shown top-level windows whose title is the given one. Qt's own
    // hidden windows (the client leader among them) carry the program's name too.
    QList<xcb_window_t> Titled(const QByteArray& title) const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        auto* tree = xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, root), nullptr);
        QList<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* attributes = xcb_get_window_attributes_reply(
                FConnection, xcb_get_window_attributes(FConnection, children[i]), nullptr);
            const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (shown && Property(children[i], "WM_NAME") == title)
                found << children[i];
        }
        std::free(tree);
        return found;
    }

private:
    xcb_connection_t* FConnection;
};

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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess dovrin;
    dovrin.setProcessEnvironment(environment);
    dovrin.start(QStringLiteral(MIRELLE_DOVRIN), QStringList());
    ASSERT_TRUE(dovrin.waitForStarted());

    const TXView x;
    QList<xcb_window_t> windows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            windows = x.Titled("dovrin");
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

    dovrin.terminate();
    EXPECT_TRUE(dovrin.waitForFinished(10000));
}
