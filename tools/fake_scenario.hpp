// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace plivex::fake {

// A body made up when it is served, so a scenario can ask for tens of
// megabytes without holding them.
struct GeneratedBody {
  std::size_t bytes = 0;  // exact size of the body
  std::string piece;      // what the body repeats
  bool as_array = true;   // a JSON array of `piece`s, padded with blanks; else `piece` raw
  std::size_t max_items = static_cast<std::size_t>(-1);  // in the array; blanks fill the rest
  // Around the raw repetition, within `bytes`: `{"a":[` and `0]}` around
  // "0," make one long JSON array.
  std::string head{};
  std::string tail{};
  // Sent in chunks as it is made, with no Content-Length, so that `bytes`
  // may be more than memory holds: a terabyte stands for an endless answer.
  bool chunked = false;
};

// How one route answers in place of (or before) its normal behaviour. With
// `times`, only the first that many requests of the route meet the rule; later
// ones are answered as if it were absent (a transient failure).
struct RouteRule {
  std::optional<int> status;        // answer with this status instead
  std::optional<std::string> body;  // answer with this raw body (status 200 unless given)
  std::vector<std::pair<std::string, std::string>> headers;  // extra response headers
  std::chrono::milliseconds delay{0};                        // wait this long first
  bool drop = false;                       // close the connection without answering
  bool reject_header_form = false;         // 401 to the token headers; the query form works
  bool hang = false;                       // never answer; wait until the client gives up
  bool reset = false;                      // abort the connection with a TCP reset, unanswered
  std::chrono::milliseconds drip{0};       // send the body one byte per interval
  std::optional<GeneratedBody> generated;  // answer with this body (status 200 unless given)
  std::optional<int> times;                // applies to this many requests only; unset: all
  // Hold every request of the route until this many have arrived, then go on
  // with them all: only a client with that many in flight at once is answered.
  std::optional<int> gather;
};

struct Account {
  std::string email;
  std::string password;
};

// Everything the fake service can be told. Route keys: "/login/application",
// "/Login", "/login", "past", "past/<YYYY-MM-DD>" (one window; wins over
// "past"), "period".
struct Scenario {
  // The last day of the demo data.
  std::chrono::year_month_day today{std::chrono::year(2026), std::chrono::March,
                                    std::chrono::day(4)};
  std::vector<Account> accounts{{"demo@plivex.example", "demo"}};
  std::string login_path = "/login/application";  // the one sign-in path that exists
  std::string token_member = "SessionToken";      // where the token is put
  std::string token = "c2Vzc2lvbi1kZW1v+/=";      // needs URL-encoding on purpose
  std::map<std::string, RouteRule> routes;
  // How long a connection may stay open: requests served on it before the
  // service closes it, and seconds it may sit idle between requests.
  int keep_alive_max_requests = 1000;
  std::chrono::seconds keep_alive_timeout{30};
  // Explicit answers replacing the demo data: past-shift arrays by window
  // date (a missing date gives []), period arrays by "<start>/<end>" or "*".
  std::optional<std::map<std::string, nlohmann::ordered_json>> past;
  std::optional<std::map<std::string, nlohmann::ordered_json>> period;
};

// Reads a scenario document over the defaults; throws std::runtime_error
// naming the offending member. The demo account is always kept.
Scenario parse_scenario(const nlohmann::ordered_json& doc, std::chrono::year_month_day today);

// Reads "YYYY-MM-DD"; std::nullopt unless it is a real date in that form.
std::optional<std::chrono::year_month_day> parse_day_key(const std::string& text);

// Writes a date as "YYYY-MM-DD".
std::string format_day_key(std::chrono::year_month_day date);

}  // namespace plivex::fake
