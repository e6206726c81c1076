/*
 * Compares regions, redraws a face on a bitmap through the clock form's own region builder, and
 * drops one Qt warning by swapping the process-wide message handler.
 */
#include "TestFaces.h"

#include "clock/FMain.h"

namespace {

void QuietAboutMasks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support setting window masks")))
        qt_message_output(type, context, message);
}

} // namespace

bool SameArea(const QRegion& a, const QRegion& b)
{
    // Both differences are needed: with a inside b, a - b is empty but b - a is not.
    return (a - b).isEmpty() && (b - a).isEmpty();
}

QRegion FaceShape(const TFont& clockFont, const QString& text, QSize size, qreal pixelRatio)
{
    TBitmap bitmap;
    bitmap.SetSize(size.width(), size.height(), pixelRatio);
    bitmap.Fill(clWhite);
    bitmap.Font = clockFont;
    bitmap.Font.Color = clBlack;
    bitmap.TextOut(1, 1, text);
    return TDovrinForm::CreateTextRegion(bitmap, clWhite, 0, 0);
}

TQuietAboutMasks::TQuietAboutMasks() : FPrevious(qInstallMessageHandler(QuietAboutMasks)) {}

TQuietAboutMasks::~TQuietAboutMasks()
{
    qInstallMessageHandler(FPrevious);
}
