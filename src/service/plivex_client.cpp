// SPDX-License-Identifier: MIT
#include "service/plivex_client.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "service/json_body.hpp"
#include "json/json_value.hpp"
#include "service/secret_memory.hpp"
#include "service/shift_fetch.hpp"
#include "service/sign_in_answers.hpp"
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
    if (it == response.end() || !json::is_set(*it)) {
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

// The sign-in request's body; std::nullopt when the credentials are not
// UTF-8 text, which JSON cannot carry.
std::optional<SecretString> sign_in_body(std::string_view email, std::string_view password) {
  try {
    SecretJson request_body = SecretJson::object();
    request_body["Email"] = SecretString(email);
    request_body["Password"] = SecretString(password);
    request_body["Name"] = SecretString(k_application_name);
    request_body["Key"] = SecretString(password);
    return request_body.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// What a sign-in path made of the credentials: it let them in, refused
// them, or gave no verdict (an error, another status, a body that is not
// JSON), which its AddressAnswer records.
enum class PathVerdict { signed_in, refused, no_verdict };

struct PathOutcome {
  PathVerdict verdict = PathVerdict::no_verdict;
  AddressAnswer answer;                        // for no_verdict
  std::optional<std::string> transport_error;  // for no_verdict: why nothing came
  std::string token;                           // for signed_in
  ordered_json document;                       // for signed_in: the whole answer
};

// Posts the sign-in body to one path and judges the answer.
PathOutcome sign_in_at(Transport& transport, const std::string& base_url, std::string_view path,
                       const SecretString& body) {
  HttpRequest request{
      "POST",
      base_url + std::string(path),
      {{"Content-Type", std::string(k_json_type)}, {"Accept", std::string(k_json_type)}},
      {},
      k_sign_in_timeout,
      {},
      k_max_sign_in_bytes};
  // Sized once, so the copy never moves, and wiped once sent.
  request.body.reserve(body.size());
  request.body.assign(body.data(), body.size());
  const TransportResult result = transport.send(request);
  wipe(request.body);
  PathOutcome outcome{PathVerdict::no_verdict, AddressAnswer{std::string(path)}, {}, {}, {}};
  if (const auto* error = std::get_if<TransportError>(&result)) {
    if (error->kind == TransportFailure::too_large) {
      outcome.answer.kind = AddressAnswer::Kind::too_large;
    } else {
      outcome.transport_error = error->detail;
    }
    return outcome;
  }
  const HttpResponse* response = as_response(result);
  if (response->status == 401 || response->status == 403) {
    outcome.verdict = PathVerdict::refused;
    return outcome;
  }
  if (response->status != 200) {
    outcome.answer.kind = AddressAnswer::Kind::status;
    outcome.answer.status = response->status;
    return outcome;
  }
  auto doc = parse_json_body(response->body);
  if (doc.is_discarded()) {
    outcome.answer.kind = exceeds_json_limits(response->body, JsonLimits{})
                              ? AddressAnswer::Kind::beyond_limits
                              : AddressAnswer::Kind::not_json;
    return outcome;
  }
  outcome.token = doc.is_object() ? find_token(doc) : std::string();
  // JSON without a token: the credentials were judged.
  outcome.verdict = outcome.token.empty() ? PathVerdict::refused : PathVerdict::signed_in;
  outcome.document = std::move(doc);
  return outcome;
}

}  // namespace

PlivexClient::PlivexClient(Transport& transport, std::string base_url,
                           FetchOptions fetch_options)
    : m_transport(transport),
      m_base_url(std::move(base_url)),
      m_fetch_options(fetch_options) {}

void PlivexClient::warm_up() { m_transport.warm_up(m_base_url + "/"); }

bool PlivexClient::login(std::string_view email, std::string_view password) {
  m_no_answer_reason.reset();
  m_address_answers.clear();
  session_token.clear();
  const std::optional<SecretString> body = sign_in_body(email, password);
  if (!body) {
    return false;  // text that is not UTF-8 cannot be sent as JSON; no path can succeed
  }

  // What each path gave that neither signed in nor refused the credentials.
  std::vector<AddressAnswer> answers;
  bool refused = false;
  std::optional<std::string> last_error;
  for (std::string_view path : k_sign_in_paths) {
    PathOutcome outcome = sign_in_at(m_transport, m_base_url, path, *body);
    switch (outcome.verdict) {
      case PathVerdict::signed_in:
        session_token = std::move(outcome.token);
        user_info = std::move(outcome.document);
        return true;
      case PathVerdict::refused:
        refused = true;
        break;
      case PathVerdict::no_verdict:
        if (outcome.transport_error) {
          last_error = std::move(outcome.transport_error);
        }
        answers.push_back(std::move(outcome.answer));
        break;
    }
  }
  const bool answered = std::any_of(answers.begin(), answers.end(), [](const auto& answer) {
    return answer.kind != AddressAnswer::Kind::none;
  });
  if (!refused && answered) {
    m_address_answers = std::move(answers);
  } else if (!refused) {
    m_no_answer_reason = std::move(last_error);
  }
  return false;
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
