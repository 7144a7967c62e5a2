// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace plivex::testing {

// One request the refusing peer received.
struct PeerRequest {
  int connection = 0;  // 1, 2, ... in the order the connections were set up
  std::string method;
  std::string path;
  bool refused = false;
};

// An HTTP/2 service over TLS on a loopback port that refuses streams, as one
// shedding load does (tests/support/refusing_h2_peer.py, on Debian's
// python3-h2): every request whose path matches `refuse` (a Python regular
// expression) is answered with RST_STREAM(REFUSED_STREAM);
// any other sign-in gets a token and any other shift request an empty array.
// It presents `cert_pem` and `key_pem`. Stopped when it goes out of scope.
class RefusingPeer {
 public:
  RefusingPeer(const std::string& cert_pem, const std::string& key_pem, const std::string& refuse);
  ~RefusingPeer();
  RefusingPeer(const RefusingPeer&) = delete;
  RefusingPeer& operator=(const RefusingPeer&) = delete;

  // "https://127.0.0.1:<port>".
  std::string base_url() const;
  // The requests received so far, in order.
  std::vector<PeerRequest> requests() const;
  // The TLS connections clients have set up so far.
  std::size_t connections() const;

 private:
  TempDir m_dir;
  pid_t m_pid = -1;
  int m_port = 0;
};

}  // namespace plivex::testing
