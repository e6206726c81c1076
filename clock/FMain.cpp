#include "clock/FMain.h"

TDovrinForm* DovrinForm = nullptr;

TAlarm::~TAlarm() = default;

TDovrinForm::TDovrinForm(QWidget* parent) : QWidget(parent) {}

TDovrinForm::~TDovrinForm() = default;
