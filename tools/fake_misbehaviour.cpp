// SPDX-License-Identifier: MIT
#include "fake_misbehaviour.hpp"

#include <algorithm>
#include <string_view>

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plivex::fake {

namespace {

// Bytes of a streamed body made and sent at a time.
constexpr std::size_t k_stream_chunk = 64 * 1024;

// Items in an array body: as many as fit before the closing bracket.
std::size_t item_count(const GeneratedBody& generated) {
  const std::size_t piece = generated.piece.size();
  if (generated.bytes < piece + 3) {
    return 0;
  }
  return std::min(generated.max_items, (generated.bytes - 1) / (piece + 1));
}

// The run of the body's layout that starts at `at`, to the end of its part:
// a bracket, a piece or its rest, a comma, blanks, or part of a head or tail.
std::string_view array_run(const GeneratedBody& generated, std::size_t items, std::size_t at,
                           std::string& blanks) {
  const std::string_view piece = generated.piece;
  if (at + 1 == generated.bytes) {
    return "]";
  }
  if (at == 0) {
    return "[";
  }
  const std::size_t items_end = items * (piece.size() + 1);
  if (at < items_end) {
    const std::size_t within = (at - 1) % (piece.size() + 1);
    return within < piece.size() ? piece.substr(within) : ",";
  }
  blanks.assign(std::min(generated.bytes - 1 - at, k_stream_chunk), ' ');
  return blanks;
}

std::string_view raw_run(const GeneratedBody& generated, std::size_t at) {
  const std::string_view head = generated.head;
  const std::string_view tail = generated.tail;
  if (at < head.size()) {
    return head.substr(at);
  }
  const std::size_t tail_at = generated.bytes - tail.size();
  if (at >= tail_at) {
    return tail.substr(at - tail_at);
  }
  const std::string_view piece = generated.piece;
  const std::string_view rest = piece.substr((at - head.size()) % piece.size());
  return rest.substr(0, std::min(rest.size(), tail_at - at));
}

}  // namespace

std::string generated_slice(const GeneratedBody& generated, std::size_t offset,
                            std::size_t length) {
  const std::size_t end = std::min(generated.bytes, offset + std::min(length, generated.bytes));
  const std::size_t items = generated.as_array ? item_count(generated) : 0;
  std::string slice;
  slice.reserve(end > offset ? end - offset : 0);
  std::string blanks;
  for (std::size_t at = offset; at < end;) {
    const std::string_view run =
        generated.as_array ? array_run(generated, items, at, blanks) : raw_run(generated, at);
    const std::size_t taken = std::min(run.size(), end - at);
    slice.append(run.substr(0, taken));
    at += taken;
  }
  return slice;
}

std::string generated_body(const GeneratedBody& generated) {
  if (generated.as_array) {
    return generated_slice(generated, 0, generated.bytes);
  }
  // Doubling: tens of megabytes of a one-byte piece in a few steps.
  const std::size_t repeated = generated.bytes - generated.head.size() - generated.tail.size();
  std::string body = generated.piece;
  body.reserve(repeated);
  while (!body.empty() && body.size() < repeated) {
    body.append(body, 0, std::min(body.size(), repeated - body.size()));
  }
  body.resize(repeated);
  return generated.head + body + generated.tail;
}

void stream_generated(httplib::Response& response, const GeneratedBody& generated, int fd,
                      std::function<bool()> stopping, std::shared_ptr<void> keep_alive) {
  response.set_chunked_content_provider(
      "application/json; charset=utf-8",
      [generated, fd, stopping = std::move(stopping), keep_alive = std::move(keep_alive)](
          std::size_t offset, httplib::DataSink& sink) {
        if (offset >= generated.bytes) {
          sink.done();
          return true;
        }
        if (stopping() || peer_closed(fd) || !sink.is_writable()) {
          return false;
        }
        const std::string chunk = generated_slice(generated, offset, k_stream_chunk);
        return sink.write(chunk.data(), chunk.size());
      });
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
