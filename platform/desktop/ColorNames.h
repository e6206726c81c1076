#pragma once

#include "platform/desktop/Graphics.h"

#include <QString>
#include <span>

// A colour value with the name the class library gives it ("clRed").
struct TColorName {
    TColor Value;
    const char* Name;
};

// The named colours: the sixteen basic ones, the system colours in the
// order of their index (0 to 24), then None.
std::span<const TColorName> ColorNames();

// The name of a colour value; false, and `name` untouched, when it has none.
bool ColorToIdent(TColor color, QString& name);

// How a colour is described to the user: a colour of the colour list by its
// word in the user's language, another named one by its name without the
// "cl", any other by its value as eight upper-case hexadecimal digits.
QString ColorDescription(TColor color);
