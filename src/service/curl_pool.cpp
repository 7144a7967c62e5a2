// SPDX-License-Identifier: MIT
#include "service/curl_pool.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "service/awake_clock.hpp"
#include "service/body_budget.hpp"

namespace plivex::service {
namespace {

using std::chrono::milliseconds;

// Idle connections kept for the next requests: as many as a fetch may have
// in flight over HTTP/1.1 at the most, so that the next fetch opens none.
constexpr long k_pooled_connections = 64;
// Room a paused transfer needs before it goes on: enough that it does not
// pause again at once.
constexpr std::size_t k_resume_room = std::size_t{1024} * 1024;

std::string milliseconds_text(milliseconds time) { return std::to_string(time.count()) + " ms"; }

}  // namespace

std::unique_ptr<CurlPool> CurlPool::make(TransferSettings settings) {
  const CurlLibrary* curl = curl_library();
  if (curl == nullptr) {
    return nullptr;
  }
  CURLM* multi = curl->multi_init();
  if (multi == nullptr) {
    return nullptr;
  }
  // Lets requests to one host share an HTTP/2 connection; the transfers' CURLOPT_PIPEWAIT makes
  // them wait for it.
  curl->multi_setopt(multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
  curl->multi_setopt(multi, CURLMOPT_MAXCONNECTS, k_pooled_connections);
  return std::unique_ptr<CurlPool>(new CurlPool(*curl, multi, std::move(settings)));
}

CurlPool::CurlPool(const CurlLibrary& curl, CURLM* multi, TransferSettings settings)
    : m_curl(curl), m_multi(multi), m_settings(std::move(settings)) {}

// Each easy handle leaves the multi handle before its transfer cleans it up, and the multi handle
// goes last. The transfers give their counted bytes back as they are destroyed, so a budget still
// in use must outlive the pool.
CurlPool::~CurlPool() {
  for (Running& running : m_running) {
    if (running.transfer) {
      m_curl.multi_remove_handle(m_multi, running.transfer->handle());
    }
  }
  m_running.clear();
  m_curl.multi_cleanup(m_multi);
}

// Reports nothing directly: a request that cannot even start is ended inside attach(), and its
// failure waits in m_done or m_sent like any other outcome.
void CurlPool::add(const HttpRequest& request, std::unique_ptr<HttpRequest> owned,
                   std::optional<RequestTag> tag) {
  Running& running = m_running.emplace_back();
  running.request = owned ? owned.get() : &request;
  running.owned = std::move(owned);
  running.tag = tag;
  running.started = awake_now();
  attach(running);
}

// Serves both a request's first start and its repeat after hold_back(). It resets what belongs to
// one transfer but leaves `started` alone, so the whole time-out spans all attempts. When it
// returns false the entry has been erased, and `running` must not be touched again.
bool CurlPool::attach(Running& running) {
  auto made = CurlTransfer::make(m_curl, *running.request, m_settings);
  if (auto* error = std::get_if<TransportError>(&made)) {
    TransportResult failed = std::move(*error);
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [&running](const Running& each) { return &each == &running; });
    end(it, std::move(failed));
    return false;
  }
  running.transfer = std::move(std::get<std::unique_ptr<CurlTransfer>>(made));
  // Done before the handle joins the multi handle, so that the body is counted from its first
  // byte.
  if (running.tag && m_budget != nullptr) {
    running.transfer->hold_to(m_budget, *running.tag);
  }
  running.connecting_since = awake_now();
  running.connected = false;
  running.bytes_seen = 0;
  running.progress_at = m_listened;
  if (m_curl.multi_add_handle(m_multi, running.transfer->handle()) != CURLM_OK) {
    // The handle never joined the multi handle; without a transfer, end() does not try to remove
    // it.
    running.transfer.reset();
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [&running](const Running& each) { return &each == &running; });
    end(it, TransportError(TransportFailure::other, "out of memory"));
    return false;
  }
  return true;
}

bool CurlPool::open_connection(const std::string& url) {
  std::unique_ptr<CurlTransfer> opener =
      CurlTransfer::make_connection_opener(m_curl, url, m_settings);
  if (!opener || m_curl.multi_add_handle(m_multi, opener->handle()) != CURLM_OK) {
    return false;
  }
  // An opener has neither tag nor request. Loops that read `request` must skip openers first,
  // since the pointer is null.
  Running& running = m_running.emplace_back();
  running.transfer = std::move(opener);
  running.opener = true;
  return true;
}

bool CurlPool::opening() const {
  return std::any_of(m_running.begin(), m_running.end(),
                     [](const Running& running) { return running.opener; });
}

void CurlPool::drop_opener() {
  for (auto it = m_running.begin(); it != m_running.end();) {
    if (it->opener) {
      m_curl.multi_remove_handle(m_multi, it->transfer->handle());
      it = m_running.erase(it);
    } else {
      ++it;
    }
  }
}

