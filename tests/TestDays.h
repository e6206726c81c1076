#pragma once

#include "alarm/Alarm.h"

#include <initializer_list>

// The days of the week of those ISO numbers (1 Monday to 7 Sunday).
inline TWeekdays Days(std::initializer_list<int> isoDays)
{
    TWeekdays days = TWeekdays::None();
    for (const int day : isoDays)
        days = days.With(day, true);
    return days;
}
