// SPDX-License-Identifier: MIT
#include "service/plivex_client.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <variant>

#include "service/json_body.hpp"
#include "service/json_value.hpp"
#include "service/secret_memory.hpp"
#include "service/shift_fetch.hpp"
#include "service/url_encode.hpp"

namespace plivex::service {

namespace {

using nlohmann::ordered_json;

constexpr std::array<std::string_view, 3> k_sign_in_paths = {"/login/application", "/Login",
                                                             "/login"};
constexpr std::array<std::string_view, 3> k_token_members = {"SessionToken", "securitytoken",
                                                             "Token"};
constexpr std::string_view k_application_name = "PlivexCLI";
constexpr std::string_view k_json_type = "application/json";

// JSON whose every string, member and serialised form is wiped when freed:
// the sign-in request body holds the password twice.
using SecretJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, SecretString, bool,
                                        std::int64_t, std::uint64_t, double, WipingAllocator>;

// A token travels in header values, so control characters (CR/LF above all)
// would let the service inject headers into our later requests.
bool is_header_safe(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

// The first set token member; empty when there is none or when it is not a
// text that can be sent back, which fails the sign-in path.
std::string find_token(const ordered_json& response) {
  for (std::string_view name : k_token_members) {
    const auto it = response.find(name);
    if (it == response.end() || !is_set(*it)) {
      continue;
    }
    if (it->is_string() && is_header_safe(it->get_ref<const std::string&>())) {
      return it->get<std::string>();
    }
    return {};
  }
  return {};
}

const HttpResponse* as_response(const TransportResult& result) {
  return std::get_if<HttpResponse>(&result);
}

// Keeps the records of the responses that came whole.
class CollectingSink final : public ShiftSink {
 public:
  std::vector<ordered_json> records;

  void take(std::vector<ordered_json>&& batch) override {
    std::move(batch.begin(), batch.end(), std::back_inserter(m_pending));
  }
  void end_response(bool complete) override {
    if (complete) {
      std::move(m_pending.begin(), m_pending.end(), std::back_inserter(records));
    }
    m_pending.clear();
  }

 private:
  std::vector<ordered_json> m_pending;
};

}  // namespace

PlivexClient::PlivexClient(Transport& transport, std::string base_url,
                           FetchOptions fetch_options)
    : m_transport(transport),
      m_base_url(std::move(base_url)),
      m_fetch_options(fetch_options) {}

bool PlivexClient::login(std::string_view email, std::string_view password) {
  SecretString body;
  try {
    SecretJson request_body = SecretJson::object();
    request_body["Email"] = SecretString(email);
    request_body["Password"] = SecretString(password);
    request_body["Name"] = SecretString(k_application_name);
    request_body["Key"] = SecretString(password);
    body = request_body.dump();
  } catch (const nlohmann::json::exception&) {
    // Text that is not UTF-8 cannot be sent as JSON; no path can succeed.
    m_no_answer_reason.reset();
    return false;
  }

  bool answered = false;
  std::optional<std::string> last_error;
  for (std::string_view path : k_sign_in_paths) {
    HttpRequest request{
        "POST",
        m_base_url + std::string(path),
        {{"Content-Type", std::string(k_json_type)}, {"Accept", std::string(k_json_type)}},
        {},
        k_sign_in_timeout,
        {}};
    // Sized once, so the copy never moves, and wiped once sent.
    request.body.reserve(body.size());
    request.body.assign(body.data(), body.size());
    const TransportResult result = m_transport.send(request);
    wipe(request.body);
    if (const auto* error = std::get_if<TransportError>(&result)) {
      last_error = error->detail;
      continue;
    }
    answered = true;
    const HttpResponse* response = as_response(result);
    if (response->status != 200) {
      continue;
    }
    auto doc = parse_json_body(response->body);
    if (doc.is_discarded() || !doc.is_object()) {
      continue;
    }
    session_token = find_token(doc);
    if (!session_token.empty()) {
      user_info = std::move(doc);
      m_no_answer_reason.reset();
      return true;
    }
  }
  m_no_answer_reason = answered ? std::nullopt : std::move(last_error);
  return false;
}

std::optional<std::vector<nlohmann::ordered_json>> PlivexClient::get_employee_actual_shifts(
    calendar::LocalDateTime start_date_dt, calendar::LocalDateTime end_date_dt) {
  CollectingSink sink;
  if (!fetch_employee_actual_shifts(start_date_dt, end_date_dt, sink)) {
    return std::nullopt;
  }
  return std::move(sink.records);
}

std::optional<FetchOutcome> PlivexClient::fetch_employee_actual_shifts(
    calendar::LocalDateTime start_date_dt, calendar::LocalDateTime end_date_dt, ShiftSink& sink,
    const FetchProgress& progress) {
  if (session_token.empty()) {
    return std::nullopt;
  }
  const Headers token_headers = {{"x-plivex-token", session_token},
                                 {"securitytoken", session_token},
                                 {"Accept", std::string(k_json_type)}};
  const std::string token_query = "?securitytoken=" + url_encode(session_token);

  // The windows newest first, then the whole period: the order in which
  // their records reach the sink.
  std::vector<ShiftRequest> requests;
  const auto days_diff = std::chrono::floor<std::chrono::days>(end_date_dt - start_date_dt).count();
  for (std::int64_t i = 0; i <= days_diff; i += k_shift_window_days) {
    const std::string url =
        m_base_url + "/actualshifts/past/" + calendar::day_key(end_date_dt - std::chrono::days(i));
    // Some deployments only accept the token as a query parameter, with no
    // headers of ours at all.
    requests.push_back({HttpRequest{"GET", url, token_headers, "", {}, {}},
                        HttpRequest{"GET", url + token_query, {}, "", {}, {}}});
  }
  const std::string period_url =
      m_base_url + "/shifts/period/" + calendar::day_key(start_date_dt) + "/" + calendar::day_key(end_date_dt);
  requests.push_back({HttpRequest{"GET", period_url, token_headers, "", {}, {}}, std::nullopt});

  return fetch_in_order(m_transport, requests, sink, m_fetch_options, progress);
}

}  // namespace plivex::service
