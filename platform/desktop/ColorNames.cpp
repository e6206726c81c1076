/*
 * Maps colour values to identifiers and to words for the user through two constant tables,
 * searched from the front. ColorDescription tries the translatable words first, then falls back on
 * ColorToIdent, and last on the bare number, so it has an answer for any value.
 */
#include "platform/desktop/ColorNames.h"

#include <QCoreApplication>
#include <array>

namespace {

// Joins the index to the system colour marker, so System(5) is the value listed as clWindow.
constexpr TColor System(int index)
{
    return clSystemColor | index;
}

// Sixteen basic colours, 25 system colours and clNone make 42. A new entry needs the size raised
// too; a size too large would leave trailing entries with a null name.
constexpr std::array<TColorName, 42> Names{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {System(0), "clScrollBar"},
    {System(1), "clBackground"},
    {System(2), "clActiveCaption"},
    {System(3), "clInactiveCaption"},
    {System(4), "clMenu"},
    {System(5), "clWindow"},
    {System(6), "clWindowFrame"},
    {System(7), "clMenuText"},
    {System(8), "clWindowText"},
    {System(9), "clCaptionText"},
    {System(10), "clActiveBorder"},
    {System(11), "clInactiveBorder"},
    {System(12), "clAppWorkSpace"},
    {System(13), "clHighlight"},
    {System(14), "clHighlightText"},
    {System(15), "clBtnFace"},
    {System(16), "clBtnShadow"},
    {System(17), "clGrayText"},
    {System(18), "clBtnText"},
    {System(19), "clInactiveCaptionText"},
    {System(20), "clBtnHighlight"},
    {System(21), "cl3DDkShadow"},
    {System(22), "cl3DLight"},
    {System(23), "clInfoText"},
    {System(24), "clInfoBk"},
    {clNone, "clNone"},
}};

// The colours of the colour list, by the words the user reads for them.
constexpr std::array<TColorName, 17> Words{{
    {clBlack, QT_TRANSLATE_NOOP("ColorNames", "Black")},
    {clMaroon, QT_TRANSLATE_NOOP("ColorNames", "Maroon")},
    {clGreen, QT_TRANSLATE_NOOP("ColorNames", "Green")},
    {clOlive, QT_TRANSLATE_NOOP("ColorNames", "Olive")},
    {clNavy, QT_TRANSLATE_NOOP("ColorNames", "Navy")},
    {clPurple, QT_TRANSLATE_NOOP("ColorNames", "Purple")},
    {clTeal, QT_TRANSLATE_NOOP("ColorNames", "Teal")},
    {clGray, QT_TRANSLATE_NOOP("ColorNames", "Gray")},
    {clSilver, QT_TRANSLATE_NOOP("ColorNames", "Silver")},
    {clRed, QT_TRANSLATE_NOOP("ColorNames", "Red")},
    {clLime, QT_TRANSLATE_NOOP("ColorNames", "Lime")},
    {clYellow, QT_TRANSLATE_NOOP("ColorNames", "Yellow")},
    {clBlue, QT_TRANSLATE_NOOP("ColorNames", "Blue")},
    {clFuchsia, QT_TRANSLATE_NOOP("ColorNames", "Fuchsia")},
    {clAqua, QT_TRANSLATE_NOOP("ColorNames", "Aqua")},
    {clWhite, QT_TRANSLATE_NOOP("ColorNames", "White")},
    {clNone, QT_TRANSLATE_NOOP("ColorNames", "None")},
}};

} // namespace

std::span<const TColorName> ColorNames()
{
    // The span points into static storage, so callers may keep it.
    return Names;
}

bool ColorToIdent(TColor color, QString& name)
{
    for (const TColorName& entry : Names)
        if (entry.Value == color) {
            name = QString::fromLatin1(entry.Name);
            return true;
        }
    return false;
}

QString ColorDescription(TColor color)
{
    // The table holds the source words; translating at each call makes the result follow the
    // translator installed at that moment.
    for (const TColorName& entry : Words)
        if (entry.Value == color)
            return QCoreApplication::translate("ColorNames", entry.Name);
    QString name;
    // Every identifier in Names starts with "cl", so dropping two characters turns clBtnFace into
    // BtnFace.
    if (ColorToIdent(color, name))
        return name.mid(2);
    // The cast confines the value to 32 bits, at most eight digits. Shorter ones are filled with
    // zeros on the left: 0xA0B1C2 gives 00A0B1C2.
    return QStringLiteral("%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}
