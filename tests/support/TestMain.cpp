// Test entry point: quiet console logging so test output stays readable; tests
// that care about log lines use a LogCapture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("NF_TEST_LOG") == nullptr) Engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
