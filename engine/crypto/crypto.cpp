/*
 * Wraps OpenSSL for signature checks and digests, and does Base64 by hand. The digest functions
 * share one helper, which owns the context and lets the caller push the bytes, so memory and files
 * take the same path. OpenSSL objects and the file sit in unique_ptrs, so an early return frees
 * what was made so far. Failures come back as false, nullopt or, for the in-memory digests, an
 * empty string.
 */
#include "engine/crypto/crypto.hpp"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <array>
#include <cstdio>
#include <limits>
#include <memory>

namespace eng {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
// unique_ptr skips its deleter for null, so a failed fopen() never reaches fclose().
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// Writes the high half of each byte first: 0xa7 becomes "a7".
std::string hex(const unsigned char* bytes, unsigned n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (unsigned i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

// One digest over pieces fed by `feed`; empty on an OpenSSL failure.
template <class Feed>
std::optional<std::string> digest(const EVP_MD* md, Feed feed) {
    // `feed` gets an update function to call as often as it likes, and returns false to give the
    // digest up. Feeding nothing is valid and gives the digest of empty input.
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return std::nullopt;
    if (!feed([&](const void* p, size_t n) { return EVP_DigestUpdate(ctx.get(), p, n) == 1; })) return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &n) != 1) return std::nullopt;
    return hex(out.data(), n);
}

// A failure becomes an empty string, which cannot be mistaken for a digest: SHA-256 gives 64
// characters and MD5 gives 32.
std::string digest_of(const EVP_MD* md, std::string_view data) {
    auto r = digest(md, [&](auto update) { return update(data.data(), data.size()); });
    return r.value_or(std::string());
}

// Gives -1 for anything outside the alphabet, "=" included, which is how base64_decode() refuses
// padding in the wrong place.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

bool verify_rsa_sha256(std::string_view message, std::string_view signature, std::string_view public_key_pem) {
    // The BIO takes its length as an int, and a negative one would make it look for a terminating
    // zero, which a string_view need not have.
    if (public_key_pem.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    // The BIO reads the caller's bytes in place, so public_key_pem must outlive it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(public_key_pem.data(), static_cast<int>(public_key_pem.size())));
    if (!bio) return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return false;

    MdCtx ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;  // owned by ctx
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), &pctx, EVP_sha256(), nullptr, key.get()) != 1) return false;
    if (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1) return false;
    const int ok =
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(message.data()), message.size());
    // The call gives 1 for a match, 0 for a mismatch and possibly a negative value for other
    // errors, so only an exact 1 may count as success.
    return ok == 1;
}

std::string sha256_hex(std::string_view data) {
    return digest_of(EVP_sha256(), data);
}

std::string md5_hex(std::string_view data) {
    return digest_of(EVP_md5(), data);
}

std::optional<std::string> sha256_file_hex(const std::string& path) {
    std::unique_ptr<std::FILE, FileClose> f(std::fopen(path.c_str(), "rb"));
    if (!f) return std::nullopt;
    return digest(EVP_sha256(), [&](auto update) {
        std::array<char, 64 * 1024> buf;
        for (;;) {
            const size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
            if (n > 0 && !update(buf.data(), n)) return false;
            // A short read means end of file or an error, and ferror() tells which. A file of
            // exactly 64 KiB takes a second read of 0 bytes, which ends the loop without an
            // update.
            if (n < buf.size()) return std::ferror(f.get()) == 0;
        }
    });
}

std::string base64_encode(std::string_view data) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended over their neighbours. "Man"
        // packs to 0x4d616e, whose four 6-bit parts 19, 22, 5 and 46 give "TWFu".
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16) |
                           (static_cast<unsigned char>(data[i + 1]) << 8) | static_cast<unsigned char>(data[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const size_t rest = data.size() - i;
    // One byte left gives two characters and "==" ("M" is "TQ=="); two give three and "=" ("Ma" is
    // "TWE=").
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    // Empty text passes and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t used = last ? 4 - pad : 4;
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int d = 0;
            if (k < used) {
                d = base64_value(text[i + k]);
                if (d < 0) return std::nullopt;
            }
            // Padding places shift in zeros, so the bytes sit at the same bits of v whatever the
            // padding.
            v = (v << 6) | static_cast<unsigned>(d);
        }
        // Bits that padding drops must be zero, so each byte string has one text.
        if (used == 3 && (v & 0xff) != 0) return std::nullopt;
        // "TQ==" gives 0x4d0000 and passes; "TR==" gives 0x4d1000, the same first byte with a
        // stray bit, and is refused.
        if (used == 2 && (v & 0xffff) != 0) return std::nullopt;
        out += static_cast<char>((v >> 16) & 0xff);
        if (used >= 3) out += static_cast<char>((v >> 8) & 0xff);
        if (used == 4) out += static_cast<char>(v & 0xff);
    }
    return out;
}

}  // namespace eng
