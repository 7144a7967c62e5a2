// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::service {

// Every text the client says in its own words, by id: why a request got no
// answer. The one place a translation of them would replace; what libcurl
// and the service say is theirs and passed on as it is.
enum class ServiceWord {
  libcurl_missing,
  out_of_memory,
  header_line_break,
  refused_or_closed,
  answer_too_large,
  timed_out_after,
  no_connection_after,
  nothing_received_for,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view service_text(ServiceWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string service_words(ServiceWord id, const Args&... args) {
  return tables::fill(service_text(id), args...);
}

}  // namespace plivex::service
