// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// What the fetch of a period came to.
struct FetchedDays {
  workdays::WorkDays days;   // the worked days of the records that arrived
  std::size_t requests = 0;  // the period's requests: its windows and the period request
  std::size_t failed = 0;    // of them, the ones that brought nothing, retries spent
  std::size_t records = 0;   // records of the responses that came whole
  std::size_t unreadable = 0;  // of them, skipped: their hours cannot be read

  // Whether every request failed, so that nothing at all is known.
  bool nothing_arrived() const { return failed >= requests; }
};

// "1 record", "2 records": how many records something happened to.
std::string count_of_records(std::size_t count);

// Fetches the period's shift records under a spinner that counts the
// requests done, and folds each response as it arrives; std::nullopt when
// the client holds no session token.
std::optional<FetchedDays> get_worked_days(service::PlivexClient& client, Shell& shell,
                                           const workdays::Period& period);

}  // namespace plivex::app
