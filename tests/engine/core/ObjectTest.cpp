#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine::testing {
namespace {

class Plain : public Object {};

// Objects kept by a static that was set up before the first object existed (as the content
// cache keeps data assets) are destroyed after every later static at exit.
[[noreturn]] void KeepObjectsInAnEarlierStaticAndExit()
{
    static std::vector<std::unique_ptr<Object>> keptForTheRun;
    keptForTheRun.push_back(std::make_unique<Plain>());
    keptForTheRun.push_back(std::make_unique<Plain>());
    { Plain shortLived; }
    std::exit(0);
}

TEST(ObjectDeathTest, ObjectsReleasedDuringStaticDestructionAtExitDoNotCorruptTheHandleTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(KeepObjectsInAnEarlierStaticAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace engine::testing
