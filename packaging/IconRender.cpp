// Build tool: renders the program's one drawing into the pictures the
// program and the desktop use.
//   IconRender DRAWING OUTDIR SIZE...
// writes OUTDIR/mirelle-SIZE.png for every size, and
// OUTDIR/mirelle-32-16colours.png: 32 x 32 in the sixteen standard colours
// with a transparent background.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// The image starts with undefined contents, so it is cleared first: whatever the drawing leaves
// uncovered stays transparent.
QImage Render(QSvgRenderer& drawing, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

// Every pixel takes the nearest of the sixteen standard colours; one that
// is less than half covered is transparent.
QImage SixteenColours(const QImage& picture)
{
    static const QRgb Colours[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
        0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF,
        0xFFFFFFFF};
    QList<QRgb> table(std::begin(Colours), std::end(Colours));
    // The index of the clear entry appended after the sixteen colours; it must stay equal to their
    // number.
    constexpr int Transparent = 16;
    table.append(qRgba(0, 0, 0, 0));
    QImage result(picture.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    // Undoes the premultiplied alpha, which would darken partly covered pixels: white at half
    // cover is stored as about 128, 128, 128 and would match grey instead of white.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            int best = Transparent;
            // Alpha 127 becomes transparent, 128 fully opaque.
            if (qAlpha(pixel) >= 128) {
                // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first colour
                // is always taken.
                int bestDistance = 1 << 30;
                for (int i = 0; i < 16; ++i) {
                    const int r = qRed(pixel) - qRed(Colours[i]);
                    const int g = qGreen(pixel) - qGreen(Colours[i]);
                    const int b = qBlue(pixel) - qBlue(Colours[i]);
                    const int distance = r * r + g * g + b * b;
                    // For (200, 30, 30), maroon is 6984 away and red 4825, so index 9 wins. On a
                    // tie the earlier entry stays: (64, 0, 0) is 4096 from both black and maroon
                    // and becomes black.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
            }
            // In an indexed image this value is a place in the colour table, not a colour.
            result.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return result;
}

bool Write(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}

int main(int argc, char** argv)
{
    // Must precede the application object, which loads the platform plugin; no display is needed
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: IconRender DRAWING OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer drawing(args[1]);
    if (!drawing.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString folder = args[2];
    // A size that is no number gives 0 and so a null image, which cannot be saved: the run ends
    // with 1, keeping the pictures already written. The two-argument arg fills both places in one
    // pass, so a "%2" in the folder name survives.
    for (const QString& size : args.mid(3))
        if (!Write(Render(drawing, size.toInt()), QStringLiteral("%1/mirelle-%2.png").arg(folder, size)))
            return 1;
    return Write(SixteenColours(Render(drawing, 32)), folder + QStringLiteral("/mirelle-32-16colours.png")) ? 0 : 1;
}
