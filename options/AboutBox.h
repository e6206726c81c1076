#pragma once

class QWidget;

// Shows the About box modally over `owner` ("About..." of the options).
void ShowAboutBox(QWidget& owner);
