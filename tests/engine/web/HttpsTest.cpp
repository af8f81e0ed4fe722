#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/web/Reachability.h"
#include "engine/web/WebClient.h"
#include "tests/engine/web/LocalHttpServer.h"

using namespace engine;

namespace {

// A self-signed certificate for 127.0.0.1, made for the test: no system trusts it.
bool MakeSelfSigned(const std::filesystem::path& cert, const std::filesystem::path& key) {
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    if (!pkey) return false;
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    X509_sign(x, pkey, EVP_sha256());
    std::FILE* c = std::fopen(cert.c_str(), "wb");
    std::FILE* k = std::fopen(key.c_str(), "wb");
    const bool ok =
        c && k && PEM_write_X509(c, x) && PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(x);
    EVP_PKEY_free(pkey);
    return ok;
}

}  // namespace

TEST(HttpsTest, AnUntrustedCertificateIsRefused) {
    Reachability::SetMode(ReachabilityMode::Online);
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(MakeSelfSigned(dir / "cert.pem", dir / "key.pem"));
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    std::atomic<int> served{0};
    server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret", "text/plain");
    });
    // Binding happens before the thread starts, so the port is already known when the URL is
    // built.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    WebClient client;
    auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/x");
    // Shorter than the 8-second polling limit, so a stuck request ends by its own timeout first.
    r->timeout = 5;
    client.Send(r);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!r->isDone() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_TRUE(r->text().empty());
    // The handler did not run, so the refusal came during the handshake.
    EXPECT_EQ(served.load(), 0);
    server.stop();
    // listen_after_bind returns only once stop() was called, so the join must follow it.
    thread.join();
    std::filesystem::remove_all(dir);
    Reachability::SetMode(ReachabilityMode::System);
}
