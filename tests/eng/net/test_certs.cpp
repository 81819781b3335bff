/*
 * Makes a throwaway certificate authority and a server certificate signed by it, both in memory,
 * and returns them with the server key as PEM text. The authority has to be finished first,
 * because the server certificate copies its name and key identifier and is signed with its key.
 */
#include "eng/net/test_certs.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

std::string pem_of(const auto& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* p = nullptr;
    const long n = BIO_get_mem_data(bio, &p);
    // The pointer refers to memory the BIO owns, so the text is copied before BIO_free.
    std::string out(p, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

void add_ext(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Some extensions are computed from these certificates: "hash" reads the subject's public key,
    // and "keyid" reads the issuer's key identifier. Both must already be set.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("certificate extension");
    // X509_add_ext stores a copy, so the extension is still ours to free; -1 appends it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* new_cert(EVP_PKEY* key, const char* cn, long serial) {
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting an hour in the past allows for small clock differences; it ends a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    return cert;
}

}  // namespace

TestCertificates make_test_certificates(const std::string& host) {
    EVP_PKEY* ca_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (!ca_key || !key) throw std::runtime_error("key generation");

    X509* ca = new_cert(ca_key, "Duelo Teste CA", 1);
    // Issuer and subject are the same, which makes this the self-signed root.
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    add_ext(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    add_ext(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    add_ext(ca, ca, NID_subject_key_identifier, "hash");
    // The signature covers the extensions, so it comes after the last of them.
    X509_sign(ca, ca_key, EVP_sha256());

    X509* cert = new_cert(key, host.c_str(), 2);
    X509_set_issuer_name(cert, X509_get_subject_name(ca));
    add_ext(cert, ca, NID_basic_constraints, "critical,CA:FALSE");
    add_ext(cert, ca, NID_subject_alt_name, ("DNS:" + host).c_str());
    add_ext(cert, ca, NID_ext_key_usage, "serverAuth");
    add_ext(cert, ca, NID_authority_key_identifier, "keyid:always");
    // Signed with the authority's key, not its own, which is what lets ca_pem verify it.
    X509_sign(cert, ca_key, EVP_sha256());

    TestCertificates out;
    out.ca_pem = pem_of([&](BIO* b) { PEM_write_bio_X509(b, ca); });
    out.cert_pem = pem_of([&](BIO* b) { PEM_write_bio_X509(b, cert); });
    out.key_pem = pem_of([&](BIO* b) { PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(ca_key);
    return out;
}
