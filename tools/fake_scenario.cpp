// SPDX-License-Identifier: MIT
#include "fake_scenario.hpp"

#include <cstdio>
#include <regex>
#include <stdexcept>

namespace plivex::fake {

namespace {

using nlohmann::ordered_json;

// Reads one of two forms, chosen by `repeat`: raw text between an optional head and tail, or a
// JSON array of `item`. A missing `bytes` or `item` throws a JSON exception, which
// parse_scenario() rethrows as std::runtime_error.
GeneratedBody parse_generated(const std::string& key, const ordered_json& doc) {
  GeneratedBody generated;
  generated.bytes = doc.at("bytes").get<std::size_t>();
  if (doc.contains("repeat")) {
    generated.piece = doc["repeat"].get<std::string>();
    generated.as_array = false;
    generated.head = doc.value("head", std::string());
    generated.tail = doc.value("tail", std::string());
    // Head and tail count towards `bytes`: `{"a":[` and `0]}` take 6 + 3, so `bytes` must be at
    // least 9. An exact fit is allowed and leaves no room for the piece.
    if (generated.head.size() + generated.tail.size() > generated.bytes) {
      throw std::runtime_error("routes." + key + ".generate: head and tail exceed bytes");
    }
  } else {
    // The item is kept as JSON text, so a string item keeps its quotes. Without `count`, the limit
    // stays at the largest std::size_t and `bytes` alone bounds the array.
    generated.piece = doc.at("item").dump();
    generated.max_items = doc.value("count", generated.max_items);
  }
  // Only an empty `repeat` can get here, since dumped JSON has at least one character; an empty
  // piece could never fill the body.
  if (generated.piece.empty()) {
    throw std::runtime_error("routes." + key + ".generate: nothing to repeat");
  }
  generated.chunked = doc.value("chunked", false);
  return generated;
}

// Starts from an empty rule and sets only the members present, so absent optionals stay unset.
// Unknown names throw, which makes a misspelt member fail at load time instead of being ignored.
RouteRule parse_rule(const std::string& key, const ordered_json& doc) {
  if (!doc.is_object()) {
    throw std::runtime_error("routes." + key + " must be an object");
  }
  RouteRule rule;
  for (const auto& [name, value] : doc.items()) {
    if (name == "status") {
      rule.status = value.get<int>();
    } else if (name == "body") {
      // A string is used as it stands, without JSON quotes, so a scenario can script a body that
      // is not valid JSON; any other value is serialised.
      rule.body = value.is_string() ? value.get<std::string>() : value.dump();
    } else if (name == "headers") {
      for (const auto& [header, header_value] : value.items()) {
        rule.headers.emplace_back(header, header_value.get<std::string>());
      }
    } else if (name == "delay_ms") {
      rule.delay = std::chrono::milliseconds(value.get<int>());
    } else if (name == "drop") {
      rule.drop = value.get<bool>();
    } else if (name == "reject_header_form") {
      rule.reject_header_form = value.get<bool>();
    } else if (name == "hang") {
      rule.hang = value.get<bool>();
    } else if (name == "reset") {
      rule.reset = value.get<bool>();
    } else if (name == "drip_ms") {
      rule.drip = std::chrono::milliseconds(value.get<int>());
    } else if (name == "generate") {
      rule.generated = parse_generated(key, value);
    } else if (name == "gather") {
      rule.gather = value.get<int>();
    } else if (name == "times") {
      rule.times = value.get<int>();
      // Zero is accepted and means that no request meets the rule.
      if (*rule.times < 0) {
        throw std::runtime_error("routes." + key + ".times must not be negative");
      }
    } else {
      throw std::runtime_error("routes." + key + ": unknown member " + name);
    }
  }
  return rule;
}

// Only the outer object is checked; keys and values are taken as they come. An empty object gives
// an empty map, which still counts as set in the scenario's optional and so replaces the demo
// data.
std::map<std::string, ordered_json> parse_arrays(const std::string& key, const ordered_json& doc) {
  if (!doc.is_object()) {
    throw std::runtime_error(key + " must be an object");
  }
  std::map<std::string, ordered_json> arrays;
  for (const auto& [name, value] : doc.items()) {
    arrays[name] = value;
  }
  return arrays;
}

}  // namespace

// Checks the form first, then the calendar: "2026-2-3" fails the pattern, while "2026-02-30"
// matches it and is refused by ok(). The fixed digit counts also keep the number conversions from
// overflowing.
std::optional<std::chrono::year_month_day> parse_day_key(const std::string& text) {
  static const std::regex k_pattern(R"((\d{4})-(\d{2})-(\d{2}))");
  std::smatch match;
  if (!std::regex_match(text, match, k_pattern)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(std::stoi(match[1])),
                                         std::chrono::month(std::stoul(match[2])),
                                         std::chrono::day(std::stoul(match[3]))};
  if (!date.ok()) {
    return std::nullopt;
  }
  return date;
}

std::string format_day_key(std::chrono::year_month_day date) {
  // Room for the longest output the chrono types can hold: a year such as -32767 with a
  // three-digit month and day takes 14 characters plus the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The `today` argument replaces the struct's default date, and a `today` member in the document
// replaces the argument in turn. Other members that are absent keep their defaults.
Scenario parse_scenario(const ordered_json& doc, std::chrono::year_month_day today) {
  if (!doc.is_object()) {
    throw std::runtime_error("a scenario must be a JSON object");
  }
  Scenario scenario;
  scenario.today = today;
  try {
    for (const auto& [name, value] : doc.items()) {
      if (name == "today") {
        const auto date = parse_day_key(value.get<std::string>());
        if (!date) {
          throw std::runtime_error("today must be YYYY-MM-DD");
        }
        scenario.today = *date;
      } else if (name == "accounts") {
        for (const auto& account : value) {
          // Accounts are appended, so the default one stays first; an entry without email or
          // password throws.
          scenario.accounts.push_back(
              {account.at("email").get<std::string>(), account.at("password").get<std::string>()});
        }
      } else if (name == "login") {
        scenario.login_path = value.value("path", scenario.login_path);
        scenario.token_member = value.value("token_member", scenario.token_member);
        scenario.token = value.value("token", scenario.token);
      } else if (name == "routes") {
        for (const auto& [key, rule] : value.items()) {
          scenario.routes[key] = parse_rule(key, rule);
        }
      } else if (name == "keep_alive") {
        scenario.keep_alive_max_requests =
            value.value("max_requests", scenario.keep_alive_max_requests);
        scenario.keep_alive_timeout =
            std::chrono::seconds(value.value("timeout_s", scenario.keep_alive_timeout.count()));
        // Checked after both values are read, so a member left out passes with its default of 1000
        // requests or 30 seconds.
        if (scenario.keep_alive_max_requests < 1 || scenario.keep_alive_timeout.count() < 1) {
          throw std::runtime_error("keep_alive: max_requests and timeout_s must be at least 1");
        }
      } else if (name == "past") {
        scenario.past = parse_arrays("past", value);
      } else if (name == "period") {
        scenario.period = parse_arrays("period", value);
      } else {
        throw std::runtime_error("unknown member " + name);
      }
    }
  } catch (const nlohmann::json::exception& error) {
    // Catches only the JSON library's errors, such as a missing member or a wrong type. The
    // std::runtime_error messages thrown above are not of that type and pass through unchanged.
    throw std::runtime_error(std::string("scenario: ") + error.what());
  }
  return scenario;
}

}  // namespace plivex::fake
