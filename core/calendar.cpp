// The calendar time a new game's deal seed is read from.
#include "core/calendar.h"

#include <ctime>

namespace gemino {

namespace {

std::uint32_t SystemSeconds() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

CalendarSource g_source = &SystemSeconds;

}  // namespace

std::uint32_t CalendarSeconds() {
  return g_source();
}

CalendarSource SetCalendarSource(CalendarSource source) {
  const CalendarSource previous = g_source;
  g_source = source != nullptr ? source : &SystemSeconds;
  return previous;
}

}  // namespace gemino
