/*
 * Checks the crypto helpers against known vectors and against keys and signatures made on the spot
 * with OpenSSL. Chave generates a key pair, signs with it and exports the public half as PEM,
 * which gives verify_rsa_sha256 its three inputs. The refusals in the RSA test change one input at
 * a time, so each has a single cause. A missing file and malformed Base64 are expected to give an
 * empty optional.
 */
#include "engine/crypto/crypto.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <memory>
#include <string>

#include "comum/pasta_temporaria.hpp"

namespace {

struct Chave {
    // The deleter makes a Chave movable but not copyable, so each key is freed once.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k{nullptr, EVP_PKEY_free};

    static Chave rsa(unsigned bits = 2048) {
        Chave c;
        // The key size travels through a variadic call that reads a size_t for RSA, so the cast is
        // needed: a plain unsigned could be read with the wrong width.
        c.k.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
        return c;
    }
    static Chave ec() {
        Chave c;
        c.k.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
        return c;
    }
    std::string pem_publica() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, k.get());
        char* p = nullptr;
        // p points into the BIO's own memory, so the text must be copied out before BIO_free.
        const long n = BIO_get_mem_data(bio, &p);
        std::string out(p, static_cast<size_t>(n));
        BIO_free(bio);
        return out;
    }
    std::string assinar(std::string_view msg) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, k.get());
        size_t n = 0;
        // With a null buffer this only asks for the largest possible signature size. The second
        // call takes n as the capacity and writes back the real length, which can be shorter for
        // ECDSA, hence the resize.
        EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(msg.data()), msg.size());
        std::string sig(n, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n,
                       reinterpret_cast<const unsigned char*>(msg.data()), msg.size());
        sig.resize(n);
        EVP_MD_CTX_free(ctx);
        return sig;
    }
};

}  // namespace

TEST(Crypto, RsaSha256Verify) {
    const Chave chave = Chave::rsa();
    const Chave outra = Chave::rsa();
    const std::string msg =
        "1.4.2|7|4.2.1|conteudo_1.4.2.pck|9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    const std::string sig = chave.assinar(msg);
    const std::string pem = chave.pem_publica();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(pem.rfind("-----BEGIN PUBLIC KEY-----", 0), 0u);

    EXPECT_TRUE(eng::verify_rsa_sha256(msg, sig, pem));

    std::string mexida = msg;
    mexida[0] = '2';
    EXPECT_FALSE(eng::verify_rsa_sha256(mexida, sig, pem));
    std::string sig_mexida = sig;
    // One flipped bit in the middle keeps the length, so the refusal cannot come from a size
    // check.
    sig_mexida[sig.size() / 2] ^= 1;
    EXPECT_FALSE(eng::verify_rsa_sha256(msg, sig_mexida, pem));
    EXPECT_FALSE(eng::verify_rsa_sha256(msg, sig, outra.pem_publica()));
    EXPECT_FALSE(eng::verify_rsa_sha256(msg, "", pem));
    EXPECT_FALSE(eng::verify_rsa_sha256(msg, sig, ""));
    // Half of the PEM text has lost its END line.
    EXPECT_FALSE(eng::verify_rsa_sha256(msg, sig, pem.substr(0, pem.size() / 2)));
}

TEST(Crypto, RsaVerifyRefusesOtherKeyKinds) {
    const Chave ec = Chave::ec();
    const std::string msg = "mensagem";
    // A valid ECDSA signature under an EC key is still not the RSA signature asked for.
    EXPECT_FALSE(eng::verify_rsa_sha256(msg, ec.assinar(msg), ec.pem_publica()));
}

TEST(Crypto, DigestVectors) {
    struct Caso {
        std::string entrada, sha256, md5;
    };
    const Caso casos[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(eng::sha256_hex(c.entrada), c.sha256) << c.entrada;
        EXPECT_EQ(eng::md5_hex(c.entrada), c.md5) << c.entrada;
    }
}

TEST(Crypto, Sha256OfFileStreamsPastOneChunk) {
    PastaTemporaria pasta;
    const std::string caminho = pasta.caminho() + "/pacote.pck";
    {
        std::ofstream f(caminho, std::ios::binary);
        f << std::string(1000000, 'a');  // the long FIPS vector, larger than one read
    }
    EXPECT_EQ(eng::sha256_file_hex(caminho), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // A file that cannot be opened gives no value, not the digest of empty input.
    EXPECT_EQ(eng::sha256_file_hex(pasta.caminho() + "/nada.pck"), std::nullopt);
}

TEST(Crypto, Base64RoundTripsEveryLength) {
    std::string bytes;
    // Lengths 0 to 69 go through every remainder modulo 3, and so through every form of padding.
    // The bytes start at 200, 237 and then 274, which wraps to 18, so values above 127 are covered
    // too.
    for (int i = 0; i < 70; ++i) {
        const std::string texto = eng::base64_encode(bytes);
        EXPECT_EQ(eng::base64_decode(texto), bytes) << texto;
        bytes += static_cast<char>(i * 37 + 200);
    }
    EXPECT_EQ(eng::base64_encode("foob"), "Zm9vYg==");
    EXPECT_EQ(eng::base64_decode("Zm9vYmFy"), "foobar");
}

TEST(Crypto, Base64RefusesJunk) {
    // Besides wrong lengths, whitespace and misplaced padding, this refuses unused bits that are
    // not zero: in "Zh==" the h is 33, whose low four bits should be zero, as in "Zg==". The
    // characters - and _ belong to the URL-safe alphabet and are refused as well.
    for (const char* lixo :
         {"Zm9vYg=", "Zm9vY", "Zm9v Yg==", "Zm9vYg==\n", "Zm9v\nYmFy", "Zm=vYmFy", "Zg=a", "Zm9vYg=a",
          "Zh==", "Zm9=", "====", "A===", "Zm9v!mFy", "Zm9vYmF-", "Zm9vYmF_", "Zm9vYg==Zm9v"}) {
        EXPECT_EQ(eng::base64_decode(lixo), std::nullopt) << lixo;
    }
    EXPECT_EQ(eng::base64_decode(""), "");
}
