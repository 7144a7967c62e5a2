// SPDX-License-Identifier: MIT
#include "config/config.hpp"

namespace plivex::config {

// Builds a contract by unwrapping the values of five settings; a field not assigned here keeps
// what the contract starts with.
contract::Contract Config::contract() const {
  contract::Contract contract;
  contract.weekly_hours = weekly_target_hours.value;
  contract.work_days = work_days.value;
  contract.holidays = holidays.value;
  contract.days_off = days_off.value;
  contract.absence_reduces_target = absence_reduces_target.value;
  return contract;
}

}  // namespace plivex::config
