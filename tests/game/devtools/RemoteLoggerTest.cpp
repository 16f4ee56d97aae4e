/*
 * Tests the remote logger on two levels. The first tests call its static functions, which encode
 * text, shape a message by its kind and take messages off a queue to build a request, and they
 * decode the result as an endpoint would. The others load a logger in a scene, write to the
 * engine's log and run frames until a local HTTPS server has received the requests. The server
 * must be running before a logger is loaded, since its port is part of the address, and the clock
 * is fixed so that the time in the messages is known.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/clock/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/devtools/LoopbackHttpsServer.h"
#include "game/devtools/RemoteLogger.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// What the endpoint sees: the query of a request line, each value decoded back to its text.
std::map<std::string, std::string> DecodeQuery(const std::string& requestLine)
{
    const std::size_t start = requestLine.find('?');
    // The query lies between the first '?' and the last space, the one before the protocol
    // version: "GET /exec?p0=a HTTP/1.1" leaves "p0=a". The line must contain a '?'.
    const std::string query = requestLine.substr(start + 1, requestLine.rfind(' ') - start - 1);
    std::map<std::string, std::string> values;
    std::size_t at = 0;
    while (at <= query.size()) {
        // For the last pair find returns npos, which min turns into the end of the query; `at`
        // then becomes size + 1 and the loop ends.
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const std::size_t equal = pair.find('=');
        std::string decoded;
        for (std::size_t i = equal + 1; i < pair.size(); ++i) {
            if (pair[i] == '+')
                decoded += ' ';
            else if (pair[i] == '%' && i + 2 < pair.size() + 1) {
                // Two hex digits give one byte, not one character: %d0 and %9e are appended one
                // after the other and together form one Cyrillic letter. The index skips the two
                // digits here, and the loop's own step passes the percent sign.
                decoded += static_cast<char>(std::strtol(pair.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else
                decoded += pair[i];
        }
        values[pair.substr(0, equal)] = decoded;
        at = end + 1;
    }
    return values;
}

std::vector<std::string> Messages(const std::map<std::string, std::string>& query)
{
    std::vector<std::string> messages;
    // Counting up from p0 gives the messages in the order of sending and stops at the first number
    // that is missing. Walking the map would sort the names as text, with p10 before p2.
    for (std::size_t i = 0; query.contains(fmt::format("p{}", i)); ++i)
        messages.push_back(query.at(fmt::format("p{}", i)));
    return messages;
}

TEST(RemoteLoggerRequest, MessagesAndTheIdentifierAreSentAsUtf8PercentEncoding)
{
    struct Case {
        const char* name;
        std::string text;
        std::string encoded;
    };
    // Encoding works on the bytes of the UTF-8 text, so a CJK character becomes three escapes and
    // the one beyond 16 bits four. Hyphen and dot are escaped as well, and the hex digits are
    // lower case.
    const std::vector<Case> cases = {
        {"letters and digits as they are", "Level42ok", "Level42ok"},
        {"a space is a plus", "a b", "a+b"},
        {"the percent sign itself", "50%", "50%25"},
        {"time, line break and punctuation", "14:05\nhi-there.", "14%3a05%0ahi%2dthere%2e"},
        {"Cyrillic", "Ошибка", "%d0%9e%d1%88%d0%b8%d0%b1%d0%ba%d0%b0"},
        {"CJK", "错误", "%e9%94%99%e8%af%af"},
        {"beyond 16 bits, one character", "\xF0\x9F\x94\xA5", "%f0%9f%94%a5"},
        {"query syntax inside a value", "a&b=c#d?", "a%26b%3dc%23d%3f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteLogger::Encode(c.text), c.encoded) << c.name;
        // BuildRequest takes messages off the queue it is given, so each case fills one of its
        // own.
        std::deque<std::string> queue = {c.text};
        const std::string request = RemoteLogger::BuildRequest("https://logs.test/exec", c.text, queue);
        EXPECT_EQ(request, "https://logs.test/exec?deviceId=" + c.encoded + "&p0=" + c.encoded) << c.name;
        const auto decoded = DecodeQuery("GET " + request + " HTTP/1.1");
        EXPECT_EQ(decoded.at("deviceId"), c.text) << c.name;
        EXPECT_EQ(decoded.at("p0"), c.text) << c.name;
        // Two values and no more show that '&' and '=' inside a text did not split it: sent bare,
        // "a&b=c#d?" would add a parameter b.
        EXPECT_EQ(decoded.size(), 2u) << c.name;
    }
}

TEST(RemoteLoggerRequest, AMessageTakesItsKindsFormAndAssertionsAreNotSent)
{
    struct Case {
        engine::LogType type;
        std::optional<std::string> form;
    };
    // The kind's prefix stands before the time. The stack trace is added to errors and exceptions
    // but left out of plain lines and warnings, and no value at all means that the message is not
    // sent.
    const std::vector<Case> cases = {
        {engine::LogType::Log, "14:05\nhello"},
        {engine::LogType::Warning, "Warning: 14:05\nhello"},
        {engine::LogType::Error, "Error: 14:05\nhello\nat Fire()"},
        {engine::LogType::Exception, "Exception: 14:05\nhello\nat Fire()"},
        {engine::LogType::Assert, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteLogger::MessageForm("14:05", "hello", "at Fire()", c.type), c.form) << engine::LogTypeName(c.type);
}

TEST(RemoteLoggerRequest, TwelveMessagesLeaveInTwoRequestsOfTenAndTwo)
{
    std::deque<std::string> queue;
    for (int i = 0; i < 12; ++i)
        queue.push_back(fmt::format("m{}", i));
    // Each call removes from the queue what it puts into the address, so the second one goes on
    // with m10, and its numbering starts again at p0.
    const std::string first = RemoteLogger::BuildRequest("https://logs.test/exec", "id", queue);
    const std::string second = RemoteLogger::BuildRequest("https://logs.test/exec", "id", queue);
    EXPECT_EQ(Messages(DecodeQuery("GET " + first + " HTTP/1.1")), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"}));
    EXPECT_EQ(second, "https://logs.test/exec?deviceId=id&p0=m10&p1=m11");
    EXPECT_TRUE(queue.empty());
}

TEST(RemoteLoggerRequest, LongMessagesAreCutAtACharacterAndRequestsStayUnderTheLengthLimit)
{
    std::string longCyrillic;
    // The letter takes two bytes, and the text grows to at least three times the limit, so it has
    // to be cut and the cut could fall inside a letter.
    while (longCyrillic.size() < 3 * RemoteLogger::kMaxMessageBytes)
        longCyrillic += "ж";
    const std::string form = *RemoteLogger::MessageForm("14:05", longCyrillic, {}, engine::LogType::Log);
    EXPECT_LE(form.size(), RemoteLogger::kMaxMessageBytes);
    EXPECT_EQ(form.size() % 2, 0u) << "\"14:05\\n\" is 6 bytes and every further character 2: a cut inside one leaves an odd size";

    std::deque<std::string> queue(5, form);
    std::vector<std::size_t> carried;
    while (!queue.empty()) {
        const std::size_t before = queue.size();
        const std::string request = RemoteLogger::BuildRequest("https://logs.test/exec", "id", queue);
        EXPECT_LE(request.size(), RemoteLogger::kMaxRequestBytes);
        EXPECT_EQ(Messages(DecodeQuery("GET " + request + " HTTP/1.1")).front(), form);
        carried.push_back(before - queue.size());
    }
    // Encoding turns each byte of the letter into three characters (%d0%b6), so a message cut near
    // the byte limit grows to almost three times that size. A second one no longer fits under the
    // request limit, and five messages need five requests.
    EXPECT_EQ(carried, (std::vector<std::size_t>(5, 1)));
}

// A logger in a scene of its own, sending to a loopback HTTPS server whose certificate the
// engine's requests trust for the test.
class RemoteLoggerOnLoopback : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Keeps a proxy set in the environment from taking the loopback requests. Both spellings
        // are set because programs differ in which one they read.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        // If the server did not start, this ends SetUp, and the framework skips the test's body
        // but still calls TearDown.
        ASSERT_TRUE(server_.running());
        engine::WebRequest::SetTrustedCertificates(server_.certificateFile());
        engine::Clock::SetNowForTests(engine::DateTime::FromParts(2026, 12, 26, 14, 5));
    }
    void TearDown() override
    {
        // The clock and the trusted certificates belong to the whole engine and not to this
        // fixture, so both are given back before the next test.
        engine::Clock::SetNowForTests(std::nullopt);
        engine::WebRequest::SetTrustedCertificates({});
        GameFixture::TearDown();
    }

    // The logger survives scene loads, so the one of an earlier load goes first.
    RemoteLogger* Load(const std::string& address)
    {
        // The old loggers are destroyed at once, so the lookup at the end of this method cannot
        // return one of them.
        for (RemoteLogger* earlier : engine::FindObjectsOfType<RemoteLogger>())
            engine::DestroyImmediate(&earlier->gameObject());
        // Doubled braces are fmt's way to write a single one; the one plain {} takes the address.
        AddScene("Tools", fmt::format(R"({{"objects": [{{"name": "RemoteLogger", "components": [{{"type": "RemoteLogger", "googleScriptUrl": "{}"}}]}}]}})",
                                      address));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Tools"));
        Frames(1);
        return engine::FindObjectOfType<RemoteLogger>();
    }
    [[nodiscard]] std::string Endpoint() const { return server_.Address("https", "/exec"); }

    // Runs frames until the server has seen `count` requests (or a generous limit passed).
    void FramesUntilRequests(std::size_t count)
    {
        // The server works on its own thread, but the logger needs frames to go on, so each round
        // waits up to 25 ms and then runs one. 400 rounds make a limit of about ten seconds plus
        // the time of the frames.
        for (int round = 0; round < 400 && server_.RequestLines().size() < count; ++round) {
            server_.WaitForRequests(count, 25ms);
            Frames(1);
        }
        ASSERT_GE(server_.RequestLines().size(), count);
    }
    // Runs frames long enough for requests to come back, for tests that expect none.
    void FramesWithoutRequests()
    {
        // Eight waits of 25 ms give a request sent by mistake 200 ms to arrive; once one has come,
        // the waits return at once.
        for (int round = 0; round < 8; ++round) {
            server_.WaitForRequests(1, 25ms);
            Frames(1);
        }
    }
    [[nodiscard]] std::vector<std::string> SentMessages() const
    {
        // Requests are read in order of arrival and the messages in each from p0 up, so the order
        // of logging is kept even when the lines are spread over several requests.
        std::vector<std::string> sent;
        for (const std::string& line : server_.RequestLines())
            for (std::string& message : Messages(DecodeQuery(line)))
                sent.push_back(std::move(message));
        return sent;
    }
    [[nodiscard]] static bool LogMentions(std::string_view text)
    {
        // Stack traces are searched as well as messages, since an address could end up in either.
        for (const auto& entry : engine::Log::Recent())
            if (entry.message.find(text) != std::string::npos || entry.stackTrace.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The process id in the name keeps test programs that run at the same time from overwriting
    // each other's certificate. Each test has its own fixture object, and so a new server with no
    // recorded requests, which is built before SetUp and destroyed after TearDown.
    LoopbackHttpsServer server_{std::filesystem::temp_directory_path() / fmt::format("spellhands-logger-{}.pem", getpid())};
};

TEST_F(RemoteLoggerOnLoopback, SwitchedOnItSendsEveryLineAndTheServerDecodesThemBackExactly)
{
    RemoteLogger* logger = Load(Endpoint());
    ASSERT_NE(logger, nullptr);
    logger->EnableLogger();
    // The last line holds '&', '=', '#' and '%', which would split, cut short or garble the query
    // if they were sent unescaped.
    const std::vector<std::string> lines = {"Level 3 won in 42 s", "Ошибка загрузки уровня", "关卡加载失败", "id&x=1#frag 100%"};
    for (const std::string& line : lines)
        engine::Log::Info(line);
    engine::Log::Warning("low memory");
    // One request is enough: the logger's four opening lines, the four lines above and the warning
    // make nine messages, below the ten that one request takes.
    FramesUntilRequests(1);

    const auto query = DecodeQuery(server_.RequestLines().front());
    EXPECT_EQ(query.at("deviceId"), engine::Device::UniqueIdentifier());
    const std::string rule = "14:05\n-----------------------------------------------------------------------------------------";
    std::vector<std::string> expected = {rule, "14:05\n-----------------------------SESSION STARTED---------------------------------------------", rule,
                                         "14:05\nRemote Logger - Enabled"};
    for (const std::string& line : lines)
        expected.push_back("14:05\n" + line);
    expected.push_back("Warning: 14:05\nlow memory");
    EXPECT_EQ(SentMessages(), expected);
    EXPECT_EQ(engine::Prefs::GetInt("remoteLogger"), 1);
    EXPECT_FALSE(LogMentions(Endpoint())) << "the endpoint never appears in the log";
}

TEST_F(RemoteLoggerOnLoopback, OffItQueuesNothingAndMakesNoRequestAndTheSwitchOutlivesTheLogger)
{
    RemoteLogger* logger = Load(Endpoint());
    ASSERT_NE(logger, nullptr);
    EXPECT_FALSE(logger->IsLoggerEnabled());
    engine::Log::Info("not for the endpoint");
    FramesWithoutRequests();
    EXPECT_EQ(logger->QueuedCount(), 0u);
    // Connections are counted even when their handshake fails, so zero here says more than an
    // empty list of request lines would.
    EXPECT_EQ(server_.Connections(), 0);

    logger->EnableLogger();
    // EnableLogger has queued its opening lines, and no frame has run to send them, so the zero
    // below shows that switching off also empties the queue.
    logger->DisableLogger();
    engine::Log::Info("still not for the endpoint");
    EXPECT_EQ(logger->QueuedCount(), 0u);
    EXPECT_FALSE(logger->IsSending());

    engine::Prefs::SetInt("remoteLogger", 1); // switched on in an earlier run
    // Load replaces the logger with a new one, as a restart would, so the stored value alone
    // switches it on.
    logger = Load(Endpoint());
    ASSERT_NE(logger, nullptr);
    EXPECT_TRUE(logger->IsSending());
    engine::Log::Info("after a restart");
    FramesUntilRequests(2); // the session's opening lines left on the first frame
    EXPECT_EQ(SentMessages().back(), "14:05\nafter a restart");
}

TEST_F(RemoteLoggerOnLoopback, OnlyAnHttpsAddressWithoutQueryIsSentTo)
{
    struct Case {
        const char* name;
        std::string address;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"plain HTTP to the same server", server_.Address("http", "/exec"), "not an HTTPS address"},
        {"another scheme", server_.Address("ftp", "/exec"), "not an HTTPS address"},
        {"a scheme alone", "https://", "not an HTTPS address"},
        {"an address with a query", Endpoint() + "?key=1", "carries a query"},
        {"no address", "", "Google Script Url is empty"},
    };
    for (const Case& c : cases) {
        // Three cases expect the same text, so an error left from the case before could pass for
        // this one's.
        engine::Log::ClearRecent();
        RemoteLogger* logger = Load(c.address);
        ASSERT_NE(logger, nullptr) << c.name;
        logger->EnableLogger();
        engine::Log::Info("a line for nobody");
        FramesWithoutRequests();
        EXPECT_FALSE(logger->IsSending()) << c.name;
        EXPECT_EQ(logger->QueuedCount(), 0u) << c.name;
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, c.logged)) << c.name;
        // An empty text is found in every string, so the check would fail in the case without an
        // address.
        if (!c.address.empty()) {
            EXPECT_FALSE(LogMentions(c.address)) << c.name;
        }
        // Switching off resets the stored switch, so the next case's logger does not start
        // switched on.
        logger->DisableLogger();
    }
    EXPECT_EQ(server_.Connections(), 0) << "nothing reached the server, not even a plain connection";
}

TEST_F(RemoteLoggerOnLoopback, TheQueueKeepsTheNewestMessagesAndTheNextRequestSaysHowManyWereDropped)
{
    RemoteLogger* logger = Load(Endpoint());
    ASSERT_NE(logger, nullptr);
    logger->EnableLogger(); // four lines of its own
    const std::size_t logged = RemoteLogger::kMaxQueuedMessages + 100;
    for (std::size_t i = 0; i < logged; ++i)
        engine::Log::Info("line {}", i);
    EXPECT_EQ(logger->QueuedCount(), RemoteLogger::kMaxQueuedMessages);

    FramesUntilRequests(1);
    const std::vector<std::string> first = Messages(DecodeQuery(server_.RequestLines().front()));
    // The notice about dropped messages takes the first of the maxParams places, so this request
    // carries one queued message fewer.
    ASSERT_EQ(first.size(), RemoteLogger::maxParams);
    EXPECT_EQ(first[0], "Warning: 14:05\nRemote Logger - 104 older messages were dropped");
    EXPECT_EQ(first[1], "14:05\nline 100");
}

TEST_F(RemoteLoggerOnLoopback, AFailingEndpointIsReportedOnceAndItsReportIsNeverQueued)
{
    RemoteLogger* logger = Load("https://127.0.0.1:9/exec"); // nothing listens there: every request is refused
    ASSERT_NE(logger, nullptr);
    // Both conditions are needed: a request takes its messages off the queue when it is built, so
    // the queue can be empty while the request is still under way. The limit of 100 rounds ends
    // the loop even if failure reports kept filling the queue.
    const auto drain = [&] {
        for (int round = 0; round < 100 && (logger->QueuedCount() > 0 || logger->IsRequestInFlight()); ++round) {
            ASSERT_TRUE(logger->WaitForRequest(10s));
            Frames(1);
        }
    };
    logger->EnableLogger();
    drain();
    // This line causes another request that fails, so a count of one shows that a repeated failure
    // stays silent.
    engine::Log::Info("another line for the failing endpoint");
    drain();
    int reports = 0;
    for (const auto& entry : engine::Log::Recent())
        reports += entry.message.find("Remote Logger - a request failed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(logger->QueuedCount(), 0u) << "the failure report does not feed the queue";
    // The search leaves out scheme and path, so a mention of host and port alone, as in a network
    // error's text, would be found too.
    EXPECT_FALSE(LogMentions("127.0.0.1:9"));
}

} // namespace
} // namespace game::testing
