// SPDX-License-Identifier: MIT
#include "ical/shift_uids.hpp"

#include <cstdint>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "calendar/day_key.hpp"

namespace plivex::ical {
namespace {

constexpr std::string_view k_prefix = "plivex-shift-";

// 64-bit FNV-1a: small, and the same on every machine and run, which
// std::hash is not bound to be.
std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string utc_text(const std::optional<calendar::ZonedTime>& time) {
  if (!time) {
    return "";
  }
  return calendar::iso_text({calendar::LocalDateTime{time->instant().time_since_epoch()},
                             std::chrono::seconds{0}});
}

std::string content_uid(const schedule::Shift& shift) {
  // Line breaks part the fields: only the description, which comes last,
  // can hold one.
  const std::string content =
      fmt::format("{}\n{}\n{}\n{}", calendar::day_key(shift.date), utc_text(shift.start),
                  utc_text(shift.end), workdays::description_text(shift.description.value()));
  return fmt::format("{}sum-{:016x}", k_prefix, fnv1a(content));
}

}  // namespace

std::string shift_uid(const schedule::Shift& shift) {
  if (shift.shift_id) {
    return std::string(k_prefix) + *shift.shift_id;
  }
  return content_uid(shift);
}

std::vector<std::string> shift_uids(const schedule::ShiftList& list) {
  std::vector<std::string> uids;
  std::set<std::string> taken;
  for (const schedule::ShiftWeek& week : list.weeks) {
    for (const schedule::Shift& shift : week.shifts) {
      std::string uid = shift_uid(shift);
      if (taken.contains(uid)) {
        uid = content_uid(shift);
      }
      const std::string base = uid;
      for (int n = 2; taken.contains(uid); ++n) {
        uid = fmt::format("{}-{}", base, n);
      }
      taken.insert(uid);
      uids.push_back(std::move(uid));
    }
  }
  return uids;
}

}  // namespace plivex::ical
