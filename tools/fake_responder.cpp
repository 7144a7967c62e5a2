// SPDX-License-Identifier: MIT
#include "fake_responder.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

#include "fake_misbehaviour.hpp"

namespace plivex::fake {

namespace {

using nlohmann::ordered_json;
using std::chrono::days;
using std::chrono::sys_days;

// Builds the fake service's answer to a request, without any network I/O. route_keys names the
// rules a path can meet, and answer lets a rule's generated body, raw body or non-200 status win,
// in that order. Otherwise the request goes to sign_in or shifts, which run their checks one by
// one and return the first failure. Shift data comes from the scenario's explicit arrays when
// given, else from the demo shifts made in the constructor. Requests only read that state, so no
// lock is taken.
constexpr int k_past_reach_days = 60;
const std::regex k_past_path(R"(/actualshifts/past/([^/]+))");
const std::regex k_period_path(R"(/shifts/period/([^/]+)/([^/]+))");

// The four-iterator std::equal also compares lengths, so a name that is merely a prefix of the
// other does not match.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because std::tolower is undefined for negative values, which non-ASCII
    // bytes are where char is signed.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool is_sign_in_path(const std::string& path) {
  return path == "/login/application" || path == "/Login" || path == "/login";
}

FakeAnswer message(int status, std::string_view text) {
  return {status, ordered_json{{"Message", text}}.dump(), {}};
}

FakeAnswer json_answer(const ordered_json& doc) {
  return {200, doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace), {}};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// Decodes in one pass: "a+b%2Fc" gives "a b/c". A malformed or cut-off escape such as "%G1" or a
// final "%4" is kept as it stands.
std::string percent_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The default token holds a '+', so in a query it matches only when the client sends it as
    // %2B; a bare '+' arrives as a space.
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

ordered_json LoggedRequest::to_json() const {
  ordered_json header_doc = ordered_json::object();
  for (const auto& [name, value] : headers) {
    // A repeated header keeps its last value here, while header() returns the first.
    header_doc[name] = value;
  }
  ordered_json doc;
  doc["method"] = method;
  doc["path"] = path;
  doc["query"] = query;
  doc["headers"] = std::move(header_doc);
  doc["body"] = body;
  doc["connection"] = connection;
  return doc;
}

std::string LoggedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equals_ignoring_case(key, name)) {
      return value;
    }
  }
  return {};
}

bool LoggedRequest::has_header(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& pair) { return equals_ignoring_case(pair.first, name); });
}

// Walks the '&'-separated parts and returns the first whose decoded name matches. For "a=1&b" and
// "b", the parts are [0,3) and [4,5); the second has no '=', so the result is an empty string, not
// std::nullopt.
std::optional<std::string> query_param(const std::string& query, std::string_view name) {
  std::size_t begin = 0;
  while (begin <= query.size() && !query.empty()) {
    const std::size_t end = std::min(query.find('&', begin), query.size());
    const std::string_view part = std::string_view(query).substr(begin, end - begin);
    const std::size_t equals = part.find('=');
    if (percent_decode(part.substr(0, equals)) == name) {
      return equals == std::string_view::npos ? std::string()
                                              : percent_decode(part.substr(equals + 1));
    }
    // After the last part end equals the query's size, so begin moves beyond it and the loop
    // stops.
    begin = end + 1;
  }
  return std::nullopt;
}

// The demo data is built from m_scenario because the parameter has been moved from by then. This
// relies on m_scenario being declared before m_demo.
FakeResponder::FakeResponder(Scenario scenario)
    : m_scenario(std::move(scenario)), m_demo(make_demo_shifts(m_scenario.today)) {}

// Looks at the path alone. The method and the dates are not checked here, so a rule can also apply
// to a request that would normally be refused.
std::vector<std::string> FakeResponder::route_keys(const LoggedRequest& request) const {
  std::smatch match;
  if (is_sign_in_path(request.path)) {
    return {request.path};
  }
  if (std::regex_match(request.path, match, k_past_path)) {
    return {"past/" + match[1].str(), "past"};
  }
  if (std::regex_match(request.path, match, k_period_path)) {
    return {"period"};
  }
  return {};
}

FakeAnswer FakeResponder::answer(const LoggedRequest& request) const {
  return answer(request, RouteRule{});
}

// Applies only the parts of a rule that shape the answer; timing, connection handling and use
// counts are left to the caller.
FakeAnswer FakeResponder::answer(const LoggedRequest& request, const RouteRule& rule) const {
  FakeAnswer result;
  if (rule.generated) {
    result = {rule.status.value_or(200), generated_body(*rule.generated), {}};
  } else if (rule.body) {
    result = {rule.status.value_or(200), *rule.body, {}};
  } else if (rule.status && *rule.status != 200) {
    // A rule with status 200 and no body does not come here but gets the normal handling, which
    // may still end in a 401 or 404.
    result = message(*rule.status, "Scripted answer");
  } else if (is_sign_in_path(request.path)) {
    result = sign_in(request);
  } else if (!route_keys(request).empty()) {
    result = shifts(request, rule.reject_header_form);
  } else {
    result = message(404, "No HTTP resource was found that matches the request URI.");
  }
  result.headers.insert(result.headers.end(), rule.headers.begin(), rule.headers.end());
  return result;
}

