// SPDX-License-Identifier: MIT
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_input.hpp"
#include "fuzz_targets.hpp"
#include "service/json_body.hpp"
#include "service/plivex_client.hpp"
#include "support/collected_shifts.hpp"

namespace plivex::fuzz {
namespace {

using Json = nlohmann::ordered_json;

// The deepest nesting, the most members of one object and the most elements
// of one array, as the parser itself sees them, duplicate names included.
class ShapeCounter : public nlohmann::json_sax<Json> {
 public:
  std::size_t deepest = 0;
  std::size_t widest = 0;
  std::size_t longest = 0;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(true); }
  bool key(string_t&) override {
    widest = std::max(widest, ++m_open.back().count);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Open {
    bool object;
    std::size_t count;
  };

  // A value starts: one more element when it is inside an array.
  bool value() {
    if (!m_open.empty() && !m_open.back().object) {
      longest = std::max(longest, ++m_open.back().count);
    }
    return true;
  }
  bool open(bool object) {
    value();
    m_open.push_back({object, 0});
    deepest = std::max(deepest, m_open.size());
    return true;
  }
  bool close() {
    m_open.pop_back();
    return true;
  }

  std::vector<Open> m_open;
};

// Answers the one past-shift window with the body and the period request
// with an empty array.
class OneBodyTransport : public service::Transport {
 public:
  explicit OneBodyTransport(std::string body) : m_body(std::move(body)) {}

  service::TransportResult send(const service::HttpRequest& request) override {
    const bool window = request.url.find("/actualshifts/past/") != std::string::npos;
    return service::HttpResponse{200, window ? m_body : "[]"};
  }

 private:
  std::string m_body;
};

}  // namespace

void fuzz_parse_service_body(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // Small limits, so that inputs of a few hundred bytes reach both edges.
  const std::size_t depth_limit = 1 + input.take_byte() % 8;
  const std::size_t member_limit = input.take_byte() % 8;
  const std::size_t element_limit = 1 + input.take_byte() % 8;
  const std::string body(input.take_rest());

  ShapeCounter shape;
  const bool is_json = Json::sax_parse(body, &shape);
  const bool exceeds =
      service::exceeds_json_limits(body, {depth_limit, member_limit, element_limit});
  if (is_json) {
    require(exceeds == (shape.deepest > depth_limit || shape.widest > member_limit ||
                        shape.longest > element_limit),
            "the pre-scan measures depth, width and length as the parser does");
  }

  // The real limits: what parse_json_body refuses is exactly what exceeds
  // them or is not JSON.
  const Json whole = service::parse_json_body(body);
  const bool within = !service::exceeds_json_limits(body, service::JsonLimits{});
  require(whole.is_discarded() == !(is_json && within), "refused only when not JSON or too big");

  // The client hands over a shift response's records as parsing it whole
  // would give them, or none at all.
  OneBodyTransport transport(body);
  service::PlivexClient client(transport, "https://plivex.test");
  client.session_token = "t";
  const auto day = std::chrono::local_days{std::chrono::year{2026} / 3 / 4};
  const auto records = plivex::testing::collect_shifts(client, day, day);
  require(records.has_value(), "a signed-in client always fetches");
  const Json want = whole.is_array() ? whole : Json::array();
  require(records->size() == want.size(), "every element of an array body, no other");
  for (std::size_t i = 0; i < want.size(); ++i) {
    require((*records)[i] == want[i], "elements in their order, as parsed whole");
  }
}

}  // namespace plivex::fuzz
