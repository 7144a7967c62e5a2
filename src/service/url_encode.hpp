// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace plivex::service {

// Percent-encodes every byte except the unreserved ASCII letters, digits and
// "-._~", with upper-case hex digits, for use as a query parameter value.
std::string url_encode(std::string_view text);

}  // namespace plivex::service
