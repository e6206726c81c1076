#pragma once

#include <QString>
#include <functional>

// Opens a link (a web address, a "mailto:" address) with the desktop's
// program for it. Returns false when the desktop could not open it.
bool OpenLink(const QString& link);

// Tests swap the desktop for a recorder; an empty opener restores the desktop.
using TLinkOpener = std::function<bool(const QString&)>;
void SetLinkOpener(TLinkOpener opener);
