#pragma once

// A moment as a day count: the whole part (truncated toward zero) counts days
// since 30 December 1899, the fraction is the time of day.
using TDateTime = double;
