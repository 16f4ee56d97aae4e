#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The compiler we build with (GCC 12) destroys a lambda made inside a co_await's operand twice:
//
//     co_await Wait::Until([fade] { return !fade.IsActive(); }); // `fade` is destroyed twice
//
// A capture by value with a destructor (a tween handle, a shared pointer, a weak reference) then
// drops its count twice and frees what others still hold: a heap corruption found far from its
// cause. Captures by reference, or a wait made by a function (Wait::ForTween, Wait::For) or held
// in a named local, are safe. This check keeps the unsafe form out of the code.

struct Finding {
    std::string where;
    std::string text;
};

// Every lambda with a by-value capture inside the operand of a co_await (up to its `;`).
std::vector<Finding> UnsafeCoAwaits(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    static const std::regex lambda(R"(\[([^\[\]]*)\]\s*(\(|\{|mutable))");
    std::vector<Finding> found;
    for (std::size_t at = source.find("co_await"); at != std::string::npos; at = source.find("co_await", at + 1)) {
        const std::size_t lineStart = source.rfind('\n', at) + 1;
        if (source.compare(source.find_first_not_of(" \t", lineStart), 2, "//") == 0)
            continue;
        const std::string operand = source.substr(at, source.find(';', at) - at);
        for (std::sregex_iterator match(operand.begin(), operand.end(), lambda), end; match != end; ++match) {
            std::stringstream captures((*match)[1].str());
            for (std::string capture; std::getline(captures, capture, ',');) {
                capture.erase(0, capture.find_first_not_of(" \t\n"));
                capture.erase(capture.find_last_not_of(" \t\n") + 1);
                if (capture.empty() || capture[0] == '&' || capture == "this")
                    continue;
                const auto line = std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
                found.push_back({file.string() + ":" + std::to_string(line), operand});
                break;
            }
        }
    }
    return found;
}

TEST(CoAwaitOperands, NoLambdaCapturesByValueInsideACoAwait)
{
    const std::filesystem::path tests(SPELLHANDS_TESTS_DIR);
    std::vector<Finding> found;
    for (const auto& root : {tests.parent_path() / "src", tests}) {
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h") && entry.path().filename() != "CoAwaitOperandsTest.cpp")
                for (Finding& finding : UnsafeCoAwaits(entry.path()))
                    found.push_back(std::move(finding));
        }
    }
    for (const Finding& finding : found)
        ADD_FAILURE() << finding.where << ": a lambda capturing by value inside a co_await; make the wait in a named local "
                      << "or with a function such as Wait::ForTween:\n    " << finding.text;
}

TEST(CoAwaitOperands, TheCheckFindsTheUnsafeFormAndPassesTheSafeOnes)
{
    const auto file = std::filesystem::temp_directory_path() / "co_await_operands_probe.cpp";
    {
        std::ofstream out(file);
        out << "Sequence A() { co_await Wait::Until([fade] { return !fade.IsActive(); }); }\n"
               "Sequence B() { co_await Wait::Until([&host, this] { return host.ready; }); }\n"
               "Sequence C() { const Wait::Until done([fade] { return true; }); co_await done; }\n"
               "Sequence D() { co_await Wait::ForTween(fade); }\n"
               "Sequence E() {\n    co_await Wait::Until(\n        [n = count] { return n > 2; });\n}\n"
               "// co_await Wait::Until([fade] { return true; });\n";
    }
    const std::vector<Finding> found = UnsafeCoAwaits(file);
    std::filesystem::remove(file);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].where.ends_with(":1")) << found[0].where;
    EXPECT_TRUE(found[1].where.ends_with(":6")) << found[1].where;
}

} // namespace
} // namespace engine::testing
