// SPDX-License-Identifier: MIT
#include "report/labels.hpp"

namespace plivex::report {

std::string_view summary_title(workdays::Grouping grouping) {
  switch (grouping) {
    case workdays::Grouping::week:
      return "Hours per week";
    case workdays::Grouping::month:
      return "Hours per month";
    case workdays::Grouping::year:
      break;
  }
  return "Hours per year";
}

}  // namespace plivex::report
