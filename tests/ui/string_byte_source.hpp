// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/key.hpp"

namespace plivex::testing {

// Key bytes from strings. Each string is one burst as a terminal sends it:
// the bytes of a burst follow at once, and there is a pause between bursts
// (so "\x1b" alone is a lone Escape).
class StringByteSource : public ui::ByteSource {
 public:
  StringByteSource(std::initializer_list<std::string_view> bursts) {
    for (auto burst : bursts) {
      m_bursts.emplace_back(burst);
    }
  }

  std::optional<unsigned char> next() override {
    while (!m_bursts.empty() && m_bursts.front().empty()) {
      m_bursts.pop_front();
    }
    return next_pending();
  }

  std::optional<unsigned char> next_pending() override {
    if (m_bursts.empty() || m_bursts.front().empty()) {
      return std::nullopt;
    }
    auto byte = static_cast<unsigned char>(m_bursts.front().front());
    m_bursts.front().erase(0, 1);
    return byte;
  }

 private:
  std::deque<std::string> m_bursts;
};

}  // namespace plivex::testing
