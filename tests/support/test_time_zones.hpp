// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "calendar/time_zone.hpp"

namespace plivex::testing {

// One offset all year round.
class FixedTimeZone final : public calendar::TimeZone {
 public:
  explicit FixedTimeZone(std::chrono::seconds offset) : m_offset(offset) {}
  std::chrono::seconds utc_offset(std::chrono::sys_seconds) const override { return m_offset; }

 private:
  std::chrono::seconds m_offset;
};

// The European Union's rules: an hour ahead of the standard offset from
// 01:00 UTC on March's last Sunday to 01:00 UTC on October's last Sunday.
// An offset of one hour gives Copenhagen's clock, zero London's.
class EuropeanTimeZone final : public calendar::TimeZone {
 public:
  explicit EuropeanTimeZone(std::chrono::seconds standard) : m_standard(standard) {}

  std::chrono::seconds utc_offset(std::chrono::sys_seconds instant) const override {
    using namespace std::chrono;
    const year this_year = year_month_day{floor<days>(instant)}.year();
    const auto change = [this_year](month in) {
      return sys_days{this_year / in / Sunday[last]} + hours{1};
    };
    const bool summer = instant >= change(March) && instant < change(October);
    return m_standard + (summer ? hours{1} : hours{0});
  }

 private:
  std::chrono::seconds m_standard;
};

// UTC: no offset ever.
inline const FixedTimeZone& utc() {
  static const FixedTimeZone k_zone{std::chrono::seconds{0}};
  return k_zone;
}

// Copenhagen's rules, as tests use them most.
inline const EuropeanTimeZone& copenhagen() {
  static const EuropeanTimeZone k_zone{std::chrono::hours{1}};
  return k_zone;
}

}  // namespace plivex::testing
