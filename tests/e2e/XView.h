#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

// An xcb reply, freed with its owner.
template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Reply(T* reply)
{
    return TReply<T>(reply, &std::free);
}

// What the X server holds, through a connection of the test's own: it sees
// the server's state, never what Qt still has to send.
class TXView {
public:
    // On the display given, by default the one of DISPLAY.
    explicit TXView(const QByteArray& display = {});
    ~TXView();
    TXView(const TXView&) = delete;
    TXView& operator=(const TXView&) = delete;

    xcb_connection_t* Connection() const { return FConnection; }
    xcb_window_t Root() const { return FRoot; }
    xcb_atom_t Atom(const char* name) const;

    // A property's value as it is stored, of any type unless one is asked for.
    QByteArray Property(xcb_window_t window, const char* name, xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY) const;
    // A property of 32-bit values; empty when it holds none.
    QList<quint32> Values(xcb_window_t window, const char* name, xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY) const;
    // The title the window manager shows (_NET_WM_NAME).
    QString Title(xcb_window_t window) const;

    bool Viewable(xcb_window_t window) const;
    // The window's corner on the screen; -1,-1 when it is gone.
    QPoint Place(xcb_window_t window) const;
    // The window's client area on the screen; empty when it is gone.
    QRect Geometry(xcb_window_t window) const;
    // The bounding shape, or another kind, in the window's own pixels.
    QRegion Shape(xcb_window_t window, xcb_shape_kind_t kind = XCB_SHAPE_SK_BOUNDING) const;
    // What the screen shows in `area`, as 0xRRGGBB values.
    QImage Screen(QRect area) const;

    // The child of the root that holds `window`: its frame when it is managed.
    xcb_window_t TopLevel(xcb_window_t window) const;
    // Where the window's frame is, border included, as a user sees it.
    QRect Frame(xcb_window_t window) const;
    // The children of the root, bottom first.
    std::vector<xcb_window_t> Stacking() const;

    // What a window manager's close box sends.
    void AskToClose(xcb_window_t window) const;

private:
    xcb_connection_t* FConnection;
    xcb_window_t FRoot;
};

// The pixels of a screen image that show `color`.
QRegion Showing(const QImage& screen, QRgb color);
