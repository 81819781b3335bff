#pragma once
#include <optional>
#include <string>
#include <string_view>

// Checks for what comes from outside: signed manifests, downloaded packs,
// encoded fields. Everything answers "no" (false or nothing) on bad input and
// never throws. Safe from any thread.
namespace eng {

// Signatures
// True when `signature` is an RSA PKCS#1 v1.5 signature of the SHA-256 digest
// of `message` under the RSA key in `public_key_pem` ("BEGIN PUBLIC KEY").
// A key that does not load, or is not RSA, answers false.
bool verify_rsa_sha256(std::string_view message, std::string_view signature, std::string_view public_key_pem);

// Digests, as lower-case hexadecimal
std::string sha256_hex(std::string_view data);
std::optional<std::string> sha256_file_hex(const std::string& path);  // read in chunks; nothing if unreadable
std::string md5_hex(std::string_view data);

// Base64 (standard alphabet, with padding)
std::string base64_encode(std::string_view data);
// Strict: a length that is a multiple of 4, only the alphabet, "=" only as the
// last one or two characters, and zero bits in the padding. No white space.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace eng
