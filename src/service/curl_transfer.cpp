// SPDX-License-Identifier: MIT
#include "service/curl_transfer.hpp"

#include <algorithm>
#include <new>
#include <string>

#include <sys/socket.h>

#include "service/body_budget.hpp"
#include "service/service_words.hpp"

namespace plivex::service {
namespace {

bool has_line_break(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// A body's first block when one of the cap's size cannot be had.
constexpr std::size_t k_small_room = std::size_t{64} * 1024;

// The connection opener's pretend upload (see make_connection_opener).
constexpr char k_opener_body[] = "-";

int seek_anywhere(void* /*self*/, curl_off_t /*offset*/, int /*origin*/) {
  return CURL_SEEKFUNC_OK;
}

}  // namespace

TransportFailure classify_curl_error(int curl_code) {
  switch (static_cast<CURLcode>(curl_code)) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return TransportFailure::connection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return TransportFailure::tls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return TransportFailure::certificate;
    case CURLE_OPERATION_TIMEDOUT:
      return TransportFailure::timeout;
    default:
      return TransportFailure::other;
  }
}

CurlTransfer::CurlTransfer(const CurlLibrary& curl, CURL* handle, std::size_t max_response_bytes)
    : m_curl(curl), m_handle(handle), m_max_response_bytes(max_response_bytes) {}

CurlTransfer::~CurlTransfer() {
  release_budget();
  m_curl.easy_cleanup(m_handle);
  m_curl.slist_free_all(m_headers);
}

void CurlTransfer::set_common_options(const std::string& url, const TransferSettings& settings) {
  CURL* handle = m_handle;
  m_curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, m_error_text);
  m_curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
  m_curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  m_curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  m_curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  m_curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  m_curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (settings.ca_bundle) {
    m_curl.easy_setopt(handle, CURLOPT_CAINFO, settings.ca_bundle->c_str());
  }
  // HTTP/2 when the server offers it through ALPN, else HTTP/1.1; a new
  // request waits for a connection being set up rather than opening its own,
  // so that requests share one HTTP/2 connection.
  m_curl.easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
  m_curl.easy_setopt(handle, CURLOPT_PIPEWAIT, 1L);
  m_curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

std::variant<std::unique_ptr<CurlTransfer>, TransportError> CurlTransfer::make(
    const CurlLibrary& curl, const HttpRequest& request, const TransferSettings& settings,
    int sends) {
  CURL* handle = curl.easy_init();
  if (handle == nullptr) {
    return TransportError(TransportFailure::other, service_words(ServiceWord::out_of_memory));
  }
  const std::size_t cap = request.max_body_bytes > 0
                              ? std::min(request.max_body_bytes, settings.max_response_bytes)
                              : settings.max_response_bytes;
  std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(curl, handle, cap));

  for (const auto& [name, value] : request.headers) {
    if (has_line_break(name) || has_line_break(value)) {
      return TransportError(TransportFailure::other, service_words(ServiceWord::header_line_break));
    }
    // "Name;" is libcurl's spelling of a header with an empty value.
    std::string line = name;
    line += value.empty() ? ";" : ": ";
    line += value;
    if (!transfer->append_header(line)) {
      return TransportError(TransportFailure::other, service_words(ServiceWord::out_of_memory));
    }
  }
  // No 100-continue round trip for larger bodies.
  if (request.method == "POST" && !transfer->append_header("Expect:")) {
    return TransportError(TransportFailure::other, service_words(ServiceWord::out_of_memory));
  }

  transfer->set_common_options(request.url, settings);
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, transfer->m_headers);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::write_body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
  curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CurlTransfer::count_header);
  curl.easy_setopt(handle, CURLOPT_HEADERDATA, transfer.get());
  transfer->m_most_sends = sends;
  curl.easy_setopt(handle, CURLOPT_PREREQFUNCTION, &CurlTransfer::count_send);
  curl.easy_setopt(handle, CURLOPT_PREREQDATA, transfer.get());
  curl.easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::open_socket);
  curl.easy_setopt(handle, CURLOPT_OPENSOCKETDATA, transfer.get());
  if (request.method == "POST") {
    curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl.easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
  } else if (request.method != "GET") {
    curl.easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  return transfer;
}

