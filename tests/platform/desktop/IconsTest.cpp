/*
 * Checks that an icon made from a list of PNG files draws just as one made from the same pictures
 * loaded up front. The fixture writes small pictures into a temporary folder; the tests pass their
 * paths to PictureFilesIcon and compare the result with the files or with a plain QIcon. The last
 * test depends on its order: it overwrites a file between draws and runs the event loop to show
 * when the new picture is seen.
 */
#include "platform/desktop/Icons.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PictureFilesIconTest : public testing::Test {
protected:
    // A picture of one colour, with a transparent corner.
    QString Write(const QString& name, int size, QColor color)
    {
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(color);
        // The clear corner makes a lost alpha channel show up as a difference, which a wholly
        // opaque picture would hide.
        picture.setPixelColor(0, 0, Qt::transparent);
        const QString file = Folder.filePath(name);
        EXPECT_TRUE(picture.save(file, "png"));
        return file;
    }

    // Images of different formats can compare unequal even with the same pixels, so both sides are
    // brought to one format.
    static QImage Image(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

    QTemporaryDir Folder;
};

} // namespace

TEST_F(PictureFilesIconTest, EachSizeIsItsFilesPicture)
{
    const QStringList files = {Write("a.png", 16, Qt::red), Write("b.png", 32, Qt::blue)};
    const QIcon icon = PictureFilesIcon(files, "png");
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}}));
    EXPECT_EQ(icon.availableSizes(QIcon::Disabled), QList<QSize>());
    EXPECT_EQ(Image(icon.pixmap(QSize(16, 16))), QImage(files[0]).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(Image(icon.pixmap(QSize(32, 32))), QImage(files[1]).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(32, 32));
}

TEST_F(PictureFilesIconTest, OtherSizesAndModesAreMadeAsAnIconOfThePicturesMakesThem)
{
    const QStringList files = {Write("a.png", 16, Qt::red), Write("b.png", 32, Qt::blue)};
    const QIcon icon = PictureFilesIcon(files, "png");
    QIcon pictures;
    for (const QString& file : files)
        pictures.addPixmap(QPixmap(file));
    struct TCase {
        QSize Size;
        QIcon::Mode Mode;
    };
    // 24 lies between the two pictures, 64 above both and 8 below both; 16 and 32 match a picture
    // but ask for a mode that has none of its own.
    for (const TCase& c : {TCase{{24, 24}, QIcon::Normal}, TCase{{64, 64}, QIcon::Normal}, TCase{{8, 8}, QIcon::Normal},
             TCase{{16, 16}, QIcon::Disabled}, TCase{{32, 32}, QIcon::Selected}}) {
        EXPECT_EQ(icon.actualSize(c.Size, c.Mode), pictures.actualSize(c.Size, c.Mode)) << c.Size.width();
        EXPECT_EQ(Image(icon.pixmap(c.Size, c.Mode)), Image(pictures.pixmap(c.Size, c.Mode)))
            << c.Size.width() << " " << c.Mode;
    }
}

// Until the event loop runs again, as while a window is made.
TEST_F(PictureFilesIconTest, TheFilesAreReadWhenAskedAndKeptOnlyUntilTheEventLoopRuns)
{
    const QString file = Write("a.png", 16, Qt::red);
    const QIcon icon = PictureFilesIcon({file}, "png");
    // Samples the middle, as the pixel at (0, 0) is transparent whatever the colour.
    const auto colour = [&] { return icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8); };
    EXPECT_EQ(colour(), QColor(Qt::red));
    Write("a.png", 16, Qt::green);
    // The file is green by now, but no event loop has run since the first draw.
    EXPECT_EQ(colour(), QColor(Qt::red));
    QCoreApplication::processEvents();
    EXPECT_EQ(colour(), QColor(Qt::green));
    Write("a.png", 16, Qt::blue);
    QCoreApplication::processEvents();
    EXPECT_EQ(colour(), QColor(Qt::blue));
}
