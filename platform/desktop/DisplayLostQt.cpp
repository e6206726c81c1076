#include "platform/desktop/DisplayLost.h"

// Qt ends the program itself, in its own words.
void EndWhenDisplayLost(const QString&)
{
}
