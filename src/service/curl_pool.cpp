// SPDX-License-Identifier: MIT
#include "service/curl_pool.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "service/awake_clock.hpp"
#include "service/body_budget.hpp"
#include "service/service_words.hpp"

namespace plivex::service {
namespace {

using std::chrono::milliseconds;

// Idle connections kept for the next requests: as many as a fetch may have
// in flight over HTTP/1.1 at the most, so that the next fetch opens none.
constexpr long k_pooled_connections = 64;
// Room a paused transfer needs before it goes on: enough that it does not
// pause again at once.
constexpr std::size_t k_resume_room = std::size_t{1024} * 1024;
// Times libcurl may send a request: once for a fetch's, whose tries its own
// retries count; a request sent alone (the sign-in) once more, as libcurl
// does when the reused connection it went out on turns out closed.
constexpr int k_submitted_sends = 1;
constexpr int k_sent_alone_sends = 2;

// Reads both tags unchecked, so it may only be given entries that have one; parked entries do, as
// only tagged ones are ever parked.
bool earlier(const PooledTransfer* left, const PooledTransfer* right) {
  return *left->tag < *right->tag;
}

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
  curl->multi_setopt(multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
  curl->multi_setopt(multi, CURLMOPT_MAXCONNECTS, k_pooled_connections);
  return std::unique_ptr<CurlPool>(new CurlPool(*curl, multi, std::move(settings)));
}

CurlPool::CurlPool(const CurlLibrary& curl, CURLM* multi, TransferSettings settings)
    : m_curl(curl), m_multi(multi), m_settings(std::move(settings)) {}

// The order matters to libcurl: easy handles leave the multi handle first, are then cleaned up
// with their transfers, and the multi handle goes last.
CurlPool::~CurlPool() {
  for (PooledTransfer& pooled : m_transfers) {
    detach(pooled);
  }
  m_transfers.clear();
  m_curl.multi_cleanup(m_multi);
}

void CurlPool::add(const HttpRequest& request, std::unique_ptr<HttpRequest> owned,
                   std::optional<RequestTag> tag) {
  PooledTransfer& pooled = m_transfers.emplace_back();
  // The entry keeps a pointer, not a copy, and attach() may read it again long after this call
  // when the budget held the answer back. A request that is not handed over as `owned` must
  // therefore outlive its entry.
  pooled.request = owned ? owned.get() : &request;
  pooled.owned = std::move(owned);
  pooled.tag = tag;
  pooled.started = awake_now();
  attach(pooled);
}

// Makes the entry's transfer and starts or parks it. On false the entry has been ended and erased,
// its failure filed as its result, and `pooled` must not be touched again.
bool CurlPool::attach(PooledTransfer& pooled) {
  auto made = CurlTransfer::make(m_curl, *pooled.request, m_settings,
                                 pooled.tag ? k_submitted_sends : k_sent_alone_sends);
  if (auto* error = std::get_if<TransportError>(&made)) {
    TransportResult failed = std::move(*error);
    end(find(pooled), std::move(failed));
    return false;
  }
  pooled.transfer = std::move(std::get<std::unique_ptr<CurlTransfer>>(made));
  if (pooled.tag && m_budget != nullptr) {
    pooled.transfer->hold_to(m_budget, *pooled.tag);
  }
  pooled.restart(awake_now(), m_listened);
  // While a new connection is paced, a request waits here for its turn.
  pooled.parked = pooled.tag && has_parked();
  return pooled.parked || add_to_multi(pooled);
}

bool CurlPool::add_to_multi(PooledTransfer& pooled) {
  pooled.parked = false;
  if (m_curl.multi_add_handle(m_multi, pooled.transfer->handle()) == CURLM_OK) {
    return true;
  }
  // The handle never got into the multi handle, so the transfer goes before end(), whose detach()
  // then finds nothing to remove.
  pooled.transfer.reset();
  end(find(pooled),
      TransportError(TransportFailure::other, service_words(ServiceWord::out_of_memory)));
  return false;
}

// Must run before the transfer is destroyed, since libcurl still refers to an added handle. For an
// entry that is parked or held back it does nothing.
void CurlPool::detach(PooledTransfer& pooled) {
  if (pooled.in_libcurl()) {
    m_curl.multi_remove_handle(m_multi, pooled.transfer->handle());
  }
}

bool CurlPool::open_connection(const std::string& url) {
  std::unique_ptr<CurlTransfer> opener =
      CurlTransfer::make_connection_opener(m_curl, url, m_settings);
  if (!opener || m_curl.multi_add_handle(m_multi, opener->handle()) != CURLM_OK) {
    return false;
  }
  // The entry is made only once libcurl has the handle, so a failure leaves nothing behind. It has
  // no request and no tag, which keeps it out of the pacing, the budget and drop_submitted().
  PooledTransfer& pooled = m_transfers.emplace_back();
  pooled.transfer = std::move(opener);
  pooled.opener = true;
  return true;
}

bool CurlPool::opening() const {
  return std::any_of(m_transfers.begin(), m_transfers.end(),
                     [](const PooledTransfer& pooled) { return pooled.opener; });
}

void CurlPool::drop_opener() {
  for (auto it = m_transfers.begin(); it != m_transfers.end();) {
    if (it->opener) {
      detach(*it);
      it = m_transfers.erase(it);
    } else {
      ++it;
    }
  }
}

// One round: moves the transfers on, waits for activity at most `wait` if there is nothing to hand
// over yet, and moves them on again. It does not wait when a result is ready, when no transfer is
// left, or when the fetch must first drop queued answers to free budget.
void CurlPool::run(milliseconds wait) {
  const Instant entered = awake_now();
  perform();
  if (m_done.empty() && !m_sent && wait.count() > 0 && !m_transfers.empty() &&
      !budget_wants_room()) {
    m_curl.multi_poll(m_multi, nullptr, 0, static_cast<int>(until_next_time_out(wait).count()),
                      nullptr);
    perform();
  }
  // m_listened adds up the time spent in here, which the time-outs are given along with the clock.
  // It is brought up to date before they are checked, and they come last so that an answer that
  // arrived during the wait is collected, not expired.
  m_listened += awake_now() - entered;
  enforce_time_outs();
}

void CurlPool::wake() { m_curl.multi_wakeup(m_multi); }

bool CurlPool::budget_wants_room() const { return m_budget != nullptr && m_budget->wants_room(); }

// The steps build on each other: collect() removes what has ended, which gives back budget and may
// reveal the protocol; the pacing then goes by that protocol, and the budget is shared out among
// what remains.
void CurlPool::perform() {
  int still_running = 0;
  m_curl.multi_perform(m_multi, &still_running);
  collect();
  pace_new_connection();
  settle_budget();
}

void CurlPool::pace_new_connection() {
  // Over HTTP/1.1 each request has a connection of its own, so there is no shared one to wait for.
  if (!m_multiplexed) {
    return;
  }
  PacingSeen seen;
  for (const PooledTransfer& pooled : m_transfers) {
    if (!pooled.tag || !pooled.transfer) {
      continue;
    }
    // A parked request is not in libcurl, so it is noted as such and counts neither as connected
    // nor as waiting.
    if (pooled.parked) {
      seen.parked = true;
      continue;
    }
    ++(pooled.transfer->connected() ? seen.connected : seen.waiting);
    seen.answered = seen.answered || pooled.transfer->bytes_seen() > 0;
  }
  switch (m_pacing.after_round(seen)) {
    case Pacing::park_all_but_earliest:
      park_all_but_earliest();
      break;
    case Pacing::unpark_earliest:
      unpark(false);
      break;
    case Pacing::unpark_all:
      unpark(true);
      break;
    case Pacing::none:
      break;
  }
}

bool CurlPool::has_parked() const {
  return std::any_of(m_transfers.begin(), m_transfers.end(),
                     [](const PooledTransfer& pooled) { return pooled.transfer && pooled.parked; });
}

void CurlPool::park_all_but_earliest() {
  // Only requests without a connection are gathered; those already on one go on undisturbed. The
  // earliest of the gathered stays in libcurl to get the connection, and the rest keep their
  // transfers, ready for unpark().
  std::vector<PooledTransfer*> waiting;
  for (PooledTransfer& pooled : m_transfers) {
    if (pooled.tag && pooled.in_libcurl() && !pooled.transfer->connected()) {
      waiting.push_back(&pooled);
    }
  }
  std::sort(waiting.begin(), waiting.end(), earlier);
  for (auto it = std::next(waiting.begin()); it < waiting.end(); ++it) {
    detach(**it);
    (*it)->parked = true;
  }
}

void CurlPool::unpark(bool all) {
  std::vector<PooledTransfer*> parked;
  // Pointers are gathered first and the entries added afterwards in the fetch's order, because
  // add_to_multi() can erase an entry from the list walked here.
  for (PooledTransfer& pooled : m_transfers) {
    if (pooled.transfer && pooled.parked) {
      parked.push_back(&pooled);
    }
  }
  std::sort(parked.begin(), parked.end(), earlier);
  for (PooledTransfer* pooled : parked) {
    add_to_multi(*pooled);  // may end this entry, never another
    if (!all) {
      break;
    }
  }
}

// First frees what the next answer needs, then restarts or resumes others with the room there is.
// An entry without a transfer was held back and is started anew only when it is first, or when no
// budget applies any more.
void CurlPool::settle_budget() {
  make_room_for_first();
  for (auto it = m_transfers.begin(); it != m_transfers.end();) {
    PooledTransfer& pooled = *it++;  // attach() may end this entry, never another
    if (!pooled.tag) {
      continue;
    }
    if (!pooled.transfer) {
      if (m_budget == nullptr || m_budget->is_first(*pooled.tag)) {
        attach(pooled);  // its answer's turn has come
      }
    } else if (pooled.transfer->paused_for_budget() &&
               (m_budget == nullptr || m_budget->admits(*pooled.tag, k_resume_room))) {
      // Resumed only when a whole k_resume_room fits: with a limit of 64 MiB and nothing reserved
      // before it, a transfer goes on at 63 MiB held but stays paused at 63.5 MiB. The first
      // answer is always admitted.
      pooled.transfer->resume();
    }
  }
}

void CurlPool::make_room_for_first() {
  if (m_budget == nullptr || m_budget->held() <= m_budget->limit()) {
    return;
  }
  // The answer whose turn is next may always grow: what others hold goes,
  // the latest in the fetch's order first.
  std::vector<PooledTransfer*> others;
  for (PooledTransfer& pooled : m_transfers) {
    // A transfer that holds no bytes is left running, as ending it would free nothing.
    if (pooled.tag && pooled.transfer && pooled.transfer->counted() > 0 &&
        !m_budget->is_first(*pooled.tag)) {
      others.push_back(&pooled);
    }
  }
  std::sort(
      others.begin(), others.end(),
      [](const PooledTransfer* left, const PooledTransfer* right) { return earlier(right, left); });
  // Stops as soon as the budget is met. With a limit of 64 MiB and 80 held, dropping a latest
  // answer of 12 leaves 68, so the one before it, of 10, goes too and leaves 58. Bytes the fetch
  // has queued cannot be freed here; run() returns early for those.
  for (PooledTransfer* pooled : others) {
    if (m_budget->held() <= m_budget->limit()) {
      break;
    }
    hold_back(*pooled);
  }
}

// Ends the transfer but keeps the entry with its request and tag, so the request still counts as
// submitted. settle_budget() later sends it again from the start, and what had arrived is lost.
void CurlPool::hold_back(PooledTransfer& pooled) {
  detach(pooled);
  pooled.transfer.reset();  // gives its bytes back
  // A mark left set would make has_parked() find this very entry when attach() gives it a new
  // transfer, and park it behind itself.
  pooled.parked = false;
}

// Results not yet taken count too, so a caller that loops on this does not stop before take_done()
// has handed over the last one.
bool CurlPool::has_submitted() const {
  return !m_done.empty() || std::any_of(m_transfers.begin(), m_transfers.end(),
                                        [](const PooledTransfer& pooled) { return pooled.tag; });
}

std::optional<Completion> CurlPool::take_done() {
  if (m_done.empty()) {
    return std::nullopt;
  }
  Completion done = std::move(m_done.front());
  m_done.pop_front();
  return done;
}

// The exchange empties the slot. Moving the value out alone would leave the optional set, and
// run() would then never wait again.
std::optional<TransportResult> CurlPool::take_sent() { return std::exchange(m_sent, std::nullopt); }

// Drops the fetch's requests in every state, running, parked or held back, and its results not yet
// taken. A request sent alone, its result and a connection opener are left as they are.
void CurlPool::drop_submitted() {
  for (auto it = m_transfers.begin(); it != m_transfers.end();) {
    if (it->tag) {
      detach(*it);
      it = m_transfers.erase(it);
    } else {
      ++it;
    }
  }
  m_done.clear();
}

// A null budget lifts the limits: the next settle_budget() resumes paused transfers and restarts
// held-back ones. Entries without a transfer are skipped here because attach() gives them the
// budget current at that time.
void CurlPool::use_budget(BodyBudget* budget) {
  m_budget = budget;
  for (PooledTransfer& pooled : m_transfers) {
    if (pooled.tag && pooled.transfer) {
      pooled.transfer->hold_to(budget, *pooled.tag);
    }
  }
}

std::size_t CurlPool::concurrency() const {
  return m_multiplexed ? k_multiplexed_requests : k_http1_requests;
}

// Called with what each response shows, so the setting follows the service; a limit of 0 means no
// limit to libcurl.
void CurlPool::set_multiplexed(bool multiplexed) {
  if (multiplexed == m_multiplexed) {
    return;
  }
  m_multiplexed = multiplexed;
  // One connection to the service over HTTP/2; over HTTP/1.1 one for each
  // request in flight.
  m_curl.multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, multiplexed ? 1L : 0L);
}

void CurlPool::collect() {
  int left = 0;
  while (CURLMsg* message = m_curl.multi_info_read(m_multi, &left)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    // Both values are copied out first, because the message does not survive the removal of its
    // handle from the multi handle.
    CURL* handle = message->easy_handle;
    const CURLcode code = message->data.result;
    const auto it = std::find_if(
        m_transfers.begin(), m_transfers.end(), [handle](const PooledTransfer& pooled) {
          return pooled.in_libcurl() && pooled.transfer->handle() == handle;
        });
    if (it == m_transfers.end()) {
      continue;
    }
    if (it->opener) {
      // Ended before its request, as it was made to: the connection stays
      // pooled where it can serve the requests to come.
      detach(*it);
      m_transfers.erase(it);
      continue;
    }
    // Asked before outcome(), since a transfer stopped for the budget also ends with an error code
    // and would otherwise be reported as a failed request.
    if (it->transfer->held_back()) {
      hold_back(*it);  // ended for the budget, not by the service
      continue;
    }
    TransportResult result = it->transfer->outcome(code);
    // Only a response tells which protocol the service speaks; a failure leaves the setting alone.
    // It is read before end(), which destroys the transfer.
    if (std::holds_alternative<HttpResponse>(result)) {
      set_multiplexed(it->transfer->multiplexed());
    }
    end(it, std::move(result));
  }
}

void CurlPool::enforce_time_outs() {
  const Instant now = awake_now();
  bool any_connected = false;
  // A pass of its own, because one connected request changes how all the others are judged below.
  // Having been connected is remembered in the entry and not undone by a later reading.
  for (PooledTransfer& pooled : m_transfers) {
    if (pooled.in_libcurl() && !pooled.opener) {
      pooled.connected = pooled.connected || pooled.transfer->connected();
      any_connected = any_connected || pooled.connected;
    }
  }
  // Over the one HTTP/2 connection a request the service has no stream for
  // yet waits its turn.
  const bool waiting_is_queueing = m_multiplexed && any_connected;
  for (auto it = m_transfers.begin(); it != m_transfers.end();) {
    // The iterator moves on before the entry can be erased; std::prev(it) below is the entry
    // itself.
    PooledTransfer& pooled = *it++;
    if (pooled.opener) {
      continue;  // libcurl's own connect time-out ends it
    }
    if (auto expired = pooled.expiry(now, m_listened, waiting_is_queueing)) {
      end(std::prev(it), TransportError(TransportFailure::timeout, std::move(*expired)));
    }
  }
}

milliseconds CurlPool::until_next_time_out(milliseconds wait) const {
  const Instant now = awake_now();
  auto soonest = std::chrono::duration_cast<std::chrono::nanoseconds>(wait);
  for (const PooledTransfer& pooled : m_transfers) {
    if (!pooled.opener) {
      soonest = std::min(soonest, pooled.until_due(now, m_listened));
    }
  }
  // Rounded up, so that the poll does not end just short of the time-out and spin: 2.3 ms left
  // gives 3 ms. A time-out already due still gives 1 ms. The clamp needs `wait` to be at least 1
  // ms, which run() checks before it asks.
  return std::clamp(std::chrono::ceil<milliseconds>(soonest), milliseconds(1), wait);
}

CurlPool::Transfers::iterator CurlPool::find(const PooledTransfer& pooled) {
  return std::find_if(m_transfers.begin(), m_transfers.end(),
                      [&pooled](const PooledTransfer& each) { return &each == &pooled; });
}

// Every request that ends with a result passes through here. The tag is copied before the entry is
// erased, and the bytes are given back before the result is filed, so the budget is right by the
// time the caller sees it.
void CurlPool::end(Transfers::iterator pooled, TransportResult&& result) {
  if (pooled == m_transfers.end()) {
    return;
  }
  detach(*pooled);
  const std::optional<RequestTag> tag = pooled->tag;
  m_transfers.erase(pooled);  // the transfer gives its bytes back
  finished(tag, std::move(result));
}

void CurlPool::finished(std::optional<RequestTag> tag, TransportResult&& result) {
  // The tag tells the two kinds of request apart: a fetch's results queue in the order they end,
  // not in the order of their tags, while that of a request sent alone goes to the slot
  // take_sent() empties.
  if (tag) {
    m_done.push_back(Completion{*tag, std::move(result)});
  } else {
    m_sent = std::move(result);
  }
}

}  // namespace plivex::service
