#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sequence/Sequence.h"

namespace engine {

enum class WebRequestStatus {
    Pending,
    Succeeded,    // an answer with an HTTP status below 400
    HttpError,    // an answer with status 400 or above; its body is kept
    NetworkError, // no answer: refused, unreachable, timed out, bad certificate, malformed URL
};

// One HTTP(S) GET, sent on a worker thread and completed on the main thread, so a timed
// sequence can wait for it whatever its outcome:
//
//     auto request = WebRequest::Get(url);
//     co_await Wait::For(request);
//
// The request is sent once (redirects are followed, nothing is retried), with certificate
// checks on and a time limit for the whole exchange. isDone() and every result change only on
// the main thread at the start of a frame, after the worker has finished. Dropping the last
// handle early lets the request run out in the background and its answer is thrown away.
class WebRequest final : public AsyncOperation {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10'000};
    // Answers beyond this are cut off and the request counts as a network error.
    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;

    // `url` is complete: the caller builds and encodes its query (see Escape).
    [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url, std::chrono::milliseconds timeout = kDefaultTimeout);
    // Percent-encodes everything but ASCII letters, digits and "-._~", for a query value.
    [[nodiscard]] static std::string Escape(std::string_view text);

    // Requests made from now on trust the certificates of this PEM file instead of the system's
    // (a tester's own server, a test's loopback server); an empty path goes back to the system's.
    // Certificate checks stay on either way.
    static void SetTrustedCertificates(std::filesystem::path pemFile);

    ~WebRequest() override;

    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] WebRequestStatus status() const;
    [[nodiscard]] bool succeeded() const { return status() == WebRequestStatus::Succeeded; }
    // The HTTP status of the answer; 0 while pending and when no answer came.
    [[nodiscard]] long responseCode() const;
    // Empty unless the request failed: "HTTP 404" or what the network layer reported.
    [[nodiscard]] const std::string& error() const;
    // 0 unless the request failed: the HTTP status of an HttpError, the network layer's error
    // number (libcurl's) of a NetworkError.
    [[nodiscard]] int errorCode() const;
    // The answer's body (callers may ignore it).
    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] const std::string& url() const;

    // Blocks the calling thread until the worker has finished or `limit` has passed; isDone()
    // still changes only at the next frame. For tests and for shutdown.
    bool WaitForWorker(std::chrono::milliseconds limit) const;

    // The state shared with the worker thread (defined in the .cpp).
    struct Job;

private:
    friend class Engine;
    // Completes the requests whose worker has finished; the engine calls it at the start of
    // every frame.
    static void DeliverFinished();

    explicit WebRequest(std::shared_ptr<Job> job) : job_(std::move(job)) {}
    std::shared_ptr<Job> job_;
};

} // namespace engine
