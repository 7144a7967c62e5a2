// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/day_key.hpp"
#include "service/transport.hpp"

namespace plivex::service {

// Each sign-in request gives up after this long.
inline constexpr std::chrono::milliseconds k_sign_in_timeout{15'000};
// Each shift request gives up after this long: bounded, so a service that
// accepts the connection and never answers cannot hang the program, yet
// generous for a window of records.
inline constexpr std::chrono::milliseconds k_shift_request_timeout{60'000};
// Days between the end dates of two consecutive past-shift requests.
inline constexpr int k_shift_window_days = 60;
// Most records handed over at once: a response's records are parsed and
// handed over a batch at a time, so a huge response never stands in memory
// as parsed JSON, and a batch is small enough to be folded while its records
// are still in the processor's cache.
inline constexpr std::size_t k_records_per_batch = 256;

// Receives the shift records of each response answered with 200, in arrival
// order: batches of at most k_records_per_batch, then the end of the response.
class ShiftSink {
 public:
  virtual ~ShiftSink() = default;
  virtual void take(std::vector<nlohmann::ordered_json>&& records) = 0;
  // The records taken since the previous end stand when `complete`; when not,
  // the body turned out not to be a JSON array, and they are to be dropped.
  virtual void end_response(bool complete) = 0;
};

// The session with the Plivex service: signs in, keeps the session token and
// the sign-in response, and fetches shift records with the token.
class PlivexClient {
 public:
  // `base_url` is the API's origin ("https://host[:port]", no trailing slash).
  PlivexClient(Transport& transport, std::string base_url);

  // The token handed out at sign-in; empty when there is none.
  std::string session_token;
  // The whole sign-in response (a JSON object); null until a sign-in succeeds.
  nlohmann::ordered_json user_info;

  // Signs in, trying the service's three sign-in paths in turn. True once one
  // of them hands out a token. Never throws; prints nothing.
  bool login(std::string_view email, std::string_view password);

  // Why the last login() got no answer at all from the service, in the
  // transport's words for its last path ("SSL certificate problem: ...");
  // std::nullopt when some path answered, if only with a refusal.
  const std::optional<std::string>& no_answer_reason() const { return m_no_answer_reason; }

  // The API's origin, as given.
  const std::string& base_url() const { return m_base_url; }

  // Every shift record the service gives for the period, in arrival order;
  // std::nullopt when the client holds no session token. Failed requests
  // contribute nothing.
  std::optional<std::vector<nlohmann::ordered_json>> get_employee_actual_shifts(
      LocalDateTime start_date_dt, LocalDateTime end_date_dt);

  // The same requests and records as get_employee_actual_shifts, but the
  // records go to `sink` as soon as they are decoded, so that a caller
  // folding them never holds a long period's records at once. False, with no
  // request sent, when the client holds no session token.
  bool fetch_employee_actual_shifts(LocalDateTime start_date_dt, LocalDateTime end_date_dt,
                                    ShiftSink& sink);

 private:
  Transport& m_transport;
  std::string m_base_url;
  std::optional<std::string> m_no_answer_reason;
};

}  // namespace plivex::service