FakeAnswer FakeResponder::sign_in(const LoggedRequest& request) const {
  if (request.method != "POST") {
    return message(405, "The requested resource does not support this method.");
  }
  if (request.path != m_scenario.login_path) {
    return message(404, "No HTTP resource was found that matches the request URI.");
  }
  // Tests for a prefix, so "application/json; charset=utf-8" passes. The Accept check below wants
  // the exact value.
  if (request.header("Content-Type").rfind("application/json", 0) != 0) {
    return message(415, "Content-Type must be application/json.");
  }
  if (request.header("Accept") != "application/json") {
    return message(406, "Accept must be application/json.");
  }
  // With exceptions turned off, invalid JSON gives a discarded value, which is not an object and
  // so ends in the 400 below.
  const auto body = ordered_json::parse(request.body, nullptr, false);
  static const std::vector<std::string> k_members = {"Email", "Password", "Name", "Key"};
  if (!body.is_object() || body.size() != k_members.size()) {
    return message(400, "The request body is malformed.");
  }
  std::size_t index = 0;
  for (const auto& [name, value] : body.items()) {
    // ordered_json keeps the document's order, so the members must come exactly as listed in
    // k_members; Password before Email gives 400. The size check above keeps index in range.
    if (name != k_members[index++] || !value.is_string()) {
      return message(400, "The request body is malformed.");
    }
  }
  // The document is const, so operator[] needs each key to exist; the loop above has established
  // that.
  if (body["Name"] != "PlivexCLI" || body["Key"] != body["Password"]) {
    return message(400, "Unknown application.");
  }
  const auto email = body["Email"].get<std::string>();
  const auto password = body["Password"].get<std::string>();
  const bool known = std::any_of(m_scenario.accounts.begin(), m_scenario.accounts.end(),
                                 [&](const Account& account) {
                                   return account.email == email && account.password == password;
                                 });
  if (!known) {
    return message(401, "Invalid e-mail address or password.");
  }
  return json_answer(profile(email));
}

ordered_json FakeResponder::profile(const std::string& email) const {
  ordered_json doc = ordered_json::object();
  doc["UserId"] = 48213;
  doc["EmployeeId"] = "E-10442";
  doc["FirstName"] = "Søren";
  doc["LastName"] = "Ågård-Müller";
  doc["Email"] = email;
  doc["CompanyName"] = "Plivex Demo ApS";
  doc["Department"] = {{"DepartmentId", 12}, {"Name", "Butik – Nørrebro"}, {"CostCenter", "4100"}};
  doc["Roles"] = {"Employee"};
  doc["Settings"] = {{"Language", "da-DK"}, {"TimeZone", "Europe/Copenhagen"}, {"WeekStart", 1}};
  doc["LastLogin"] = "/Date(1712131200000+0100)/";
  // Written last, so a token_member that names one of the members above replaces its value.
  doc[m_scenario.token_member] = m_scenario.token;
  return doc;
}

// Reached from answer only for paths that match k_past_path or k_period_path. A token in the query
// decides alone: the token headers and Accept are then not looked at, and a wrong query token is
// not rescued by correct headers.
FakeAnswer FakeResponder::shifts(const LoggedRequest& request, bool reject_header_form) const {
  if (request.method != "GET") {
    return message(405, "The requested resource does not support this method.");
  }
  if (const auto query_token = query_param(request.query, "securitytoken")) {
    if (*query_token != m_scenario.token) {
      return message(401, "Authorization has been denied for this request.");
    }
  } else {
    // Both headers must carry the token, and they are compared as received, without
    // percent-decoding.
    if (reject_header_form || request.header("x-plivex-token") != m_scenario.token ||
        request.header("securitytoken") != m_scenario.token) {
      return message(401, "Authorization has been denied for this request.");
    }
    if (request.header("Accept") != "application/json") {
      return message(406, "Accept must be application/json.");
    }
  }

  std::smatch match;
  if (std::regex_match(request.path, match, k_past_path)) {
    const auto date = parse_day_key(match[1].str());
    if (!date) {
      return message(400, "The date is not valid.");
    }
    if (m_scenario.past) {
      const auto it = m_scenario.past->find(match[1].str());
      return json_answer(it == m_scenario.past->end() ? ordered_json::array() : it->second);
    }
    const sys_days last{*date};
    // The window counts both ends: for 2026-03-04 it starts 59 days earlier, on 2026-01-04, which
    // makes 60 days.
    return json_answer(records_between(m_demo.worked, last - days(k_past_reach_days - 1), last));
  }
  // The result needs no check, since a path that got this far without matching k_past_path matches
  // this pattern.
  std::regex_match(request.path, match, k_period_path);
  const auto first = parse_day_key(match[1].str());
  const auto last = parse_day_key(match[2].str());
  if (!first || !last) {
    return message(400, "The date is not valid.");
  }
  if (m_scenario.period) {
    // The exact "<start>/<end>" entry wins over "*". The dates were checked first, so a bad date
    // gives 400 even when "*" exists.
    auto it = m_scenario.period->find(match[1].str() + "/" + match[2].str());
    if (it == m_scenario.period->end()) {
      it = m_scenario.period->find("*");
    }
    return json_answer(it == m_scenario.period->end() ? ordered_json::array() : it->second);
  }
  return json_answer(records_between(m_demo.planned, sys_days{*first}, sys_days{*last}));
}

}  // namespace plivex::fake
