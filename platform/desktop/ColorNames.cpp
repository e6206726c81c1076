/*
 * Looks colours up in one fixed table by linear search from value to name; a colour not found
 * there is described by its hexadecimal value instead. ColorDescription builds on ColorToIdent,
 * and ColorNames hands out a view of the same static table, so the view stays valid for the whole
 * run.
 */
#include "platform/desktop/ColorNames.h"

#include <array>

namespace {

constexpr TColor System(int index)
{
    return clSystemColor | index;
}

// The size must match the entries: with too few of them, the rest would be zero-filled and carry a
// null Name.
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

} // namespace

std::span<const TColorName> ColorNames()
{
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
    QString name;
    // "clRed" gives "Red" and "cl3DLight" gives "3DLight".
    if (ColorToIdent(color, name))
        return name.mid(2);
    // Zeros pad the value on the left, so 0xABCDEF gives "00ABCDEF"; the unsigned cast keeps a
    // minus sign out.
    return QStringLiteral("%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}
