// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "schedule/shift_list.hpp"
#include "workdays/folded_days.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// What a fetch makes of the records: worked days, or the shifts listed.
enum class Fold { days, shifts };

// What the fetch of a period came to.
struct FetchedDays {
  workdays::WorkDays days;      // the worked days of the records that arrived
  workdays::Absences absences;  // the days with an absence record among them
  schedule::ShiftList shifts;   // the shifts of those records, when they were listed
  std::size_t requests = 0;  // the period's requests: its windows and the period request
  std::size_t failed = 0;    // of them, the ones that brought nothing, retries spent
  std::size_t records = 0;   // records of the responses that came whole
  std::size_t unreadable = 0;  // of them, skipped: their hours cannot be read

  // Whether every request failed, so that nothing at all is known.
  bool nothing_arrived() const { return failed >= requests; }
};

// Fetches the period's shift records under a spinner that counts the
// requests done, and folds each response as it arrives into worked days, or
// lists its shifts; std::nullopt when the client holds no session token.
std::optional<FetchedDays> get_worked_days(service::PlivexClient& client, Shell& shell,
                                           const workdays::Period& period,
                                           Fold fold = Fold::days);

}  // namespace plivex::app