void CurlPool::run(milliseconds wait) {
  const Instant entered = awake_now();
  perform();
  // Waits only when there is nothing to hand over: an outcome not yet taken from m_done or m_sent
  // makes run() return without polling, and so does a budget that needs the fetch to drop queued
  // answers.
  if (m_done.empty() && !m_sent && wait.count() > 0 && !m_running.empty() &&
      !budget_wants_room()) {
    m_curl.multi_poll(m_multi, nullptr, 0, static_cast<int>(until_next_time_out(wait).count()),
                      nullptr);
    perform();
  }
  // Added before the time-outs are checked, so that the stall check sees the wait that just ended.
  m_listened += awake_now() - entered;
  enforce_time_outs();
}

void CurlPool::wake() { m_curl.multi_wakeup(m_multi); }

bool CurlPool::budget_wants_room() const { return m_budget != nullptr && m_budget->wants_room(); }

void CurlPool::perform() {
  int still_running = 0;
  m_curl.multi_perform(m_multi, &still_running);
  collect();
  settle_budget();
}

// Frees room first, then uses it: a request held back starts again once its answer is first, or at
// once when there is no budget, and a paused transfer goes on when the budget admits k_resume_room
// more. With a 64 MiB limit, one that is not first resumes only when at most 63 MiB are held.
void CurlPool::settle_budget() {
  make_room_for_first();
  for (auto it = m_running.begin(); it != m_running.end();) {
    Running& running = *it++;  // attach() may end this entry, never another
    if (!running.tag) {
      continue;
    }
    if (!running.transfer) {
      if (m_budget == nullptr || m_budget->is_first(*running.tag)) {
        attach(running);  // its answer's turn has come
      }
    } else if (running.transfer->paused_for_budget() &&
               (m_budget == nullptr || m_budget->admits(*running.tag, k_resume_room))) {
      running.transfer->resume();
    }
  }
}

void CurlPool::make_room_for_first() {
  if (m_budget == nullptr || m_budget->held() <= m_budget->limit()) {
    return;
  }
  // The answer whose turn is next may always grow: what others hold goes,
  // the latest in the fetch's order first.
  std::vector<Running*> others;
  for (Running& running : m_running) {
    if (running.tag && running.transfer && running.transfer->counted() > 0 &&
        !m_budget->is_first(*running.tag)) {
      others.push_back(&running);
    }
  }
  std::sort(others.begin(), others.end(),
            [](const Running* left, const Running* right) { return *left->tag > *right->tag; });
  // Each transfer dropped lowers held(), so the loop stops as soon as the rest fits. With a limit
  // of 64 MiB and 70 held, dropping tag 9 with 4 MiB leaves 66, so tag 5 with 8 MiB goes too and
  // leaves 58.
  for (Running* running : others) {
    if (m_budget->held() <= m_budget->limit()) {
      break;
    }
    hold_back(*running);
  }
}

// The entry stays in m_running without a transfer, which is how settle_budget() knows to send it
// again. The part of the body already received is lost, and the whole time-out keeps running.
void CurlPool::hold_back(Running& running) {
  m_curl.multi_remove_handle(m_multi, running.transfer->handle());
  running.transfer.reset();  // gives its bytes back
}

bool CurlPool::has_submitted() const {
  return !m_done.empty() || std::any_of(m_running.begin(), m_running.end(),
                                        [](const Running& running) { return running.tag; });
}

// Completions come in the order they ended, not in the order of their tags.
std::optional<Completion> CurlPool::take_done() {
  if (m_done.empty()) {
    return std::nullopt;
  }
  Completion done = std::move(m_done.front());
  m_done.pop_front();
  return done;
}

std::optional<TransportResult> CurlPool::take_sent() { return std::exchange(m_sent, std::nullopt); }

void CurlPool::drop_submitted() {
  for (auto it = m_running.begin(); it != m_running.end();) {
    if (it->tag) {
      if (it->transfer) {
        m_curl.multi_remove_handle(m_multi, it->transfer->handle());
      }
      it = m_running.erase(it);
    } else {
      ++it;
    }
  }
  m_done.clear();
}

// hold_to() gives the counted bytes back to the former budget before it takes them from the new
// one, so the former must still exist here. With nullptr, paused and held-back transfers go on at
// the next perform().
void CurlPool::use_budget(BodyBudget* budget) {
  m_budget = budget;
  for (Running& running : m_running) {
    if (running.tag && running.transfer) {
      running.transfer->hold_to(budget, *running.tag);
    }
  }
}

std::size_t CurlPool::concurrency() const {
  return m_multiplexed ? k_multiplexed_requests : k_http1_requests;
}

