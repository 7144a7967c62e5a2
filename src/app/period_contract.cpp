// SPDX-License-Identifier: MIT
#include "app/period_contract.hpp"

#include <sys/stat.h>

#include "files/whole_file.hpp"
#include "ical/all_day_events.hpp"

namespace plivex::app {
namespace {

// The all-day events of the calendar file over the days, or why none.
ical::AllDayEvents calendar_days(const std::filesystem::path& path, calendar::Date first,
                                 calendar::Date last) {
  const files::WholeFile file = files::read_whole_file(path, [](const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
      return std::optional<std::string>("not a regular file");
    }
    // A file of exactly 16 MiB passes; one byte more is refused.
    return static_cast<std::size_t>(status.st_size) > k_max_calendar_bytes
               ? std::optional<std::string>("larger than 16 MiB")
               : std::nullopt;
  });
  // The refusal becomes the error of an empty event list, so the caller handles it like a parsing
  // problem.
  if (file.refusal) {
    return {{}, file.refusal};
  }
  return ical::read_all_day_events(file.content, first, last);
}

}  // namespace

PeriodContract period_contract(const config::Config& settings, const ContractOptions& options,
                               calendar::Date first, calendar::Date last) {
  // Starts from the settings; the options must be applied after this to win over them.
  PeriodContract chosen{settings.contract(), std::nullopt};
  if (options.weekly_hours) {
    chosen.contract.weekly_hours = options.weekly_hours;
  }
  // Two levels of absence: an empty optional keeps the settings' country, while one holding
  // nullptr replaces it with no holidays.
  if (options.holidays) {
    chosen.contract.holidays = *options.holidays;
  }
  if (const auto& path = settings.days_off_calendar.value) {
    const ical::AllDayEvents events = calendar_days(*path, first, last);
    chosen.calendar_problem = events.error;
    for (const ical::AllDayEvent& event : events.events) {
      // Appended, so days off already in the settings' contract stay.
      chosen.contract.days_off.push_back({event.first, event.last});
    }
  }
  return chosen;
}

}  // namespace plivex::app
