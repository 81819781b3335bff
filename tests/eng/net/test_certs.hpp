#pragma once
#include <string>

// A certificate authority and a server certificate it signed, made in memory
// for one test run, so no key ever sits in the tree.
struct TestCertificates {
    std::string ca_pem;    // trust this to accept the server
    std::string cert_pem;  // the server's certificate, valid for `host` only
    std::string key_pem;   // the server's private key
};

TestCertificates make_test_certificates(const std::string& host);
