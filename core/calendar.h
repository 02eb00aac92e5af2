// The calendar time a new game's deal seed is read from, in seconds since 1970 as 32 bits.
#pragma once

#include <cstdint>

namespace gemino {

using CalendarSource = std::uint32_t (*)();

// Seconds since 1970 from the installed source; by default the system's calendar time.
std::uint32_t CalendarSeconds();

// Routes the seed's time through another source (a test fixes the deal this way); nullptr
// restores the system's. Returns the source in use before.
CalendarSource SetCalendarSource(CalendarSource source);

}  // namespace gemino
