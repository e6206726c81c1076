/*
 * Opens links through a replaceable function, or through the desktop while none is set.
 */
#include "platform/desktop/Links.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

TLinkOpener& Opener()
{
    // Built on first use, so it is ready for whichever call comes first.
    static TLinkOpener opener;
    return opener;
}

}

bool OpenLink(const QString& link)
{
    if (Opener())
        return Opener()(link);
    return QDesktopServices::openUrl(QUrl(link));
}

void SetLinkOpener(TLinkOpener opener)
{
    Opener() = std::move(opener);
}
