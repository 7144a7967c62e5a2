// SPDX-License-Identifier: MIT
#include "fake_misbehaviour.hpp"

#include <algorithm>

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plivex::fake {

std::string generated_body(const GeneratedBody& generated) {
  std::string body;
  body.reserve(generated.bytes);
  if (!generated.as_array) {
    // Doubling: tens of megabytes of a one-byte piece in a few steps.
    const std::size_t repeated = generated.bytes - generated.head.size() - generated.tail.size();
    body = generated.piece;
    while (!body.empty() && body.size() < repeated) {
      body.append(body, 0, std::min(body.size(), repeated - body.size()));
    }
    body.resize(repeated);
    return generated.head + body + generated.tail;
  }
  body.push_back('[');
  for (std::size_t items = 0;
       items < generated.max_items && body.size() + generated.piece.size() + 2 <= generated.bytes;
       ++items) {
    if (items > 0) {
      body += ',';
    }
    body += generated.piece;
  }
  // Blanks before the bracket make up the size exactly.
  body.resize(generated.bytes > 0 ? generated.bytes - 1 : 0, ' ');
  if (generated.bytes > 0) {
    body += ']';
  }
  return body;
}

bool peer_closed(int fd) {
  if (fd < 0) {
    return true;
  }
  pollfd watched{fd, POLLIN | POLLRDHUP, 0};
  if (::poll(&watched, 1, 0) <= 0) {
    return false;
  }
  if ((watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0) {
    return true;
  }
  char byte = 0;
  return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void reset_connection(int fd) {
  if (fd < 0) {
    return;
  }
  // Closing the last reference to a socket that lingers for zero seconds
  // sends RST instead of FIN; dup2 closes it and reuses the number at once.
  const linger abort_on_close{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
  const int spare = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (spare < 0) {
    ::shutdown(fd, SHUT_RDWR);
    return;
  }
  ::dup2(spare, fd);
  ::close(spare);
}

void drip_body(httplib::Response& response, std::string body, std::chrono::milliseconds interval,
               int fd, std::function<bool(std::chrono::milliseconds)> wait,
               std::shared_ptr<void> keep_alive) {
  response.set_chunked_content_provider(
      "application/json; charset=utf-8",
      [body = std::move(body), interval, fd, wait = std::move(wait),
       keep_alive = std::move(keep_alive)](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= body.size()) {
          sink.done();
          return true;
        }
        if (!wait(interval) || peer_closed(fd) || !sink.is_writable()) {
          return false;
        }
        return sink.write(body.data() + offset, 1);
      });
}

}  // namespace plivex::fake
