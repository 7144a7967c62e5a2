// SPDX-License-Identifier: MIT
#include "fake_plivex_service.hpp"

#include <memory>
#include <stdexcept>

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "fake_misbehaviour.hpp"

namespace plivex::fake {

namespace {

// Threads that serve connections, each holding one connection for as long as
// it stays open: room for a client's pool and for a front server that passes
// on a client's every request at once, a connection each.
constexpr std::size_t k_server_threads = 80;

// Counts an answer as in progress for as long as it lives.
class InProgress {
 public:
  explicit InProgress(std::atomic<int>& count) : m_count(count) { ++m_count; }
  ~InProgress() { --m_count; }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;

 private:
  std::atomic<int>& m_count;
};

// Headers that the server library adds to what the client sent.
bool is_pseudo_header(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

// The query is cut from the raw request target, so it stays undecoded: a target of "/x?d=a%2Fb"
// logs "d=a%2Fb". A target that ends in "?" logs an empty query, just like one with no "?" at all.
LoggedRequest to_logged(const httplib::Request& request) {
  LoggedRequest logged;
  logged.method = request.method;
  logged.path = request.path;
  const auto question = request.target.find('?');
  if (question != std::string::npos) {
    logged.query = request.target.substr(question + 1);
  }
  for (const auto& [name, value] : request.headers) {
    if (!is_pseudo_header(name)) {
      logged.headers.emplace_back(name, value);
    }
  }
  logged.body = request.body;
  return logged;
}

}  // namespace

// The route table gets its own copy of the scripted rules, so set_route() changes that copy and
// leaves the scenario held by the responder as it was.
FakePlivexService::FakePlivexService(Scenario scenario)
    : m_responder(scenario), m_cert(make_self_signed_cert()), m_routes(scenario.routes) {}

FakePlivexService::~FakePlivexService() { stop(); }

// Binds on the calling thread and listens on another, so the port is known and a failed bind can
// throw here, before a thread exists.
int FakePlivexService::start(int port) {
  m_server = std::make_unique<httplib::SSLServer>(m_cert.cert.get(), m_cert.key.get());
  if (!m_server->is_valid()) {
    throw std::runtime_error("fake service: TLS set-up failed");
  }
  m_server->set_tcp_nodelay(true);
  m_server->set_keep_alive_max_count(
      static_cast<std::size_t>(m_responder.scenario().keep_alive_max_requests));
  m_server->set_keep_alive_timeout(m_responder.scenario().keep_alive_timeout.count());
  m_server->new_task_queue = [] { return new httplib::ThreadPool(k_server_threads); };
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  m_server->Get(".*", handler);
  m_server->Post(".*", handler);
  if (port == 0) {
    m_port = m_server->bind_to_any_port("127.0.0.1");
  } else {
    // bind_to_port() only reports success, so the port is filled in by hand; -1 stands for failure
    // and is caught by the check below, as is a failure of bind_to_any_port().
    m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (m_port <= 0) {
    throw std::runtime_error("fake service: cannot listen on 127.0.0.1");
  }
  m_thread = std::thread([this] {
    m_server->listen_after_bind();
    // Without this flag, the wait below would never finish if listening ended before is_running()
    // was seen to be true.
    m_listen_ended = true;
  });
  // The server library ignores stop() until its loop runs, so wait for it.
  while (!m_server->is_running() && !m_listen_ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return m_port;
}

// The order matters: waiting handlers are released first, then the server is stopped and its
// connections shut down, and only then is the thread joined. Joining earlier would wait on
// handlers that still sleep or hang.
void FakePlivexService::stop() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the lock so that a waiter cannot test the flag, miss the notification and then
    // sleep through its whole delay.
    m_stopping = true;
  }
  m_stopping_cv.notify_all();
  if (m_server) {
    m_server->stop();
    // The server library would otherwise wait out each idle keep-alive connection.
    m_connections.shut_down_all();
  }
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

std::string FakePlivexService::base_url() const {
  return "https://127.0.0.1:" + std::to_string(m_port);
}

void FakePlivexService::set_route(const std::string& key, RouteRule rule) {
  std::lock_guard lock(m_mutex);
  m_routes.set(key, std::move(rule));
}

void FakePlivexService::set_request_listener(std::function<void(const LoggedRequest&)> listener) {
  std::lock_guard lock(m_mutex);
  m_listener = std::move(listener);
}

std::vector<LoggedRequest> FakePlivexService::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

// The caller's own request is already counted by take(). With a count of 3, the first two requests
// see 1 and 2 uses and wait; the third sees 3 and passes at once.
bool FakePlivexService::gather(const std::string& key, int count, int fd) {
  m_stopping_cv.notify_all();  // this arrival may complete a gathering
  std::unique_lock lock(m_mutex);
  while (m_routes.uses(key) < count) {
    if (m_stopping || peer_closed(fd)) {
      return false;
    }
    // Nothing signals that a client hung up, so the wait ends every 50 ms to look at the socket
    // again.
    m_stopping_cv.wait_for(lock, std::chrono::milliseconds(50));
  }
  return true;
}

bool FakePlivexService::stopping() const {
  std::lock_guard lock(m_mutex);
  return m_stopping;
}

bool FakePlivexService::wait_for(std::chrono::milliseconds delay) {
  std::unique_lock lock(m_mutex);
  // The predicate form returns m_stopping, hence the negation: true means the full delay passed.
  // Notifications from gather() only cause a new test of the flag and do not shorten the wait.
  return !m_stopping_cv.wait_for(lock, delay, [this] { return m_stopping; });
}

// Logs the request, takes its rule, goes through the waits (gather, delay, hang), then ends the
// connection or answers. A wait that is cut short turns into a drop, and reset is tested before
// drop, so it wins when both are set.
void FakePlivexService::handle(const httplib::Request& request, httplib::Response& response) {
  // Shared, because the streaming and dripping helpers take it over and may keep the answer
  // counted after this method returns.
  auto in_progress = std::make_shared<InProgress>(m_in_progress);
  LoggedRequest logged = to_logged(request);
  logged.connection = m_connections.serial_of(request.ssl);
  const int fd = request.ssl != nullptr ? SSL_get_fd(request.ssl) : -1;
  RouteRule rule;
  std::string rule_key;
  {
    // Logging and taking the rule share one lock, so uses are counted in log order: with `times`
    // 1, the request logged first gets the rule.
    std::lock_guard lock(m_mutex);
    m_requests.push_back(logged);
    if (m_listener) {
      // Runs with m_mutex held, so a listener must not call requests(), set_route() or stop() on
      // this service: they lock the same non-recursive mutex.
      m_listener(logged);
    }
    rule = m_routes.take(m_responder.route_keys(logged), &rule_key);
  }
  if (rule.gather && !gather(rule_key, *rule.gather, fd)) {
    rule.drop = true;
  }
  if (rule.delay.count() > 0 && !wait_for(rule.delay)) {
    rule.drop = true;
  }
  if (rule.hang) {
    while (wait_for(std::chrono::milliseconds(50)) && !peer_closed(fd)) {
    }
    rule.drop = true;
  }
  if (rule.reset) {
    reset_connection(fd);
    return;
  }
  if (rule.drop) {
    // Close the connection under the server library, so no answer goes out.
    if (fd >= 0) {
      ::shutdown(fd, SHUT_RDWR);
    }
    return;
  }
  // A chunked body bypasses the responder, so only the rule's headers and status shape this
  // answer; `body`, `drip` and `reject_header_form` play no part in it.
  if (rule.generated && rule.generated->chunked) {
    for (const auto& [name, value] : rule.headers) {
      response.set_header(name, value);
    }
    response.status = rule.status.value_or(200);
    stream_generated(
        response, *rule.generated, fd, [this] { return stopping(); }, std::move(in_progress));
    return;
  }
  FakeAnswer answer = m_responder.answer(logged, rule);
  for (const auto& [name, value] : answer.headers) {
    response.set_header(name, value);
  }
  response.status = answer.status;
  if (rule.drip.count() > 0) {
    drip_body(
        response, std::move(answer.body), rule.drip, fd,
        [this](std::chrono::milliseconds interval) { return wait_for(interval); },
        std::move(in_progress));
    return;
  }
  response.set_content(answer.body, "application/json; charset=utf-8");
}

}  // namespace plivex::fake
