#include "platform/desktop/TimedShapes.h"

#include "platform/desktop/WindowShape.h"

// Qt shows no shape ahead of its moment: the tick shows each face.
struct TTimedShapes::TConnection { };

TTimedShapes::TTimedShapes(QWidget& window)
    : FWidget(window)
{
}

TTimedShapes::~TTimedShapes() = default;

void TTimedShapes::Set(const QRegion& shape, qint64)
{
    SetWindowShape(FWidget, shape);
    FlushWindowSystem();
}

std::size_t TTimedShapes::Add(const std::vector<TTimedShape>&, qint64)
{
    return 0;
}

void TTimedShapes::Cancel(qint64)
{
}
