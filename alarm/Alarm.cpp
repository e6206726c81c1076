#include "alarm/Alarm.h"

TAlarm::~TAlarm()
{
    // A notice that outlives its alarm must not touch it.
    if (Dialog)
        Dialog->Unlink();
}
