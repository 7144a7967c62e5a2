// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace plivex::service {

// What the pool is to do with the requests it keeps out of libcurl.
enum class Pacing { none, park_all_but_earliest, unpark_earliest, unpark_all };

// The submitted requests after a round of libcurl, over HTTP/2.
struct PacingSeen {
  std::size_t connected = 0;  // in libcurl with a stream
  std::size_t waiting = 0;    // in libcurl, waiting for a connection or a stream
  bool answered = false;      // some answer in libcurl has begun
  bool parked = false;        // some are kept out of libcurl
};

// Over HTTP/2 a new connection learns how many streams the service allows
// only from the service's first frames, while libcurl sends every request
// waiting for the connection on it at once: a service that allows fewer
// refuses the rest, and libcurl then gives the connection up. Once the
// service has shown a limit, by keeping requests waiting beside one that has
// a stream, only the earliest request waiting goes to a connection being
// set up, and the others are parked until an answer has begun on it.
class StreamPacing {
 public:
  Pacing after_round(const PacingSeen& seen);

 private:
  bool m_streams_limited = false;
};

}  // namespace plivex::service
