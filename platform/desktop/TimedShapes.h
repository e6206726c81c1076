#pragma once

#include <QColor>
#include <QRegion>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <vector>

class QWidget;

// The shapes a top-level window takes at moments to come, carried out by the
// window system itself at their moments, so the program need not wake for
// them. They go through a connection to the window system of their own,
// since a connection that waits for a moment holds back every request after
// it; so does every shape of the window once this exists. Moments are
// milliseconds on the program's clock, which must keep pace with the
// system's: each run of shapes is put onto the window system's clock from
// `now`, the moment the program gives for the present. A translucent window
// (one whose shape decides only where clicks go) is drawn too, each face in
// the colour given, over transparency.
class TTimedShapes {
public:
    explicit TTimedShapes(QWidget& window);
    ~TTimedShapes();
    TTimedShapes(const TTimedShapes&) = delete;
    TTimedShapes& operator=(const TTimedShapes&) = delete;

    // Whether the window system can do this (an X server with the SYNC
    // extension); where it cannot, nothing here does anything.
    bool Works() const { return FConnection != nullptr; }
    // Whether shapes given are still to come.
    bool Pending(qint64 now) const { return FLast > now; }
    // The window's shape now, in device pixels, after the shapes given for
    // moments already past; those still to come are dropped. Without a
    // connection of its own (lost with a server that stopped answering it)
    // the window is shaped as SetWindowShape does.
    void Set(const QRegion& shape, qint64 now);
    // A shape, in device pixels, and the moment the window takes it.
    struct TTimedShape {
        qint64 At = 0;
        QRegion Region;
    };
    // Hands over a run of shapes in the order of their moments, when none
    // given before is still to come; how many of them the window takes: up
    // to a moment already past, or the most the server should be left
    // holding.
    std::size_t Add(const std::vector<TTimedShape>& run, qint64 now);
    // Drops the shapes still to come: none of them is carried out.
    void Cancel(qint64 now);
    // The colour the faces of a translucent window are drawn in from the
    // next run on.
    void SetColor(const QColor& color) { FColor = color; }

private:
    QWidget& FWidget;
    // The connection of their own, as the window system has it.
    struct TConnection;
    std::unique_ptr<TConnection> FConnection;
    // The moment of the last shape given, and the shape.
    qint64 FLast = 0;
    QRegion FLastShape;
    QColor FColor = Qt::black;
    void Connect();
    // A new connection, once the server has dropped what the old one left
    // waiting.
    void Reconnect();
};
