/*
 * Runs a small HTTPS server inside the test process and records what clients send to it. The
 * constructor makes the certificate, binds a free port and starts one thread, which takes
 * connections one at a time, answers them and stores their request lines. The results pass from
 * that thread to the test under one mutex, and a condition variable wakes a test that waits for
 * requests. The destructor wakes the thread through a pipe and joins it before it releases
 * anything the thread uses.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace game::testing {

// An HTTPS server on 127.0.0.1 on a thread of the test, with a self-signed certificate made
// when it starts (for 127.0.0.1 only, valid for an hour; its key never leaves memory). The
// certificate is written to `certificateFile()` for the client to trust. Every TCP connection is
// counted, also one that never completes the TLS handshake (a plain-HTTP client); the request
// line of each request that does is kept, and answered "200 ok".
class LoopbackHttpsServer {
public:
    explicit LoopbackHttpsServer(std::filesystem::path certificateFile) : certificateFile_(std::move(certificateFile))
    {
        // A step that fails leaves the thread unstarted, so running() stays false, and the
        // destructor still releases whatever was made until then.
        if (!MakeCertificate() || !Listen() || pipe(wake_) != 0)
            return;
        // The thread starts in the constructor's body, when the mutex and the condition variable,
        // declared after thread_, are already constructed.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpsServer()
    {
        if (thread_.joinable()) {
            // One byte makes the pipe readable and ends the unlimited poll in Serve. A client
            // being answered is finished first, so the join may have to wait for it.
            [[maybe_unused]] const auto written = write(wake_[1], "x", 1);
            thread_.join();
        }
        // Descriptors start at -1, so those never opened are skipped; the OpenSSL free functions
        // below accept null in the same way.
        for (int fd : {listener_, wake_[0], wake_[1]})
            if (fd >= 0)
                close(fd);
        SSL_CTX_free(context_);
        X509_free(certificate_);
        EVP_PKEY_free(key_);
        // With an error_code, remove reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove(certificateFile_, ignored);
    }
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;

    [[nodiscard]] bool running() const { return thread_.joinable(); }
    [[nodiscard]] const std::filesystem::path& certificateFile() const { return certificateFile_; }
    [[nodiscard]] std::string Address(const std::string& scheme, const std::string& path) const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Returns a copy made under the lock, since the serving thread may append while the caller
    // reads.
    [[nodiscard]] std::vector<std::string> RequestLines() const
    {
        const std::lock_guard lock(mutex_);
        return requestLines_;
    }
    [[nodiscard]] int Connections() const
    {
        const std::lock_guard lock(mutex_);
        return connections_;
    }
    // Blocks until `count` requests have come or `limit` has passed.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const
    {
        std::unique_lock lock(mutex_);
        // wait_for releases the mutex while it sleeps, so the serving thread can add lines, and it
        // tests the condition first: if enough requests are already there it returns true at once.
        // The count is of all requests since the start, not of those since the last call.
        return arrived_.wait_for(lock, limit, [&] { return requestLines_.size() >= count; });
    }

private:
    bool MakeCertificate()
    {
        key_ = EVP_EC_gen("P-256");
        certificate_ = X509_new();
        if (key_ == nullptr || certificate_ == nullptr)
            return false;
        // X.509 versions are numbered from zero here: 2 means version 3, the one that can carry
        // the extensions added below.
        X509_set_version(certificate_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
        // Both offsets are seconds from now. Starting a minute back keeps a new certificate from
        // being taken as not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(certificate_), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate_), 3600);
        X509_set_pubkey(certificate_, key_);
        X509_NAME* name = X509_get_subject_name(certificate_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate_, name);
        X509V3_CTX extensions;
        X509V3_set_ctx_nodb(&extensions);
        X509V3_set_ctx(&extensions, certificate_, certificate_, nullptr, nullptr, 0);
        // The client connects by address, so the address has to stand among the alternative names
        // as an IP entry. CA:TRUE lets the certificate act as its own root once the client trusts
        // the file.
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &extensions, nid, value);
            if (extension == nullptr)
                return false;
            X509_add_ext(certificate_, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes after all fields and extensions, because the signature covers them and a
        // later change would invalidate it.
        if (X509_sign(certificate_, key_, EVP_sha256()) == 0)
            return false;
        FILE* file = std::fopen(certificateFile_.c_str(), "w");
        if (file == nullptr)
            return false;
        // The result is kept and judged at the end, so the file is closed even when the write
        // failed.
        const bool written = PEM_write_X509(file, certificate_) == 1;
        std::fclose(file);
        context_ = SSL_CTX_new(TLS_server_method());
        return written && context_ != nullptr && SSL_CTX_use_certificate(context_, certificate_) == 1 && SSL_CTX_use_PrivateKey(context_, key_) == 1;
    }

    bool Listen()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0)
            return false;
        // The zeroed address asked for port 0, so the system has picked a free port, and
        // getsockname reads it back for Address(). Test programs can thus run side by side.
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        return true;
    }

    void Serve()
    {
        while (true) {
            pollfd watched[] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            // The pipe is checked before accept, so a stop takes effect even when another client
            // is already waiting.
            if (poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0)
                break;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            {
                // The lock ends with this block, because Answer takes the same mutex and would
                // otherwise block forever.
                const std::lock_guard lock(mutex_);
                ++connections_;
            }
            Answer(client);
            close(client);
        }
    }

    void Answer(int client)
    {
        // Clients are served one after another, so one that connects and stays silent would hold
        // up the next ones and the destructor; each receive therefore gives up after two seconds.
        timeval limit{2, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* tls = SSL_new(context_);
        SSL_set_fd(tls, client);
        if (SSL_accept(tls) == 1) {
            std::string head;
            char buffer[4096];
            // One read may bring only a part of the header, so the pieces are joined until the
            // blank line that ends it. The whole text is searched each time, because the blank
            // line itself may be split between two reads.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const int got = SSL_read(tls, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            SSL_write(tls, answer.data(), static_cast<int>(answer.size()));
            SSL_shutdown(tls);
            // The line is stored after the answer is sent, so a client can have its reply a moment
            // before the line is visible. A test has to wait for the line and not infer it from
            // the reply.
            const std::lock_guard lock(mutex_);
            requestLines_.push_back(head.substr(0, head.find("\r\n")));
            arrived_.notify_all();
        }
        SSL_free(tls);
        // OpenSSL keeps errors in a queue for each thread, and a failed handshake leaves entries
        // there that could be taken for errors of the next connection.
        ERR_clear_error();
    }

    std::filesystem::path certificateFile_;
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    // Serve polls the read end, [0], and the destructor writes to [1].
    int wake_[2] = {-1, -1};
    std::thread thread_;
    // Guards connections_ and requestLines_; mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    int connections_ = 0;
    std::vector<std::string> requestLines_;
};

} // namespace game::testing
