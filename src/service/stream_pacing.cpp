// SPDX-License-Identifier: MIT
#include "service/stream_pacing.hpp"

namespace plivex::service {

Pacing StreamPacing::after_round(const PacingSeen& seen) {
  // Kept waiting beside a stream: fewer streams than requests, or the
  // service is replacing its connection.
  m_streams_limited = m_streams_limited || (seen.connected > 0 && seen.waiting > 0);
  if (seen.parked) {
    // An answer has begun, so libcurl has read the service's settings; or
    // the request sent ahead has ended, and the next goes.
    if (seen.answered) {
      return Pacing::unpark_all;
    }
    return seen.connected + seen.waiting == 0 ? Pacing::unpark_earliest : Pacing::none;
  }
  if (m_streams_limited && seen.connected == 0 && seen.waiting > 1) {
    return Pacing::park_all_but_earliest;
  }
  return Pacing::none;
}

}  // namespace plivex::service