void CurlPool::collect() {
  int left = 0;
  while (CURLMsg* message = m_curl.multi_info_read(m_multi, &left)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    // Copied out now, because libcurl's message does not survive the removal of its handle from
    // the multi handle.
    CURL* handle = message->easy_handle;
    const CURLcode code = message->data.result;
    const auto it = std::find_if(m_running.begin(), m_running.end(), [handle](const Running& r) {
      return r.transfer && r.transfer->handle() == handle;
    });
    if (it == m_running.end()) {
      continue;
    }
    if (it->opener) {
      // Stopped before its request, as it was made to: the connection stays
      // pooled where it can serve the requests to come.
      m_curl.multi_remove_handle(m_multi, handle);
      m_running.erase(it);
      continue;
    }
    // Checked before outcome(): write_body ended this transfer by returning 0, which libcurl
    // reports as a write error, and the request would fail instead of being sent again.
    if (it->transfer->held_back()) {
      hold_back(*it);  // ended for the budget, not by the service
      continue;
    }
    TransportResult result = it->transfer->outcome(code);
    // Read before end(), which destroys the transfer. A failure leaves the last known value as it
    // was.
    if (std::holds_alternative<HttpResponse>(result)) {
      m_multiplexed = it->transfer->multiplexed();
    }
    end(it, std::move(result));
  }
}

void CurlPool::enforce_time_outs() {
  const Instant now = awake_now();
  for (auto it = m_running.begin(); it != m_running.end();) {
    Running& running = *it++;
    if (running.opener) {
      continue;  // libcurl's own connect time-out ends it
    }
    const HttpRequest& request = *running.request;
    const milliseconds timeout =
        request.timeout.count() > 0 ? request.timeout : k_default_request_timeout;
    std::optional<std::string> expired;
    // Applies to paused and held-back requests as well; the connection and stall checks below are
    // only for transfers free to move.
    if (now - running.started >= timeout) {
      expired = "timed out after " + milliseconds_text(timeout);
    } else if (running.transfer && !running.transfer->paused_for_budget()) {
      if (!running.connected) {
        running.connected = running.transfer->connected();
      }
      const milliseconds connect_timeout = std::min(timeout, k_connect_timeout);
      if (!running.connected && now - running.connecting_since >= connect_timeout) {
        expired = "no connection after " + milliseconds_text(connect_timeout);
      }
      // Headers count as progress too, since count_header adds to the same total as write_body.
      if (running.transfer->bytes_seen() != running.bytes_seen) {
        running.bytes_seen = running.transfer->bytes_seen();
        running.progress_at = m_listened;
      }
      if (request.stall_timeout.count() > 0 &&
          m_listened - running.progress_at >= request.stall_timeout) {
        expired = "nothing received for " + milliseconds_text(request.stall_timeout);
      }
    } else {
      running.progress_at = m_listened;  // a held transfer is not stalled by the service
    }
    if (expired) {
      // `it` has already moved past this entry, and erasing from a list leaves other iterators
      // valid.
      end(std::prev(it), TransportError(TransportFailure::timeout, std::move(*expired)));
    }
  }
}

// Needs `wait` to be at least 1 ms, as run() ensures, or the clamp's bounds would cross. Rounding
// up matters: with 0.4 ms left, cutting to 0 would make run() return early and its caller spin,
// while 1 ms reaches the time-out. One already overdue also gives 1 ms.
milliseconds CurlPool::until_next_time_out(milliseconds wait) const {
  const Instant now = awake_now();
  auto soonest = std::chrono::duration_cast<std::chrono::nanoseconds>(wait);
  for (const Running& running : m_running) {
    if (running.opener) {
      continue;
    }
    const HttpRequest& request = *running.request;
    const milliseconds timeout =
        request.timeout.count() > 0 ? request.timeout : k_default_request_timeout;
    soonest = std::min(soonest, running.started + timeout - now);
    if (running.transfer && !running.connected) {
      soonest = std::min(soonest,
                         running.connecting_since + std::min(timeout, k_connect_timeout) - now);
    }
    if (running.transfer && !running.transfer->paused_for_budget() &&
        request.stall_timeout.count() > 0) {
      // Both readings are listened time, not clock time: with progress at 12 s, a stall time-out
      // of 10 s and 15 s listened, 7 s remain.
      soonest = std::min(soonest, running.progress_at + request.stall_timeout - m_listened);
    }
  }
  return std::clamp(std::chrono::ceil<milliseconds>(soonest), milliseconds(1), wait);
}

// The tag is copied first because erasing destroys the entry, along with a request it owns.
// `result` must therefore not refer to anything inside the entry.
void CurlPool::end(std::list<Running>::iterator running, TransportResult&& result) {
  if (running == m_running.end()) {
    return;
  }
  if (running->transfer) {
    m_curl.multi_remove_handle(m_multi, running->transfer->handle());
  }
  const std::optional<RequestTag> tag = running->tag;
  m_running.erase(running);  // the transfer gives its bytes back
  finished(tag, std::move(result));
}

void CurlPool::finished(std::optional<RequestTag> tag, TransportResult&& result) {
  if (tag) {
    m_done.push_back(Completion{*tag, std::move(result)});
  } else {
    m_sent = std::move(result);
  }
}

}  // namespace plivex::service
