/*
 * Runs the GoogleTest cases with the log's console echo off.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEcho(false);
    return RUN_ALL_TESTS();
}
