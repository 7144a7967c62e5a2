// SPDX-License-Identifier: MIT
// The fake service over real connections: it keeps them alive and numbers
// them in its log, so tests can count a client's connections, and its
// transient failures give way to the normal answer after their count.
#include "fake_plivex_service.hpp"

#include "fake_misbehaviour.hpp"

#include <curl/curl.h>

#include <memory>

#include <gtest/gtest.h>

namespace plivex::fake {
namespace {

using namespace std::chrono_literals;

const std::string k_window_path = "/actualshifts/past/2026-01-03";
// Comes from a default Scenario, so it fits the service under test as long as a derived fixture
// leaves the token alone.
const std::string k_token = Scenario{}.token;

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Handle = std::unique_ptr<CURL, CurlDeleter>;

struct Outcome {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::string headers;
};

// libcurl may hand over a body in several pieces, so each call appends. Returning a number other
// than the bytes received makes libcurl abort the transfer with a write error.
std::size_t append(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

class FakePlivexServiceTest : public ::testing::Test {
 protected:
  explicit FakePlivexServiceTest(Scenario scenario = {}) : m_service(std::move(scenario)) {
    m_service.start();
  }

  // A client handle that keeps its connection between requests, as libcurl does.
  Handle client() const {
    Handle handle(curl_easy_init());
    const std::string pem = m_service.cert_pem();
    // The blob is copied because `pem` dies when this function returns, while the handle needs the
    // certificate later, when it connects.
    curl_blob ca{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(handle.get(), CURLOPT_CAINFO_BLOB, &ca);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, 2000L);
    return handle;
  }

  // GET `path` with the session token in headers, on `handle`'s connection.
  Outcome get(CURL* handle, const std::string& path) const {
    Outcome outcome;
    // libcurl keeps a pointer to this list and does not copy it, so the list must outlive
    // curl_easy_perform and is freed after it. Later requests on the handle must go through get()
    // again, which replaces the pointers to the list and to the outcome.
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("x-plivex-token: " + k_token).c_str());
    headers = curl_slist_append(headers, ("securitytoken: " + k_token).c_str());
    headers = curl_slist_append(headers, "Accept: application/json");
    curl_easy_setopt(handle, CURLOPT_URL, (m_service.base_url() + path).c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &outcome.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &outcome.headers);
    outcome.code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.status);
    curl_slist_free_all(headers);
    return outcome;
  }

  std::vector<int> connections() const {
    std::vector<int> serials;
    for (const auto& request : m_service.requests()) {
      serials.push_back(request.connection);
    }
    return serials;
  }

  FakePlivexService m_service;
};

TEST_F(FakePlivexServiceTest, KeepsConnectionsAliveAndNumbersThemInTheLog) {
  const Handle first = client();
  const Handle second = client();
  for (int i = 0; i < 8; ++i) {  // more than the server library's default of 5
    ASSERT_EQ(get(first.get(), k_window_path).status, 200);
  }
  // The second handle has its own connection, numbered 2. The first handle's ninth request then
  // logs 1 again, so the number follows the connection and not the order of requests.
  ASSERT_EQ(get(second.get(), k_window_path).status, 200);
  ASSERT_EQ(get(first.get(), k_window_path).status, 200);
  EXPECT_EQ(connections(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2, 1}));
  EXPECT_EQ(m_service.requests().back().to_json()["connection"], 1);
  // Both connections are still open and idle: stopping must not wait for them.
  m_service.stop();
}

class ShortConnectionsTest : public FakePlivexServiceTest {
 protected:
  // Static, because it runs to build the base class argument, before the base part of the object
  // exists.
  static Scenario scenario() {
    Scenario scenario;
    scenario.keep_alive_max_requests = 3;
    return scenario;
  }
  ShortConnectionsTest() : FakePlivexServiceTest(scenario()) {}
};

TEST_F(ShortConnectionsTest, ServiceClosesAConnectionAfterItsRequestCount) {
  const Handle handle = client();
  // With a limit of 3, requests one to three use connection 1. libcurl then reconnects on the same
  // handle, and requests four and five log connection 2.
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(get(handle.get(), k_window_path).status, 200);
  }
  EXPECT_EQ(connections(), (std::vector<int>{1, 1, 1, 2, 2}));
}

TEST_F(FakePlivexServiceTest, TransientFailuresLetTheNormalAnswerThrough) {
  struct Case {
    const char* what;
    RouteRule rule;
    long want_status;  // of the failing requests; 0: no answer at all
  };
  RouteRule reset;
  reset.reset = true;
  reset.times = 2;
  RouteRule unavailable;
  unavailable.status = 503;
  unavailable.headers = {{"Retry-After", "1"}};
  unavailable.times = 1;
  RouteRule hang;
  hang.hang = true;
  hang.times = 1;
  RouteRule slow_drop;
  slow_drop.delay = 20ms;
  slow_drop.drop = true;
  slow_drop.times = 1;
  const Case cases[] = {
      {"reset twice", reset, 0},
      {"503 once", unavailable, 503},
      {"hang once", hang, 0},
      {"delay, then drop, once", slow_drop, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_service.set_route("past/2026-01-03", c.rule);
    // Dereferencing `times` needs a value, so a new case must set it. The reset case loops twice,
    // the others once.
    for (int i = 0; i < *c.rule.times; ++i) {
      // A fresh handle means a fresh connection. On a reused one libcurl may quietly resend a
      // request whose connection died before any answer, which would use up the rule's count
      // unseen.
      const Handle handle = client();
      // Cuts the hang case short, yet leaves ample room for the 20 ms delay, so that case can end
      // by the drop and not by the time-out.
      curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, 300L);
      const Outcome failed = get(handle.get(), k_window_path);
      if (c.want_status == 0) {
        EXPECT_NE(failed.code, CURLE_OK);
      } else {
        // libcurl reports CURLE_OK for a 503 unless told to fail on HTTP errors, so the status is
        // compared here and not the code.
        EXPECT_EQ(failed.status, c.want_status);
        EXPECT_NE(failed.headers.find("Retry-After: 1\r\n"), std::string::npos);
      }
    }
    const Handle handle = client();
    const Outcome answered = get(handle.get(), k_window_path);
    EXPECT_EQ(answered.code, CURLE_OK);
    EXPECT_EQ(answered.status, 200);
    EXPECT_TRUE(answered.body.starts_with("[")) << answered.body;
  }
}

// A body bigger than any chunk, made as it is sent: the same bytes as the
// whole body, with no length announced.
TEST_F(FakePlivexServiceTest, AChunkedGeneratedBodyIsTheWholeBodyWithoutALength) {
  RouteRule streamed;
  streamed.generated = GeneratedBody{300'000, R"({"Date":"2026-01-02"})", true, 5000};
  streamed.generated->chunked = true;
  m_service.set_route("past/2026-01-03", streamed);
  const Handle handle = client();
  const Outcome answered = get(handle.get(), k_window_path);
  ASSERT_EQ(answered.status, 200);
  GeneratedBody whole = *streamed.generated;
  whole.chunked = false;
  EXPECT_EQ(answered.body, generated_body(whole));
  EXPECT_NE(answered.headers.find("Transfer-Encoding: chunked"), std::string::npos);
  EXPECT_EQ(answered.headers.find("Content-Length"), std::string::npos);
}

}  // namespace
}  // namespace plivex::fake
