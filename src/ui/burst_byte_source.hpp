// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/key.hpp"

namespace plivex::ui {

// Key bytes replayed from bursts, as a terminal sends them: the bytes of a
// burst follow at once, and there is a pause between bursts (so "\x1b" alone
// is a lone Escape, and a prompt redraws between bursts). An empty burst
// stands for the program being continued after a stop: the wait for the
// next byte ends without one, and resumed() says why. For the tests and the
// fuzz targets that drive the key-driven prompts without a terminal.
class BurstByteSource : public ByteSource {
 public:
  // Marks a continue after a stop among the bursts.
  static constexpr std::string_view k_continued{};

  explicit BurstByteSource(std::deque<std::string> bursts) : m_bursts(std::move(bursts)) {}
  BurstByteSource(std::initializer_list<std::string_view> bursts)
      : m_bursts(bursts.begin(), bursts.end()) {}

  std::optional<unsigned char> next() override {
    if (!m_bursts.empty() && m_at > 0 && m_at == m_bursts.front().size()) {
      m_bursts.pop_front();
      m_at = 0;
    }
    m_resumed = !m_bursts.empty() && m_bursts.front().empty();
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

  bool ready() override { return !m_bursts.empty() && m_at < m_bursts.front().size(); }

  bool resumed() const override { return m_resumed; }

 private:
  std::deque<std::string> m_bursts;
  std::size_t m_at = 0;  // the next byte of the first burst
  bool m_resumed = false;
};

}  // namespace plivex::ui