std::unique_ptr<CurlTransfer> CurlTransfer::make_connection_opener(const CurlLibrary& curl,
                                                                   const std::string& url,
                                                                   const TransferSettings& settings) {
  CURL* handle = curl.easy_init();
  if (handle == nullptr) {
    return nullptr;
  }
  std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(curl, handle, 0));
  transfer->set_common_options(url, settings);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::write_body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
  // It asks to resume an upload that is already complete. libcurl refuses
  // that once the connection is set up and before anything of the request
  // is made, and ends the transfer in good order: the connection stays
  // pooled, over HTTP/1.1 too. (Ending it from a pre-request callback would
  // make libcurl close an HTTP/1.1 connection.)
  curl.easy_setopt(handle, CURLOPT_POSTFIELDS, k_opener_body);
  curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                   static_cast<curl_off_t>(sizeof k_opener_body - 1));
  curl.easy_setopt(handle, CURLOPT_RESUME_FROM_LARGE,
                   static_cast<curl_off_t>(sizeof k_opener_body - 1));
  curl.easy_setopt(handle, CURLOPT_SEEKFUNCTION, &seek_anywhere);
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(k_connect_timeout.count()));
  return transfer;
}

int CurlTransfer::count_send(void* self, char* /*conn_primary_ip*/, char* /*conn_local_ip*/,
                             int /*conn_primary_port*/, int /*conn_local_port*/) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (transfer->m_sends >= transfer->m_most_sends) {
    transfer->m_resend_stopped = true;
    return CURL_PREREQFUNC_ABORT;
  }
  ++transfer->m_sends;
  return CURL_PREREQFUNC_OK;
}

