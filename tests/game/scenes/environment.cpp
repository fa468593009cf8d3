#include <gtest/gtest.h>

#include "scenes_fixture.h"

// Registered before main runs: every test of the binary shares one data folder.
static ::testing::Environment* const kDataFolder =
    ::testing::AddGlobalTestEnvironment(new scenes_test::DataFolderEnvironment);
