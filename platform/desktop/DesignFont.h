#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The font a form was designed with, at a character height in pixels. Where
// the system lacks it, a face of the same widths stands in, so the form's
// texts fit the places they were laid out for.
QFont DesignFont(const QString& name, int pixelHeight);

// The character height in pixels of a font of `points` on a screen of `dpi`
// pixels per inch, as the forms were laid out: 8 points at 96 are 11 pixels.
int PointsToPixels(int points, int dpi);

// The forms are laid out at 96 pixels per inch, for their 8-point font. A
// screen of more (a desktop's large text raises the font DPI) scales them:
// the factor for the form's screen, 1 at 96.
double DesignScale(const QWidget& form);
// Scales the places and sizes of the form's controls, inside group boxes,
// frames and the pages of a page control too.
void ScaleLayout(QWidget& form, double scale);
