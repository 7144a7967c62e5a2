// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace plivex::testing {

// One request a front server answered, as its access log has it.
struct FrontRequest {
  std::string protocol;  // by ALPN: "h2" or "http/1.1"
  int client_port = 0;   // names the client's connection
  int status = 0;
  std::string path;
};

// How a front server treats each client connection; 0: nghttpx's default.
struct FrontOptions {
  int streams = 0;   // at once over HTTP/2 (SETTINGS_MAX_CONCURRENT_STREAMS)
  int requests = 0;  // in all, before the connection is ended gracefully (GOAWAY over HTTP/2)
  // The round trip between client and front, through the benchmarks'
  // latency proxy (bench/latency_proxy.py); 0: none, loopback as it is.
  int rtt_ms = 0;
};

// nghttpx (Debian's nghttp2-proxy) in front of a fake service on a loopback
// port, as a real deployment puts an HTTP/2 front before its application:
// it ends TLS with the fake's certificate and key and passes each request on
// over HTTP/1.1. Stopped when the object goes out of scope.
class FrontServer {
 public:
  // `http2` false offers only http/1.1 by ALPN.
  FrontServer(int backend_port, const std::string& cert_pem, const std::string& key_pem,
              bool http2 = true, FrontOptions options = {});
  ~FrontServer();
  FrontServer(const FrontServer&) = delete;
  FrontServer& operator=(const FrontServer&) = delete;

  // "https://127.0.0.1:<port>", the proxy's when there is one; its
  // certificate is the fake's.
  std::string base_url() const;
  // The requests answered so far, in the order answered.
  std::vector<FrontRequest> requests() const;
  // TLS handshakes completed with clients so far: one per client connection.
  std::size_t client_handshakes() const;

 private:
  TempDir m_dir;
  pid_t m_pid = -1;
  pid_t m_proxy_pid = -1;
  int m_port = 0;  // where clients connect
};

}  // namespace plivex::testing
