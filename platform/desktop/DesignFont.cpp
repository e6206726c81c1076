/*
 * Builds pixel-sized fonts with fallback families, and converts points to pixels.
 */
#include "platform/desktop/DesignFont.h"

#include <QStringList>
#include <QtMath>

QFont DesignFont(const QString& name, int pixelHeight)
{
    QFont font;
    font.setFamilies(QStringList{name, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(pixelHeight);
    return font;
}

int PointsToPixels(int points, int dpi)
{
    // Dividing by 72.0 keeps the fraction for rounding: 10 at 96 is 13.33, so 13.
    return qRound(points * dpi / 72.0);
}
