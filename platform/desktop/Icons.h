#pragma once

#include <QByteArray>
#include <QIcon>
#include <QStringList>

// An icon drawn in picture files of one format, one file a size, read
// whenever a size is asked for. Windows hand their icon to the window system
// when they are made; an icon that kept its pictures would hold every size
// in memory for as long as the program runs.
QIcon PictureFilesIcon(const QStringList& files, const QByteArray& format);
