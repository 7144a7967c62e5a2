// SPDX-License-Identifier: MIT
#include "shift_texts.hpp"

#include <cstdint>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "sample_activities.hpp"

namespace plivex::bench {
namespace {

using namespace std::chrono;

using fake::k_sample_activities;

// The four ways the service writes a date-time.
void write_time(fmt::memory_buffer& out, sys_days day, int minutes, int form) {
  // Forms 0 and 1 are epoch milliseconds, without and with an offset; forms 2 and 3 are ISO text,
  // without and with a Z.
  if (form < 2) {
    // Widened to 64 bits first, as milliseconds since 1970 do not fit in 32. Day 1 at minute 360
    // gives (86400 + 21600) * 1000 = 108000000. The offset in form 1 is only appended and does not
    // shift this number.
    const std::int64_t millis =
        (static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + minutes * 60) * 1000;
    fmt::format_to(std::back_inserter(out), "\"/Date({}{})/\"", millis, form == 1 ? "+0100" : "");
    return;
  }
  // Hours are not carried into the next day, so minutes must stay below 1440. The latest that
  // write_record passes is 570 + 510 = 1080, or 18:00.
  const year_month_day date{day};
  fmt::format_to(std::back_inserter(out), "\"{:04}-{:02}-{:02}T{:02}:{:02}:00{}\"",
                 static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                 static_cast<unsigned>(date.day()), minutes / 60, minutes % 60,
                 form == 3 ? "Z" : "");
}

void write_record(fmt::memory_buffer& out, std::size_t index, sys_days day) {
  // The cycles of 4, 8 and 7 make the fields vary without random numbers, so a run can be
  // repeated. Index 9 gives form 1, a start at minute 390 (06:30) and a length of 450 minutes (7.5
  // hours).
  const int form = static_cast<int>(index % 4);
  const int start = 6 * 60 + 30 * static_cast<int>(index % 8);
  const int length = 7 * 60 + 15 * static_cast<int>(index % 7);
  const auto& activity = k_sample_activities[index % k_sample_activities.size()];
  auto it = std::back_inserter(out);
  fmt::format_to(it, "{{\"ShiftId\":{},\"EmployeeId\":48213,\"Date\":", 310001 + index);
  write_time(out, day, 0, form);
  // One record in 25 (indexes 7, 32, 57) is an absence, whose object is closed here, so the shift
  // fields below must not follow.
  if (index % 25 == 7) {
    fmt::format_to(it,
                   ",\"StartTime\":null,\"EndTime\":null,\"CheckInTime\":null,"
                   "\"ActualStartTime\":null,\"ActualShiftHours\":0,"
                   "\"CheckInOutShiftHours\":null,\"Hours\":7.4,\"IsAbsent\":true,"
                   "\"ActualShiftText\":\"\",\"ActivityName\":\"Sygdom\"}}");
    return;
  }
  fmt::format_to(it, ",\"StartTime\":");
  write_time(out, day, start, form);
  fmt::format_to(it, ",\"EndTime\":");
  write_time(out, day, start + length, form);
  fmt::format_to(it, ",\"CheckInTime\":");
  write_time(out, day, start - 4, form);
  fmt::format_to(it, ",\"ActualStartTime\":");
  write_time(out, day, start - 4, form);
  const double hours = length / 60.0;
  // Dividing by 4 first lets every date-time form meet every hours case over 16 records; index % 4
  // alone would tie each case to one form.
  switch ((index / 4) % 4) {
    case 0:
      fmt::format_to(it, ",\"ActualShiftHours\":{},\"CheckInOutShiftHours\":null,\"Hours\":null",
                     hours);
      break;
    case 1:
      fmt::format_to(it, ",\"ActualShiftHours\":0,\"CheckInOutShiftHours\":{},\"Hours\":null",
                     hours + 0.03);
      break;
    case 2:
      fmt::format_to(it, ",\"ActualShiftHours\":null,\"CheckInOutShiftHours\":null,\"Hours\":{}",
                     hours);
      break;
    default:
      // With all three hours members null, only the record's times tell how long the shift was.
      fmt::format_to(it, ",\"ActualShiftHours\":null,\"CheckInOutShiftHours\":null,\"Hours\":null");
      break;
  }
  fmt::format_to(it, ",\"IsAbsent\":false,\"ActualShiftText\":\"{}\",\"ActivityName\":\"{}\"}}",
                 activity.text, activity.name);
}

}  // namespace

ShiftTexts make_shift_texts(std::size_t records, std::size_t responses, sys_days first_day,
                            sys_days last_day) {
  ShiftTexts texts;
  // Both end days count, hence the 1; last_day must not lie before first_day.
  const auto span = static_cast<std::size_t>((last_day - first_day).count() + 1);
  std::size_t index = 0;
  for (std::size_t response = 0; response < responses; ++response) {
    // Taking each end from the running total loses no record to rounding: 10 records in 3
    // responses end at 3, 6 and 10. With more responses than records, some arrays stay empty.
    const std::size_t end = records * (response + 1) / responses;
    fmt::memory_buffer out;
    out.push_back('[');
    for (; index < end; ++index) {
      if (out.size() > 1) {
        out.push_back(',');
      }
      // Since index is below records, the offset stays below span and no record falls after
      // last_day: 5 records over 10 days land on offsets 0, 2, 4, 6 and 8.
      write_record(out, index, first_day + days(index * span / records));
    }
    out.push_back(']');
    texts.bodies.emplace_back(out.data(), out.size());
    texts.bytes += out.size();
  }
  texts.records = records;
  return texts;
}

service::TransportResult CannedTransport::send(const service::HttpRequest& /*request*/) {
  if (m_next >= m_bodies.size()) {
    return service::HttpResponse{200, "[]"};
  }
  // The bodies belong to the caller and must outlive this transport.
  return service::HttpResponse{200, m_bodies[m_next++]};
}

}  // namespace plivex::bench
