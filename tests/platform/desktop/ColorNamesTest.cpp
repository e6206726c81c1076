/*
 * Compares the colour table with a separate list of expected values, then looks the same values up
 * through ColorToIdent and ColorDescription. A listed value yields its identifier, and its
 * description is that identifier without the leading "cl". Any value outside the list makes
 * ColorToIdent return false, and the description becomes eight hex digits.
 */
#include "TestFormats.h"

#include "platform/desktop/ColorNames.h"

#include <gtest/gtest.h>

namespace {

// The red part sits in the lowest byte and blue in the third, so 0x0000FF is clRed and 0xFF0000 is
// clBlue.
struct TNamed {
    quint32 value;
    const char* name;
};

// Every named colour, in the order of the list.
constexpr TNamed Expected[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0x80000000, "clScrollBar"},
    {0x80000001, "clBackground"},
    {0x80000002, "clActiveCaption"},
    {0x80000003, "clInactiveCaption"},
    {0x80000004, "clMenu"},
    {0x80000005, "clWindow"},
    {0x80000006, "clWindowFrame"},
    {0x80000007, "clMenuText"},
    {0x80000008, "clWindowText"},
    {0x80000009, "clCaptionText"},
    {0x8000000A, "clActiveBorder"},
    {0x8000000B, "clInactiveBorder"},
    {0x8000000C, "clAppWorkSpace"},
    {0x8000000D, "clHighlight"},
    {0x8000000E, "clHighlightText"},
    {0x8000000F, "clBtnFace"},
    {0x80000010, "clBtnShadow"},
    {0x80000011, "clGrayText"},
    {0x80000012, "clBtnText"},
    {0x80000013, "clInactiveCaptionText"},
    {0x80000014, "clBtnHighlight"},
    {0x80000015, "cl3DDkShadow"},
    {0x80000016, "cl3DLight"},
    {0x80000017, "clInfoText"},
    {0x80000018, "clInfoBk"},
    {0x1FFFFFFF, "clNone"},
};

} // namespace

TEST(ColorNames, EveryNameHasItsValueInListOrder)
{
    const auto names = ColorNames();
    // Must stop the test on a mismatch, because the loop indexes Expected by the size of the other
    // list.
    ASSERT_EQ(names.size(), std::size(Expected));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(static_cast<quint32>(names[i].Value), Expected[i].value) << i;
        EXPECT_STREQ(names[i].Name, Expected[i].name) << i;
        QString name;
        EXPECT_TRUE(ColorToIdent(static_cast<TColor>(Expected[i].value), name));
        EXPECT_EQ(name, QString::fromLatin1(Expected[i].name));
        // Skipping two characters drops the prefix: "clBlack" becomes "Black" and "cl3DLight"
        // becomes "3DLight".
        EXPECT_EQ(ColorDescription(static_cast<TColor>(Expected[i].value)), QString::fromLatin1(Expected[i].name + 2));
    }
}

TEST(ColorNames, TheConstantsAreTheNamedValues)
{
    QString name;
    for (const auto& [color, expected] : {std::pair(clRed, "clRed"), std::pair(clBtnFace, "clBtnFace"),
             std::pair(clWindowText, "clWindowText"), std::pair(clNone, "clNone")}) {
        EXPECT_TRUE(ColorToIdent(color, name));
        EXPECT_EQ(name, QString::fromLatin1(expected));
    }
}

TEST(ColorNames, AColourOutsideTheListIsEightUpperCaseHexDigits)
{
    // Several cases sit right beside a listed value: 0x000001 follows black, 0x20000000 follows
    // clNone and 0x01000000 follows white. They show that a match must be exact; with the top byte
    // ignored, 0x01000000 would pass for black.
    const std::pair<quint32, const char*> cases[] = {
        {0x00123456, "00123456"},
        {0x000001, "00000001"},
        {0x00ABCDEF, "00ABCDEF"},
        {0x80000019, "80000019"}, // past the last system colour
        {0x20000000, "20000000"},
        {0xFFFFFFFF, "FFFFFFFF"},
        {0x01000000, "01000000"},
    };
    for (const auto& [value, expected] : cases) {
        // Filled beforehand to show that a failed lookup leaves the caller's string alone.
        QString name = QStringLiteral("untouched");
        EXPECT_FALSE(ColorToIdent(static_cast<TColor>(value), name)) << expected;
        EXPECT_EQ(name, "untouched");
        EXPECT_EQ(ColorDescription(static_cast<TColor>(value)), expected);
    }
}
