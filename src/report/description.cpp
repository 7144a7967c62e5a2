// SPDX-License-Identifier: MIT
#include "report/description.hpp"

#include <cstdint>
#include <cstdlib>

#include <unicase.h>

#include <nlohmann/json.hpp>

namespace plivex::report {

std::string description_text(const nlohmann::ordered_json& text) {
  return workdays::description_text(text);
}

std::string description_text(const workdays::Description& text) {
  return workdays::description_text(text.value());
}

std::string upper_case(std::string_view text) {
  std::size_t length = 0;
  // The null arguments ask for no language rules, no normalization and a newly allocated result,
  // which this function must free.
  uint8_t* upper = u8_toupper(reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr,
                              nullptr, nullptr, &length);
  if (upper == nullptr) {
    // Out of memory: the text unchanged is still worth showing.
    return std::string(text);
  }
  // The result has no terminating NUL, so its length is passed along, and the copy is made before
  // the buffer is freed.
  std::string out(reinterpret_cast<const char*>(upper), length);
  std::free(upper);
  return out;
}

}  // namespace plivex::report