curl_socket_t CurlTransfer::open_socket(void* self, curlsocktype /*purpose*/,
                                        curl_sockaddr* address) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  // A new connection after the request went out its last time is one to
  // send it again on: the transfer fails instead, with nothing opened.
  if (transfer->m_sends >= transfer->m_most_sends) {
    transfer->m_resend_stopped = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

void CurlTransfer::hold_to(BodyBudget* budget, RequestTag tag) {
  release_budget();
  m_budget = budget;
  m_tag = tag;
  if (m_budget != nullptr) {
    m_budget->take(m_tag, m_body.size());
    m_counted = m_body.size();
    if (m_announced && *m_announced > m_body.size()) {
      m_budget->expect(m_tag, *m_announced - m_body.size());
    }
  }
}

void CurlTransfer::resume() {
  m_paused_for_budget = false;
  // libcurl hands the data it kept back to write_body at once, which may
  // pause the transfer again.
  m_curl.easy_pause(m_handle, CURLPAUSE_CONT);
}

void CurlTransfer::release_budget() {
  if (m_budget != nullptr) {
    m_budget->give_back(m_tag, m_counted);
  }
  m_counted = 0;
}

bool CurlTransfer::connected() const {
  curl_off_t pretransfer = 0;
  m_curl.easy_getinfo(m_handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
  return pretransfer > 0;
}

bool CurlTransfer::multiplexed() const {
  long version = 0;
  m_curl.easy_getinfo(m_handle, CURLINFO_HTTP_VERSION, &version);
  return version >= CURL_HTTP_VERSION_2_0;
}

TransportResult CurlTransfer::outcome(CURLcode code) {
  if (m_over_limit) {
    return TransportError(TransportFailure::too_large, service_words(ServiceWord::answer_too_large,
                                                                     m_max_response_bytes / 1024));
  }
  if (m_resend_stopped) {
    return TransportError(TransportFailure::connection,
                          service_words(ServiceWord::refused_or_closed));
  }
  if (code != CURLE_OK) {
    std::string detail = m_error_text;
    if (detail.empty()) {
      detail = m_curl.easy_strerror(code);
    }
    return TransportError(classify_curl_error(code), std::move(detail));
  }
  long status = 0;
  m_curl.easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
  // A small answer of unannounced length gives its block of the cap's size
  // back, since it may wait a while for its turn.
  if (m_body.size() <= k_small_room) {
    m_body.shrink_to_fit();
  }
  return HttpResponse{status, std::move(m_body), header_value("Retry-After")};
}

std::size_t CurlTransfer::write_body(char* data, std::size_t size, std::size_t count,
                                     void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  std::string& body = transfer->m_body;
  if (!transfer->m_sized && !transfer->size_body()) {
    return 0;
  }
  if (bytes > transfer->m_max_response_bytes - body.size()) {
    transfer->m_over_limit = true;
    return 0;
  }
  if (!transfer->admitted(bytes)) {
    // Over HTTP/2 libcurl would go on taking the paused stream's data into
    // a buffer of its own (and keeps it when the stream is then removed):
    // the transfer ends there instead, to be sent again.
    if (transfer->multiplexed()) {
      transfer->m_held_back = true;
      return 0;
    }
    transfer->m_paused_for_budget = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // Past the room made at the first byte only when the answer sends more
  // than it announced: doubling then, but never past the cap.
  if (body.size() + bytes > body.capacity() &&
      !transfer->make_room(std::min(std::max(body.capacity() * 2, body.size() + bytes),
                                    transfer->m_max_response_bytes))) {
    return 0;
  }
  body.append(data, bytes);
  transfer->m_bytes_seen += bytes;
  return bytes;
}

bool CurlTransfer::admitted(std::size_t bytes) {
  if (m_budget == nullptr) {
    return true;
  }
  if (!m_budget->admits(m_tag, bytes)) {
    return false;
  }
  m_budget->take(m_tag, bytes);
  m_counted += bytes;
  return true;
}

bool CurlTransfer::size_body() {
  curl_off_t length = -1;
  m_curl.easy_getinfo(m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length >= 0 && static_cast<std::uint64_t>(length) > m_max_response_bytes) {
    m_over_limit = true;  // refused before a byte of it is kept
    return false;
  }
  // One block, never moved: of the announced size, else of the cap. Pages
  // of it that no byte reaches are never touched, so they cost address
  // space, not memory, and growing by copying (which would hold the old
  // and the new block at once, and leave the smaller blocks with the
  // allocator) never happens.
  const std::size_t room =
      length >= 0 ? static_cast<std::size_t>(length) : m_max_response_bytes;
  // Where address space is short, a smaller block that grows by doubling.
  if (!make_room(room) && !make_room(std::min(room, k_small_room))) {
    return false;
  }
  m_sized = true;
  if (length >= 0) {
    m_announced = static_cast<std::size_t>(length);
    if (m_budget != nullptr) {
      m_budget->expect(m_tag, *m_announced);
    }
  }
  return true;
}

bool CurlTransfer::make_room(std::size_t bytes) {
  try {
    m_body.reserve(bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;  // the transfer fails as libcurl's write error
  }
}

std::size_t CurlTransfer::count_header(char* /*data*/, std::size_t size, std::size_t count,
                                       void* self) {
  static_cast<CurlTransfer*>(self)->m_bytes_seen += size * count;
  return size * count;
}

bool CurlTransfer::append_header(const std::string& line) {
  curl_slist* grown = m_curl.slist_append(m_headers, line.c_str());
  if (grown == nullptr) {
    return false;
  }
  m_headers = grown;  // the same list, or its new head
  return true;
}

std::string CurlTransfer::header_value(const char* name) const {
  curl_header* header = nullptr;
  if (m_curl.easy_header == nullptr ||
      m_curl.easy_header(m_handle, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) {
    return {};
  }
  return header->value;
}

}  // namespace plivex::service
