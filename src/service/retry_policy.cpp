// SPDX-License-Identifier: MIT
#include "service/retry_policy.hpp"

#include <algorithm>
#include <charconv>

namespace plivex::service {

// Decides whether a failed request is worth another try and how long to wait before it. A result
// is classed as passing or final from its transport failure or HTTP status; the wait then comes
// from the response's Retry-After if that parses, else from a doubling back-off. No state is kept
// here, so the caller counts the tries and passes the number in.
bool is_transient(const TransportResult& result) {
  if (const auto* error = std::get_if<TransportError>(&result)) {
    switch (error->kind) {
      case TransportFailure::connection:
      case TransportFailure::tls:
      case TransportFailure::timeout:
        return true;
      default:
        return false;
    }
  }
  const long status = std::get<HttpResponse>(result).status;
  return status == 429 || status == 502 || status == 503 || status == 504;
}

std::optional<std::chrono::seconds> parse_retry_after(std::string_view value) {
  const auto first = value.find_first_not_of(" \t");
  const auto last = value.find_last_not_of(" \t");
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  value = value.substr(first, last - first + 1);
  // Digits only: a sign or a fraction is not delta-seconds.
  if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // A number too big for long long still asks for a long wait, so it saturates and retry_delay
  // caps it; std::nullopt would bring back the short back-off.
  if (error == std::errc::result_out_of_range) {
    return std::chrono::seconds::max();
  }
  if (error != std::errc() || end != value.data() + value.size()) {
    return std::nullopt;
  }
  return std::chrono::seconds(seconds);
}

std::chrono::milliseconds retry_delay(const RetryPolicy& policy, int retry,
                                      const TransportResult& result) {
  if (const auto* response = std::get_if<HttpResponse>(&result)) {
    if (const auto asked = parse_retry_after(response->retry_after)) {
      // Compared in seconds first, so a huge value cannot overflow.
      if (*asked >= std::chrono::ceil<std::chrono::seconds>(policy.max_retry_after)) {
        return policy.max_retry_after;
      }
      return std::min<std::chrono::milliseconds>(*asked, policy.max_retry_after);
    }
  }
  auto delay = policy.first_delay;
  // The first retry skips the loop: with first_delay at 500 ms, retries 1, 2 and 3 wait 500, 1000
  // and 2000 ms.
  for (int i = 1; i < retry; ++i) {
    delay *= 2;
  }
  return delay;
}

}  // namespace plivex::service
