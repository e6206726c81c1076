#include "platform/desktop/DesignFont.h"

#include <QFrame>
#include <QGroupBox>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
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

double DesignScale(const QWidget& form)
{
    return form.logicalDpiY() / 96.0;
}

void ScaleLayout(QWidget& form, double scale)
{
    if (scale == 1.0)
        return;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        control->setGeometry(qRound(place.x() * scale), qRound(place.y() * scale), qRound(place.width() * scale),
            qRound(place.height() * scale));
        // Plain frames, group boxes and the pages of a page control hold
        // controls; other frames (labels, text boxes) lay out their own parts.
        if (auto* pages = qobject_cast<QTabWidget*>(control))
            for (int i = 0; i < pages->count(); ++i)
                ScaleLayout(*pages->widget(i), scale);
        else if (qobject_cast<QGroupBox*>(control) || control->metaObject() == &QFrame::staticMetaObject)
            ScaleLayout(*control, scale);
    }
}
