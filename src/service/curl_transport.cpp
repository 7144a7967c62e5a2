// SPDX-License-Identifier: MIT
#include "service/curl_transport.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "service/curl_library.hpp"
#include "service/curl_transfer.hpp"

namespace plivex::service {
namespace {

// Longest single wait inside libcurl; it returns sooner on any activity or
// when one of its own time-outs is due.
constexpr std::chrono::milliseconds k_poll_slice{1000};
// Idle connections kept for the next requests: as many as a fetch may have
// in flight over HTTP/1.1, so that the next fetch opens none.
constexpr long k_pooled_connections = 64;

TransportError no_libcurl() {
  return TransportError(TransportFailure::other, "libcurl cannot be loaded");
}

}  // namespace

// The libcurl multi handle, which owns the connection pool, and the transfers
// running in it.
class CurlTransport::Pool {
 public:
  Pool(const CurlLibrary& curl, CURLM* multi) : m_curl(curl), m_multi(multi) {}
  ~Pool() {
    for (auto& [handle, running] : m_running) {
      m_curl.multi_remove_handle(m_multi, handle);
    }
    m_running.clear();
    m_curl.multi_cleanup(m_multi);
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const CurlLibrary& curl() const { return m_curl; }

  // Adds a transfer; its outcome is reported under `tag`, or kept for
  // take_sent() when `tag` is std::nullopt.
  void add(std::unique_ptr<CurlTransfer> transfer, std::optional<RequestTag> tag,
           std::unique_ptr<HttpRequest> request) {
    CURL* handle = transfer->handle();
    if (m_curl.multi_add_handle(m_multi, handle) != CURLM_OK) {
      TransportResult refused = TransportError(TransportFailure::other, "out of memory");
      finished(tag, std::move(refused));
      return;
    }
    m_running.emplace(handle, Running{std::move(transfer), std::move(request), tag});
  }

  // Moves every transfer on, waiting at most `wait` for something to happen
  // when none ended at once; collects those that ended.
  void run(std::chrono::milliseconds wait) {
    int still_running = 0;
    m_curl.multi_perform(m_multi, &still_running);
    if (collect() == 0 && wait.count() > 0 && !m_running.empty()) {
      m_curl.multi_poll(m_multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
      m_curl.multi_perform(m_multi, &still_running);
      collect();
    }
  }

  // Submitted transfers still running or finished but not yet taken.
  bool has_submitted() const {
    return !m_done.empty() || std::any_of(m_running.begin(), m_running.end(), [](const auto& entry) {
             return entry.second.tag.has_value();
           });
  }

  std::optional<Completion> take_done() {
    if (m_done.empty()) {
      return std::nullopt;
    }
    Completion done = std::move(m_done.front());
    m_done.pop_front();
    return done;
  }

  std::optional<TransportResult> take_sent() { return std::exchange(m_sent, std::nullopt); }

  void drop_submitted() {
    for (auto it = m_running.begin(); it != m_running.end();) {
      if (it->second.tag) {
        m_curl.multi_remove_handle(m_multi, it->first);
        it = m_running.erase(it);
      } else {
        ++it;
      }
    }
    m_done.clear();
  }

 private:
  struct Running {
    std::unique_ptr<CurlTransfer> transfer;
    std::unique_ptr<HttpRequest> request;  // what the transfer reads; the caller's when null
    std::optional<RequestTag> tag;
  };

  // The number of transfers that ended.
  int collect() {
    int ended = 0;
    int left = 0;
    while (CURLMsg* message = m_curl.multi_info_read(m_multi, &left)) {
      if (message->msg != CURLMSG_DONE) {
        continue;
      }
      CURL* handle = message->easy_handle;
      const CURLcode code = message->data.result;
      const auto it = m_running.find(handle);
      if (it == m_running.end()) {
        continue;
      }
      TransportResult result = it->second.transfer->outcome(code);
      const std::optional<RequestTag> tag = it->second.tag;
      m_curl.multi_remove_handle(m_multi, handle);
      m_running.erase(it);
      finished(tag, std::move(result));
      ++ended;
    }
    return ended;
  }

  void finished(std::optional<RequestTag> tag, TransportResult&& result) {
    if (tag) {
      m_done.push_back(Completion{*tag, std::move(result)});
    } else {
      m_sent = std::move(result);
    }
  }

  const CurlLibrary& m_curl;
  CURLM* m_multi;
  std::map<CURL*, Running> m_running;
  std::deque<Completion> m_done;
  std::optional<TransportResult> m_sent;
};

CurlTransport::CurlTransport(std::optional<std::string> ca_bundle, std::size_t max_response_bytes)
    : m_ca_bundle(std::move(ca_bundle)), m_max_response_bytes(max_response_bytes) {}

CurlTransport::~CurlTransport() = default;

CurlTransport::Pool* CurlTransport::pool() {
  if (m_pool) {
    return m_pool.get();
  }
  const CurlLibrary* curl = curl_library();
  if (curl == nullptr) {
    return nullptr;
  }
  CURLM* multi = curl->multi_init();
  if (multi == nullptr) {
    return nullptr;
  }
  curl->multi_setopt(multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
  curl->multi_setopt(multi, CURLMOPT_MAXCONNECTS, k_pooled_connections);
  m_pool = std::make_unique<Pool>(*curl, multi);
  return m_pool.get();
}

TransportResult CurlTransport::send(const HttpRequest& request) {
  Pool* running = pool();
  if (running == nullptr) {
    return no_libcurl();
  }
  auto made = CurlTransfer::make(running->curl(),
                                 request, TransferSettings{m_ca_bundle, m_max_response_bytes});
  if (auto* error = std::get_if<TransportError>(&made)) {
    return std::move(*error);
  }
  running->add(std::move(std::get<std::unique_ptr<CurlTransfer>>(made)), std::nullopt, nullptr);
  for (;;) {
    if (auto sent = running->take_sent()) {
      return std::move(*sent);
    }
    running->run(k_poll_slice);
  }
}

void CurlTransport::submit(RequestTag tag, HttpRequest request) {
  Pool* running = pool();
  if (running == nullptr) {
    m_refused.push_back(Completion{tag, no_libcurl()});
    return;
  }
  auto owned = std::make_unique<HttpRequest>(std::move(request));
  auto made = CurlTransfer::make(running->curl(), *owned,
                                 TransferSettings{m_ca_bundle, m_max_response_bytes});
  if (auto* error = std::get_if<TransportError>(&made)) {
    m_refused.push_back(Completion{tag, std::move(*error)});
    return;
  }
  running->add(std::move(std::get<std::unique_ptr<CurlTransfer>>(made)), tag, std::move(owned));
}

std::optional<Completion> CurlTransport::next_completion(std::chrono::milliseconds max_wait) {
  if (!m_refused.empty()) {
    Completion refused = std::move(m_refused.front());
    m_refused.pop_front();
    return refused;
  }
  if (!m_pool || !m_pool->has_submitted()) {
    return std::nullopt;
  }
  const auto until = std::chrono::steady_clock::now() + max_wait;
  for (;;) {
    // Several may have ended in one round: those come first, without waiting.
    if (auto done = m_pool->take_done()) {
      return done;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    m_pool->run(std::clamp(left, std::chrono::milliseconds(0), k_poll_slice));
    if (left.count() <= 0) {
      return m_pool->take_done();
    }
  }
}

void CurlTransport::abandon_all() {
  m_refused.clear();
  if (m_pool) {
    m_pool->drop_submitted();
  }
}

}  // namespace plivex::service
