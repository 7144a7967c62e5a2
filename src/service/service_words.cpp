// SPDX-License-Identifier: MIT
#include "service/service_words.hpp"

#include <cstddef>

namespace plivex::service {
namespace {

using enum ServiceWord;

struct ServiceWordRow {
  ServiceWord id;
  std::string_view text;
};

// Each "{}" needs an argument from the service_words() caller. The text reaches fmt as a runtime
// string, so a missing argument throws when formatted instead of failing to compile.
constexpr ServiceWordRow k_service_word_rows[] = {
    {libcurl_missing, "libcurl cannot be loaded"},
    {out_of_memory, "out of memory"},
    {header_line_break, "a header holds a line break"},
    // A request that libcurl would have sent again on a new connection.
    {refused_or_closed,
     "the service refused the request or closed the connection before answering"},
    {answer_too_large, "the answer is larger than {} KiB"},
    {timed_out_after, "timed out after {} ms"},
    {no_connection_after, "no connection after {} ms"},
    {nothing_received_for, "nothing received for {} ms"},
};

// Name the last enumerator here: its value 7 requires exactly 8 rows. An id appended to the enum
// must replace it for the check to cover the new row.
static_assert(tables::rows_in_order(k_service_word_rows, nothing_received_for),
              "k_service_word_rows must list every ServiceWord once, in order");

}  // namespace

std::string_view service_text(ServiceWord id) {
  // Indexes without a bounds check, relying on the assertion above.
  return k_service_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::service
