// SPDX-License-Identifier: MIT
#include "service/curl_transport.hpp"

#include <algorithm>
#include <utility>

#include "service/curl_pool.hpp"
#include "service/service_words.hpp"

namespace plivex::service {
namespace {

// Longest single wait inside libcurl; it returns sooner on any activity or
// when a time-out is due.
constexpr std::chrono::milliseconds k_poll_slice{1000};

TransportError no_libcurl() {
  return TransportError(TransportFailure::other, service_words(ServiceWord::libcurl_missing));
}

}  // namespace

CurlTransport::CurlTransport(std::optional<std::string> ca_bundle, std::size_t max_response_bytes)
    : m_ca_bundle(std::move(ca_bundle)), m_max_response_bytes(max_response_bytes) {}

CurlTransport::~CurlTransport() { end_warm_up(); }

void CurlTransport::warm_up(const std::string& url) {
  if (m_pool || m_warm_up.joinable()) {
    return;  // connected already, or on its way
  }
  m_stop_warm_up = false;
  m_warm_up = std::thread([this, url] { run_warm_up(url); });
}

void CurlTransport::run_warm_up(const std::string& url) {
  std::unique_ptr<CurlPool> made = CurlPool::make(TransferSettings{m_ca_bundle, m_max_response_bytes});
  {
    std::lock_guard lock(m_warm_up_mutex);
    if (!made || m_stop_warm_up) {
      m_pool = std::move(made);
      return;
    }
    m_pool = std::move(made);
  }
  if (!m_pool->open_connection(url)) {
    return;
  }
  for (;;) {
    {
      std::lock_guard lock(m_warm_up_mutex);
      if (m_stop_warm_up || !m_pool->opening()) {
        return;
      }
    }
    m_pool->run(k_poll_slice);
  }
}

void CurlTransport::end_warm_up() {
  if (!m_warm_up.joinable()) {
    return;
  }
  {
    std::lock_guard lock(m_warm_up_mutex);
    m_stop_warm_up = true;
    if (m_pool) {
      m_pool->wake();
    }
  }
  m_warm_up.join();
  // A connection still being opened would make the first request wait for
  // it, only to learn that it cannot be shared: that request opens its own.
  if (m_pool) {
    m_pool->drop_opener();
  }
}

CurlPool* CurlTransport::pool() {
  end_warm_up();
  if (!m_pool) {
    m_pool = CurlPool::make(TransferSettings{m_ca_bundle, m_max_response_bytes});
  }
  return m_pool.get();
}

std::size_t CurlTransport::concurrency() const {
  // Read only once the warm-up thread is done with the pool.
  if (m_warm_up.joinable() || !m_pool) {
    return k_http1_requests;
  }
  return m_pool->concurrency();
}

void CurlTransport::use_budget(BodyBudget* budget) {
  if (CurlPool* running = pool()) {
    running->use_budget(budget);
  }
}

TransportResult CurlTransport::send(const HttpRequest& request) {
  CurlPool* running = pool();
  if (running == nullptr) {
    return no_libcurl();
  }
  running->add(request, nullptr, std::nullopt);
  for (;;) {
    if (auto sent = running->take_sent()) {
      return std::move(*sent);
    }
    running->run(k_poll_slice);
  }
}

void CurlTransport::submit(RequestTag tag, HttpRequest request) {
  CurlPool* running = pool();
  if (running == nullptr) {
    m_refused.push_back(Completion{tag, no_libcurl()});
    return;
  }
  auto owned = std::make_unique<HttpRequest>(std::move(request));
  const HttpRequest& sent = *owned;
  running->add(sent, std::move(owned), tag);
}

std::optional<Completion> CurlTransport::next_completion(std::chrono::milliseconds max_wait) {
  if (!m_refused.empty()) {
    Completion refused = std::move(m_refused.front());
    m_refused.pop_front();
    return refused;
  }
  CurlPool* running = pool();
  if (running == nullptr || !running->has_submitted()) {
    return std::nullopt;
  }
  const auto until = std::chrono::steady_clock::now() + max_wait;
  for (;;) {
    // Several may have ended in one round: those come first, without waiting.
    if (auto done = running->take_done()) {
      return done;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    running->run(std::clamp(left, std::chrono::milliseconds(0), k_poll_slice));
    if (left.count() <= 0 || running->budget_wants_room()) {
      return running->take_done();
    }
  }
}

void CurlTransport::abandon_all() {
  m_refused.clear();
  if (m_pool && !m_warm_up.joinable()) {
    m_pool->drop_submitted();
  }
}

}  // namespace plivex::service
