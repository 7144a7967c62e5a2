// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "calendar/local_date_time.hpp"
#include "contract/contract_days.hpp"
#include "workdays/buckets.hpp"
#include "workdays/folded_days.hpp"

namespace plivex::workdays {

// Counts each bucket's days from its start through `today` (none for a
// bucket wholly after it, which is marked so): its days with an absence
// record; of its working days those that were off (a public holiday, an own
// day off, or, when absences reduce the target, an absence with no worked
// record that day) and those that ask for hours. `contract_days` must span
// the buckets. Linear in the days, the worked days and the absences.
void count_contract_days(std::span<Bucket> buckets, const contract::ContractDays& contract_days,
                         const WorkDays& worked, const Absences& absences, calendar::Date today);

}  // namespace plivex::workdays
