#include "options/AboutBox.h"

#include "about/FAbout.h"
#include "platform/desktop/Forms.h"

void ShowAboutBox(QWidget& owner)
{
    auto* box = new TAboutBox(&owner);
    // The modal loop releases the box once it has closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    ShowModal(*box);
}
