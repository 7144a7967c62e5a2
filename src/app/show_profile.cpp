// SPDX-License-Identifier: MIT
#include "app/show_profile.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/session.hpp"
#include "service/plivex_client.hpp"
#include "ui/json_text.hpp"

namespace plivex::app {
namespace {

constexpr const char* k_token_mask = "********";

// Whether a member holds a token by its name: "SessionToken", "securitytoken",
// "Token" and the like, in any case.
bool names_a_token(std::string_view name) {
  constexpr std::string_view k_suffix = "token";
  if (name.size() < k_suffix.size()) {
    return false;
  }
  const auto tail = name.substr(name.size() - k_suffix.size());
  return std::equal(tail.begin(), tail.end(), k_suffix.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Masks the token members at any depth; the service's bodies nest at most 64
// levels (deeper ones are refused), so recursion is safe.
void mask_tokens(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [name, member] : value.items()) {
      if (names_a_token(name)) {
        member = k_token_mask;
      } else {
        mask_tokens(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) {
      mask_tokens(element);
    }
  }
}

}  // namespace

nlohmann::ordered_json masked_profile(const nlohmann::ordered_json& user_info) {
  nlohmann::ordered_json profile = user_info;
  mask_tokens(profile);
  return profile;
}

report::Document profile_document(const Composition& composition) {
  return report::View{{ui::json_text(masked_profile(composition.session.client.user_info))}};
}

}  // namespace plivex::app
