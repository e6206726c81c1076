#include "options/AboutBox.h"

// The About box is not built yet: until it is, "About..." shows nothing.
void ShowAboutBox(QWidget&) {}
