// SPDX-License-Identifier: MIT
#include "self_signed_cert.hpp"

#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace plivex::fake {

namespace {

// Makes a short-lived P-256 certificate signed with its own key, and writes both as PEM text.
// make_self_signed_cert sets the fields, adds the extensions and signs last, since the signature
// covers all that was set before. check turns a failed OpenSSL step into std::runtime_error, and
// owning pointers free what was made so far.
void check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string("certificate: ") + what);
  }
}

void add_extension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is passed as both issuer and subject, as it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, "extension");
  const int added = X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so this one is freed here, before the check below can throw.
  X509_EXTENSION_free(ext);
  check(added == 1, "add extension");
}

template <typename Write>
std::string to_pem(Write write) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  check(bio && write(bio.get()) == 1, "PEM");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  // data points into the BIO's own memory, so the text is copied before bio is freed.
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

std::string SelfSignedCert::cert_pem() const {
  return to_pem([this](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
}

std::string SelfSignedCert::key_pem() const {
  return to_pem([this](BIO* bio) {
    return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
}

SelfSignedCert make_self_signed_cert() {
  SelfSignedCert result;
  result.key.reset(EVP_EC_gen("P-256"));
  check(result.key != nullptr, "key");
  result.cert.reset(X509_new());
  X509* cert = result.cert.get();
  check(cert != nullptr, "new");
  check(X509_set_version(cert, X509_VERSION_3) == 1, "version");

  unsigned char serial_bytes[16];
  check(RAND_bytes(serial_bytes, sizeof serial_bytes) == 1, "serial");
  // Clearing the top bit keeps the serial below 2^127, so it is a positive integer that fits in 16
  // bytes.
  serial_bytes[0] &= 0x7F;
  std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(
      BN_bin2bn(serial_bytes, sizeof serial_bytes, nullptr), BN_free);
  check(serial && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr,
        "serial");

  // Starting an hour back tolerates a client clock that runs slightly behind.
  check(X509_gmtime_adj(X509_getm_notBefore(cert), -60 * 60) != nullptr, "not before");
  check(X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60) != nullptr, "not after");
  check(X509_set_pubkey(cert, result.key.get()) == 1, "public key");

  X509_NAME* name = X509_get_subject_name(cert);
  const auto* common_name = reinterpret_cast<const unsigned char*>("Fake Plivex service");
  check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, common_name, -1, -1, 0) == 1, "name");
  check(X509_set_issuer_name(cert, name) == 1, "issuer");

  add_extension(cert, NID_basic_constraints, "critical,CA:TRUE");
  add_extension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  add_extension(cert, NID_ext_key_usage, "serverAuth");
  // The "hash" is computed from the public key, so X509_set_pubkey must come first.
  add_extension(cert, NID_subject_key_identifier, "hash");
  add_extension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");

  check(X509_sign(cert, result.key.get(), EVP_sha256()) > 0, "sign");
  return result;
}

}  // namespace plivex::fake
