// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "service/fetch_options.hpp"
#include "service/shift_sink.hpp"
#include "service/sign_in_answers.hpp"
#include "service/transport.hpp"

namespace plivex::service {

// Each sign-in request gives up after this long.
inline constexpr std::chrono::milliseconds k_sign_in_timeout{15'000};
// Days between the end dates of two consecutive past-shift requests.
inline constexpr int k_shift_window_days = 60;

// The session with the Plivex service: signs in, keeps the session token and
// the sign-in response, and fetches shift records with the token.
class PlivexClient {
 public:
  // `base_url` is the API's origin ("https://host[:port]", no trailing slash);
  // `fetch_options` govern every shift fetch.
  PlivexClient(Transport& transport, std::string base_url, FetchOptions fetch_options = {});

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

  // What each sign-in address answered when the last login() failed without
  // any of them refusing the credentials (a 401 or 403, or JSON without a
  // token) and some of them answered, in the order tried; empty otherwise.
  const std::vector<AddressAnswer>& address_answers() const { return m_address_answers; }

  // Opens the connection to the service for the sign-in to come, sending
  // nothing (see Transport::warm_up).
  void warm_up();

  // The API's origin, as given.
  const std::string& base_url() const { return m_base_url; }

  // How shift fetches run.
  const FetchOptions& fetch_options() const { return m_fetch_options; }

  // Every shift record the service gives for the period: the records go to
  // `sink` response by response, in request order, as each response's turn
  // comes, so that a caller folding them never holds a long period's records
  // at once; failed requests contribute nothing. Up to fetch_options().max_parallel requests run
  // at once; `progress` hears of each that ends. std::nullopt, with no
  // request sent, when the client holds no session token.
  std::optional<FetchOutcome> fetch_employee_actual_shifts(calendar::LocalDateTime start_date_dt,
                                                           calendar::LocalDateTime end_date_dt,
                                                           ShiftSink& sink,
                                                           const FetchProgress& progress = {});

 private:
  Transport& m_transport;
  std::string m_base_url;
  FetchOptions m_fetch_options;
  std::optional<std::string> m_no_answer_reason;
  std::vector<AddressAnswer> m_address_answers;
};

}  // namespace plivex::service
