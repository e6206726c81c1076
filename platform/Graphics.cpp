#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {

QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1: // Background (the desktop)
    case 12: // AppWorkSpace
        return palette.color(QPalette::Dark);
    case 2: // ActiveCaption
    case 13: // Highlight
        return palette.color(QPalette::Highlight);
    case 5: // Window
        return palette.color(QPalette::Base);
    case 7: // MenuText
    case 8: // WindowText
    case 18: // BtnText
        return palette.color(QPalette::WindowText);
    case 9: // CaptionText
    case 14: // HighlightText
        return palette.color(QPalette::HighlightedText);
    case 16: // BtnShadow
        return palette.color(QPalette::Mid);
    case 17: // GrayText
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 20: // BtnHighlight
    case 22: // 3DLight
        return palette.color(QPalette::Light);
    case 21: // 3DDkShadow
        return palette.color(QPalette::Shadow);
    case 23: // InfoText
        return palette.color(QPalette::ToolTipText);
    case 24: // InfoBk
        return palette.color(QPalette::ToolTipBase);
    default: // ScrollBar, captions, Menu, frames, borders, BtnFace
        return palette.color(QPalette::Button);
    }
}

} // namespace

QColor ColorToQColor(TColor color)
{
    if (color < 0)
        return SystemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPointSize(Size > 0 ? Size : 1);
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    return font;
}

void TBitmap::SetSize(int width, int height)
{
    width = qMax(width, 0);
    height = qMax(height, 0);
    if (FImage.width() != width || FImage.height() != height)
        FImage = QImage(width, height, QImage::Format_RGB32);
}

void TBitmap::Fill(TColor color)
{
    FImage.fill(ColorToQColor(color));
}

TColor TBitmap::Pixel(int x, int y) const
{
    return QColorToColor(FImage.pixelColor(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    FImage.setPixelColor(x, y, ColorToQColor(color));
}

int TBitmap::TextWidth(const QString& text) const
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(text);
}

int TBitmap::TextHeight(const QString&) const
{
    return QFontMetrics(Font.ToQFont()).height();
}

void TBitmap::TextOut(int x, int y, const QString& text)
{
    if (FImage.isNull())
        return;
    QPainter painter(&FImage);
    const QFont font = Font.ToQFont();
    painter.setFont(font);
    painter.setPen(ColorToQColor(Font.Color));
    painter.drawText(x, y + QFontMetrics(font).ascent(), text);
}
