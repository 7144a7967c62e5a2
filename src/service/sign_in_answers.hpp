// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace plivex::service {

// Largest sign-in answer accepted: a profile is a few KB.
inline constexpr std::size_t k_max_sign_in_bytes = std::size_t{1024} * 1024;

// What one sign-in address gave, when it neither signed in nor judged the
// credentials.
struct AddressAnswer {
  enum class Kind {
    none,       // no answer at all
    status,     // an HTTP status other than 200, 401 and 403
    not_json,       // a 200 whose body is not JSON
    beyond_limits,  // a 200 whose JSON nests too deep or is too wide or long (JsonLimits)
    too_large,      // a body over k_max_sign_in_bytes, refused
  };
  std::string path;
  Kind kind = Kind::none;
  long status = 0;
};

}  // namespace plivex::service
