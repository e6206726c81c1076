#pragma once

#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "support/Class_SafeList.h"

#include <QString>
#include <QWidget>

class TAlarmDlg;

// One alarm: a time of day (whole part 0, every day) or a date and a time
// (one day only), with its message.
class TAlarm : public TPersistent {
    MIRELLE_CLASS_NAME(TAlarm)

public:
    TAlarm() = default;
    ~TAlarm() override;

    TDateTime AlarmTime = 0;
    QString Text;
    TAlarmDlg* Dialog = nullptr; // the open notice, not owned
};

// The same moment without its milliseconds.
TDateTime StripMSec(TDateTime value);

// The clock window.
class TDovrinForm : public QWidget {
    Q_OBJECT

public:
    explicit TDovrinForm(QWidget* parent = nullptr);
    ~TDovrinForm() override;

    bool FShown = false;
    TFont FClockFont;
    TSafeList FAlarms;
    bool FAlarmsOnTop = false;
    QChar FDtFormat;
    QString FDtFormatMask;
    bool FSmartDraw = false;
    QString FLastText;
};

extern TDovrinForm* DovrinForm;
