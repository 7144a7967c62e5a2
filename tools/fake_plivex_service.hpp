// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connection_registry.hpp"
#include "fake_responder.hpp"
#include "fake_scenario.hpp"
#include "route_table.hpp"
#include "self_signed_cert.hpp"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace plivex::fake {

// A stand-in for the Plivex service over HTTPS on 127.0.0.1, with a throwaway
// certificate, scriptable answers and a log of every request. Connections are
// kept alive as a real service keeps them (see Scenario) and numbered in the log.
class FakePlivexService {
 public:
  explicit FakePlivexService(Scenario scenario = {});
  ~FakePlivexService();
  FakePlivexService(const FakePlivexService&) = delete;
  FakePlivexService& operator=(const FakePlivexService&) = delete;

  // Starts serving on 127.0.0.1 (`port` 0: any free port) and returns the
  // port; throws std::runtime_error when it cannot listen.
  int start(int port = 0);
  // Stops serving; waiting answers are cut short and idle connections closed.
  // Safe to call twice.
  void stop();

  // "https://127.0.0.1:<port>" once started.
  std::string base_url() const;
  // The server certificate in PEM form, for clients to trust.
  std::string cert_pem() const { return m_cert.cert_pem(); }
  // The certificate's private key in PEM form, for a front server that
  // presents the same certificate.
  std::string key_pem() const { return m_cert.key_pem(); }

  // Scripts how a route answers from now on (see Scenario for the keys); a
  // rule with `times` counts its requests from here.
  void set_route(const std::string& key, RouteRule rule);
  // Called for every request as it arrives, on a server thread; set before start().
  void set_request_listener(std::function<void(const LoggedRequest&)> listener);
  // Every request received so far, in arrival order.
  std::vector<LoggedRequest> requests() const;
  // Answers still being worked on (hanging and dripping ones included).
  int answers_in_progress() const { return m_in_progress; }

 private:
  void handle(const httplib::Request& request, httplib::Response& response);
  bool stopping() const;
  // Waits, unless the service stops first; false when it stopped.
  bool wait_for(std::chrono::milliseconds delay);
  // Waits until `count` requests have met the rule of `key`; false when the
  // service stopped or the client on `fd` hung up first.
  bool gather(const std::string& key, int count, int fd);

  FakeResponder m_responder;
  SelfSignedCert m_cert;
  // Outlives the server: the server's TLS objects report to it when freed.
  ConnectionRegistry m_connections;
  std::unique_ptr<httplib::SSLServer> m_server;
  std::thread m_thread;
  std::atomic<bool> m_listen_ended{false};
  std::atomic<int> m_in_progress{0};
  int m_port = 0;

  mutable std::mutex m_mutex;
  std::condition_variable m_stopping_cv;
  bool m_stopping = false;
  RouteTable m_routes;
  std::vector<LoggedRequest> m_requests;
  std::function<void(const LoggedRequest&)> m_listener;
};

}  // namespace plivex::fake
