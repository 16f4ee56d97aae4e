/*
 * Sends each GET on its own thread through libcurl and hands the outcome over at a later Deliver
 * call. Get fills a Job and Workers starts its thread; Send writes the outcome into the Job, the
 * thread marks it finished under the mutex, and Deliver joins the thread and sets delivered, which
 * opens the getters. Handle, thread and in-flight list share ownership of the Job, so it outlives
 * a dropped handle. The list and the delivered flag have no lock, so Get, Deliver and the getters
 * belong on one thread.
 */
#include "engine/net/WebRequest.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// The state shared by the caller's handle, the worker thread and the main-thread delivery.
// The worker writes the outcome and then sets `finished` under the lock; the main thread reads
// the outcome only after seeing `finished`, and publishes it by setting `delivered`.
struct WebRequest::Job {
    std::string url;
    std::string trustedCertificates; // empty: the system's
    std::chrono::milliseconds timeout;
    // Must be joined before the Job is destroyed, since destroying a joinable std::thread ends the
    // program.
    std::thread worker;
    std::atomic<bool> cancel{false};

    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;

    WebRequestStatus outcome = WebRequestStatus::Pending;
    long responseCode = 0;
    int errorCode = 0;
    std::string error;
    std::string body;

    bool delivered = false; // main thread only
};

namespace {

using Job = WebRequest::Job;

// libcurl calls this for each piece of the body, and a return value other than the piece's size
// aborts the transfer. A body of exactly 1,048,576 bytes is accepted; one more byte is refused.
std::size_t AppendAnswer(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& job = *static_cast<Job*>(user);
    const std::size_t bytes = size * count;
    if (job.body.size() + bytes > WebRequest::kMaxAnswerBytes)
        return 0; // stops the transfer with a write error
    job.body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort the transfer, which Send then records as a network error.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Job*>(user)->cancel.load() ? 1 : 0;
}

// Runs on the worker thread and writes the outcome fields without the lock; that works because
// they are read only after finished has been seen under the lock.
void Send(Job& job)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        job.outcome = WebRequestStatus::NetworkError;
        job.errorCode = CURLE_FAILED_INIT;
        job.error = "the network layer could not start a request";
        return;
    }
    // Zeroed so that the check below can tell whether libcurl wrote a message; it must live until
    // the transfer is over.
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeout = static_cast<long>(job.timeout.count());
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.trustedCertificates.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, job.trustedCertificates.c_str());
    // Both lists are needed: the first limits the request's own URL, the second the targets of
    // redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "spellhands");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
    // Progress calls are off by default; without this line CheckCancel would not run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.responseCode);
    curl_easy_cleanup(curl);

    if (result != CURLE_OK) {
        job.outcome = WebRequestStatus::NetworkError;
        // A status may already have arrived, such as 200 before a body that grew too large; the
        // header promises 0 when a request ends as a network error.
        job.responseCode = 0;
        job.errorCode = static_cast<int>(result);
        job.error = result == CURLE_WRITE_ERROR ? fmt::format("the answer is over {} bytes", WebRequest::kMaxAnswerBytes)
                                                : std::string(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
    } else if (job.responseCode >= 400) {
        job.outcome = WebRequestStatus::HttpError;
        job.errorCode = static_cast<int>(job.responseCode);
        job.error = fmt::format("HTTP {}", job.responseCode);
    } else {
        job.outcome = WebRequestStatus::Succeeded;
    }
}

// Requests in flight. Delivery runs on the main thread at the start of every frame; at exit the
// remaining requests are cancelled and their threads joined, so none outlives the program.
class Workers {
public:
    static Workers& Instance()
    {
        static Workers workers;
        return workers;
    }

    void Start(const std::shared_ptr<Job>& job)
    {
        // The lambda holds its own reference, so the Job stays valid while Send works on it.
        job->worker = std::thread([job] {
            Send(*job);
            const std::lock_guard lock(job->mutex);
            job->finished = true;
            job->finishedSignal.notify_all();
        });
        inFlight_.push_back(job);
    }

    void Deliver()
    {
        std::erase_if(inFlight_, [](const std::shared_ptr<Job>& job) {
            {
                const std::lock_guard lock(job->mutex);
                if (!job->finished)
                    return false;
            }
            // The worker has already set finished, so this waits only for the thread to wind down.
            // Erasing the entry may then release the Job.
            job->worker.join();
            job->delivered = true;
            return true;
        });
    }

    Workers(const Workers&) = delete;

private:
    // Runs when Instance() is first used, before the first worker thread starts.
    Workers() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~Workers()
    {
        // All requests are told to stop before the first join, so they wind down together instead
        // of one after another.
        for (const auto& job : inFlight_)
            job->cancel = true;
        for (const auto& job : inFlight_)
            job->worker.join();
        curl_global_cleanup();
    }

    std::vector<std::shared_ptr<Job>> inFlight_;
};

// The getters return references, so an undelivered request needs a string that outlives the call.
const std::string kNoText;

// Main thread only, like every request's start.
std::string& TrustedCertificates()
{
    static std::string file;
    return file;
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::chrono::milliseconds timeout)
{
    auto job = std::make_shared<Job>();
    job->url = std::move(url);
    // Copied into the Job, so a later SetTrustedCertificates neither affects this request nor
    // races with its thread.
    job->trustedCertificates = TrustedCertificates();
    // libcurl reads a timeout of 0 as no limit at all, so zero and negative values become 1 ms.
    job->timeout = std::max(timeout, std::chrono::milliseconds(1));
    Workers::Instance().Start(job);
    return std::shared_ptr<WebRequest>(new WebRequest(job));
}

WebRequest::~WebRequest() = default;

void WebRequest::DeliverFinished() { Workers::Instance().Deliver(); }

bool WebRequest::isDone() const { return job_->delivered; }
WebRequestStatus WebRequest::status() const { return job_->delivered ? job_->outcome : WebRequestStatus::Pending; }
long WebRequest::responseCode() const { return job_->delivered ? job_->responseCode : 0; }
const std::string& WebRequest::error() const { return job_->delivered ? job_->error : kNoText; }
int WebRequest::errorCode() const { return job_->delivered ? job_->errorCode : 0; }
const std::string& WebRequest::text() const { return job_->delivered ? job_->body : kNoText; }
const std::string& WebRequest::url() const { return job_->url; }

// Returns true if the worker has finished, at once if it already had, and false when the limit
// runs out. It neither joins nor delivers.
bool WebRequest::WaitForWorker(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(job_->mutex);
    return job_->finishedSignal.wait_for(lock, limit, [this] { return job_->finished; });
}

void WebRequest::SetTrustedCertificates(std::filesystem::path pemFile) { TrustedCertificates() = pemFile.string(); }

std::string WebRequest::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // A plain char may be signed; as unsigned, the two UTF-8 bytes of "é" come out as %C3%A9,
        // and a space as %20.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
                                byte == '.' || byte == '_' || byte == '~';
        if (unreserved)
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", byte);
    }
    return escaped;
}

} // namespace engine
