// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "fake_scenario.hpp"

namespace httplib {
struct Response;
}  // namespace httplib

namespace plivex::fake {

// The body that `generated` describes, exactly `generated.bytes` long.
std::string generated_body(const GeneratedBody& generated);

// Bytes [offset, offset + length) of that body, made without the rest of it.
std::string generated_slice(const GeneratedBody& generated, std::size_t offset, std::size_t length);

// Makes `response` send the body of `generated` in chunks as they are made,
// so that no more than a chunk of it is ever held. Sending ends early once
// the client on `fd` has gone or `stopping` says so; `keep_alive` lives as
// long as the sending does.
void stream_generated(httplib::Response& response, const GeneratedBody& generated, int fd,
                      std::function<bool()> stopping, std::shared_ptr<void> keep_alive);

// Whether the client has closed its end of the connection on socket `fd`.
bool peer_closed(int fd);

// Aborts the connection on socket `fd` with a TCP reset. The descriptor stays
// open (on an unconnected socket) because the server library still owns it.
void reset_connection(int fd);

// Makes `response` send `body` one byte per `interval`, waiting with `wait`
// (false: give up). Sending ends early once the client on `fd` has gone;
// `keep_alive` lives as long as the sending does.
void drip_body(httplib::Response& response, std::string body, std::chrono::milliseconds interval,
               int fd, std::function<bool(std::chrono::milliseconds)> wait,
               std::shared_ptr<void> keep_alive);

}  // namespace plivex::fake
