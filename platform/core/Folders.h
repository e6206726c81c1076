#pragma once

#include <QString>

// Makes the folder and every missing one above it, each for the user alone,
// as the XDG base directory standard asks of a folder a program makes for
// its files. Folders there already keep their modes. False when one cannot
// be made.
bool MakePrivatePath(const QString& path);
