/*
 * Tests HTTP GET requests against a small server that runs on its own thread on the loopback
 * address. A worker does the transfer, but a request stays pending until the main thread runs a
 * frame, so tests wait for the worker first and then run one. The fixture makes a fresh server for
 * each test, and the request lines the server keeps show what was really sent. A component with a
 * waiting sequence checks that delivery and resumption fall in the same frame.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

// A TCP socket bound to an ephemeral port on 127.0.0.1; listening only when asked.
int BindLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back, so test runs
    // side by side don't collide.
    address.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A tiny HTTP/1.1 server on a thread of the test: answers each path from a table, holds
// "/silent" open without answering, and keeps the request lines it saw.
class LoopbackHttpServer {
public:
    struct Answer {
        int status;
        std::string body;
    };

    // The socket is listening before the thread starts, so the port is known and early connections
    // queue up until Serve accepts them. On a failure no thread is started, which running()
    // reports.
    explicit LoopbackHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers))
    {
        listener_ = BindLoopback(port_);
        if (listener_ < 0 || listen(listener_, 8) != 0 || pipe(wake_) != 0)
            return;
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer()
    {
        if (thread_.joinable()) {
            // The byte wakes Serve from its endless poll. The descriptors are closed only after
            // the join, because the thread uses them until then.
            [[maybe_unused]] const auto written = write(wake_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listener_, wake_[0], wake_[1]})
            if (fd >= 0)
                close(fd);
    }

    [[nodiscard]] bool running() const { return thread_.joinable(); }
    [[nodiscard]] std::string Url(const std::string& pathAndQuery) const { return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery; }
    [[nodiscard]] std::vector<std::string> RequestLines() const
    {
        const std::lock_guard lock(mutex_);
        return requestLines_;
    }

private:
    void Serve()
    {
        std::vector<int> held;
        while (true) {
            pollfd watched[] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0)
                break;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::string request = ReadHead(client);
            const std::string line = request.substr(0, request.find("\r\n"));
            {
                const std::lock_guard lock(mutex_);
                // Recorded before the answer goes out, so a client that has its answer can rely on
                // finding its line here.
                requestLines_.push_back(line);
            }
            // Skips the four characters of "GET " and stops at the next space: "GET /log?p0=1
            // HTTP/1.1" gives "/log?p0=1", and the route below is then "/log".
            const std::string path = line.size() > 4 ? line.substr(4, line.find(' ', 4) - 4) : "";
            const std::string route = path.substr(0, path.find('?'));
            if (route == "/silent") {
                // Closing would show the client an end of connection; keeping it open leaves the
                // client's own timeout to end the request.
                held.push_back(client);
                continue;
            }
            const auto found = answers_.find(route);
            const Answer answer = found != answers_.end() ? found->second : Answer{404, "no such page"};
            const std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " Test\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                         "\r\nConnection: close\r\n\r\n" + answer.body;
            // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE and
            // could end the test process.
            [[maybe_unused]] const auto sent = send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
        for (int client : held)
            close(client);
    }

    static std::string ReadHead(int client)
    {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            // Two seconds without data end the read, and what came so far is returned, so a
            // stalled client can't hold up the single server thread for good.
            if (poll(&readable, 1, 2000) <= 0)
                break;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    }

    // Filled before the thread starts and only read after that, so it needs no lock.
    std::map<std::string, Answer> answers_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    // Guards requestLines_, which the server thread appends to while a test may be copying it.
    mutable std::mutex mutex_;
    std::vector<std::string> requestLines_;
};

class WebGet : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Only loopback: a proxy set for the machine must not see these requests.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        ASSERT_TRUE(server_.running());
    }

    // Waits for the worker, then shows that completion still waits for the main thread's frame.
    static void Complete(const std::shared_ptr<WebRequest>& request)
    {
        // No frame may run between sending a request and calling this, or it might already be
        // delivered and the pending checks would fail. A failed assertion leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(request->WaitForWorker(10s)) << request->url();
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(request->status(), WebRequestStatus::Pending);
        Frames(1);
        EXPECT_TRUE(request->isDone());
    }

    LoopbackHttpServer server_{{{"/log", {200, "logged"}}, {"/gone", {410, "gone for good"}}}};
};

TEST_F(WebGet, ASuccessfulGetCompletesOnTheMainThreadAtTheNextFrameWithItsAnswer)
{
    const auto request = WebRequest::Get(server_.Url("/log?deviceId=abc&p0=" + WebRequest::Escape("14:05\nhello world")));
    Complete(request);
    EXPECT_EQ(request->status(), WebRequestStatus::Succeeded);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->errorCode(), 0);
    EXPECT_EQ(request->text(), "logged");
    EXPECT_EQ(server_.RequestLines(), std::vector<std::string>{"GET /log?deviceId=abc&p0=14%3A05%0Ahello%20world HTTP/1.1"});
}

TEST_F(WebGet, AnHttpErrorIsReportedWithItsStatusAndTheAnswerIsKept)
{
    const auto missing = WebRequest::Get(server_.Url("/nowhere"));
    const auto gone = WebRequest::Get(server_.Url("/gone"));
    Complete(missing);
    // Complete() can't be used here: its frame for the first request may already have delivered
    // this one.
    ASSERT_TRUE(gone->WaitForWorker(10s));
    Frames(1);
    EXPECT_EQ(missing->status(), WebRequestStatus::HttpError);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_EQ(missing->errorCode(), 404);
    EXPECT_EQ(missing->text(), "no such page");
    EXPECT_EQ(gone->responseCode(), 410);
    EXPECT_FALSE(gone->succeeded());
}

TEST_F(WebGet, ARefusedConnectionIsANetworkErrorWithoutAnAnswer)
{
    int port = 0;
    const int bound = BindLoopback(port); // bound but never listening: connections are refused
    ASSERT_GE(bound, 0);
    const auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/log");
    Complete(request);
    // The socket stays bound until the request is over, so no other process can take the port and
    // answer.
    close(bound);
    EXPECT_EQ(request->status(), WebRequestStatus::NetworkError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->errorCode(), 7); // the network layer's "could not connect"
    EXPECT_NE(request->error(), "");
    EXPECT_NE(request->error().find(std::to_string(port)), std::string::npos) << request->error();
}

TEST_F(WebGet, AServerThatNeverAnswersTimesOut)
{
    const auto request = WebRequest::Get(server_.Url("/silent"), 300ms);
    Complete(request);
    EXPECT_EQ(request->status(), WebRequestStatus::NetworkError);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_EQ(request->errorCode(), 28); // the network layer's "timed out"
}

TEST_F(WebGet, UrlsThatCannotBeSentFailWithAReason)
{
    // These are an empty URL, one without a scheme, two schemes other than HTTP and an unclosed
    // IPv6 bracket. Even they stay pending until a frame runs, so callers see the same order of
    // events as for a failed transfer.
    for (const char* url : {"", "not a url", "ftp://127.0.0.1/file", "file:///etc/passwd", "http://[::1"}) {
        const auto request = WebRequest::Get(url);
        Complete(request);
        EXPECT_EQ(request->status(), WebRequestStatus::NetworkError) << url;
        EXPECT_NE(request->error(), "") << url;
        EXPECT_NE(request->errorCode(), 0) << url;
        EXPECT_EQ(request->text(), "") << url;
    }
}

// Sends its request when it starts, so url must be set before the first frame. resumedAtFrame
// stays -1 until the sequence has passed its wait.
class Sender : public Behaviour {
public:
    std::string url;
    std::shared_ptr<WebRequest> request;
    int resumedAtFrame = -1;
    long responseCode = -1;

protected:
    void Start() override { StartSequence(Send()); }

private:
    Sequence Send()
    {
        request = WebRequest::Get(url);
        co_await Wait::For(request);
        responseCode = request->responseCode();
        // The response code is copied out first, since this gives up the component's reference to
        // the request.
        request.reset();
        resumedAtFrame = static_cast<int>(Time::frameCount());
    }
};

TEST_F(WebGet, ASequenceWaitingForARequestResumesInTheFrameThatDeliversIt)
{
    Sender& sender = GameObject::Create("Logger").AddComponent<Sender>();
    sender.url = server_.Url("/log");
    Frames(1);
    ASSERT_NE(sender.request, nullptr);
    ASSERT_TRUE(sender.request->WaitForWorker(10s));
    EXPECT_EQ(sender.resumedAtFrame, -1);
    // The frame about to run must both deliver the request and resume the sequence: with the count
    // at 5, the expected value is 6.
    const auto deliveredAt = Time::frameCount() + 1;
    Frames(1);
    EXPECT_EQ(sender.resumedAtFrame, deliveredAt);
    EXPECT_EQ(sender.responseCode, 200);
}

TEST_F(WebGet, ARequestDroppedBeforeItCompletesRunsOutHarmlessly)
{
    auto request = WebRequest::Get(server_.Url("/log"));
    const std::weak_ptr<WebRequest> watch = request;
    ASSERT_TRUE(request->WaitForWorker(10s));
    request.reset();
    // Expiry shows that nothing else keeps a finished request alive. The frames after it must then
    // cope with a delivery that has no receiver.
    EXPECT_TRUE(watch.expired());
    Frames(2);
    EXPECT_EQ(server_.RequestLines().size(), 1u);
}

TEST(WebRequestEscape, QueryValuesKeepOnlyUnreservedCharacters)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A space becomes %20, not '+', and a literal '+' or '%' is escaped as well. Bytes above 0x7F
    // are escaped one by one, so a three-byte UTF-8 character gives three groups, and a lone 0xFF,
    // which is not valid UTF-8, still gives %FF.
    for (const Case& c : {Case{"", ""}, Case{"abcXYZ019-._~", "abcXYZ019-._~"}, Case{"a b", "a%20b"}, Case{"50%", "50%25"},
                          Case{"a&b=c?d/e#f+g", "a%26b%3Dc%3Fd%2Fe%23f%2Bg"}, Case{"line\nbreak", "line%0Abreak"},
                          Case{"\xe4\xbd\xa0", "%E4%BD%A0"}, Case{"\xff", "%FF"}})
        EXPECT_EQ(WebRequest::Escape(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace engine::testing
