/*
 * Runs every linked GoogleTest case with the engine log's echo switched off.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    rt::Log::setEcho(false);
    return RUN_ALL_TESTS();
}
