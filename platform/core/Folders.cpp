/*
 * Climbs by recursion to the nearest folder that exists, then makes the missing ones from the top
 * down on the way back.
 */
#include "platform/core/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool MakePrivatePath(const QString& path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return true;
    // At the root, path() gives the folder itself, which ends the recursion.
    const QString above = QFileInfo(folder).path();
    // Made meanwhile by another program is as good.
    return (above == folder || MakePrivatePath(above))
        && (QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(folder).isDir());
}
