#include "platform/desktop/Icons.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QTimer>

namespace {

// Read as the pictures they are: a reader left to find out what a file holds
// loads every image format plugin to ask it first.
template <typename TRead>
auto Reading(const QString& file, const QByteArray& format, TRead read)
{
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return read(reader);
}

class TPictureFilesIconEngine : public QIconEngine {
public:
    TPictureFilesIconEngine(const QStringList& files, const QByteArray& format) : FFiles(files), FFormat(format)
    {
        // A picture's size is in its header.
        for (const QString& file : FFiles)
            FSizes << Reading(file, FFormat, [](QImageReader& reader) { return reader.size(); });
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A size the files have is their picture; anything else is made
        // from all of them, as an icon of pictures makes it.
        const qsizetype exact = FSizes.indexOf(size);
        if (exact >= 0 && mode == QIcon::Normal)
            return Picture(exact);
        return Pictures().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (FSizes.contains(size))
            return size;
        return Pictures().actualSize(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off)
            return FSizes;
        return {};
    }

    QIconEngine* clone() const override { return new TPictureFilesIconEngine(FFiles, FFormat); }

private:
    QStringList FFiles;
    QByteArray FFormat;
    QList<QSize> FSizes;
    // Qt hands a window its icon twice while it makes the window: what is
    // read for that is kept until the event loop runs again.
    QHash<qsizetype, QPixmap> FKept;
    QObject FKeeper;

    QPixmap Picture(qsizetype index)
    {
        if (FKept.isEmpty())
            QTimer::singleShot(0, &FKeeper, [this] { FKept.clear(); });
        QPixmap& kept = FKept[index];
        if (kept.isNull())
            kept = Read(FFiles[index]);
        return kept;
    }

    QPixmap Read(const QString& file) const
    {
        return QPixmap::fromImage(Reading(file, FFormat, [](QImageReader& reader) { return reader.read(); }));
    }

    QIcon Pictures() const
    {
        QIcon icon;
        for (const QString& file : FFiles)
            icon.addPixmap(Read(file));
        return icon;
    }
};

} // namespace

QIcon PictureFilesIcon(const QStringList& files, const QByteArray& format)
{
    return QIcon(new TPictureFilesIconEngine(files, format));
}
