// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/key.hpp"

namespace plivex::testing {

// A burst that stands for the program being continued after a stop: the
// wait for the next byte ends without one, and resumed() says why.
inline constexpr std::string_view k_continued{"\0continued", 10};

// Key bytes from strings. Each string is one burst as a terminal sends it:
// the bytes of a burst follow at once, and there is a pause between bursts
// (so "\x1b" alone is a lone Escape, and a prompt redraws between bursts).
class StringByteSource : public ui::ByteSource {
 public:
  StringByteSource(std::initializer_list<std::string_view> bursts) {
    for (auto burst : bursts) {
      m_bursts.emplace_back(burst);
    }
  }

  std::optional<unsigned char> next() override {
    while (!m_bursts.empty() && m_at == m_bursts.front().size()) {
      m_bursts.pop_front();
      m_at = 0;
    }
    m_resumed = !m_bursts.empty() && m_bursts.front() == k_continued;
    if (m_resumed) {
      m_bursts.pop_front();
      return std::nullopt;
    }
    return next_pending();
  }

  std::optional<unsigned char> next_pending() override {
    if (!ready()) {
      return std::nullopt;
    }
    return static_cast<unsigned char>(m_bursts.front()[m_at++]);
  }

  bool ready() override {
    return !m_bursts.empty() && m_at < m_bursts.front().size() && m_bursts.front() != k_continued;
  }

  bool resumed() const override { return m_resumed; }

 private:
  std::deque<std::string> m_bursts;
  std::size_t m_at = 0;  // the next byte of the first burst
  bool m_resumed = false;
};

}  // namespace plivex::testing
