// A started record manager and a temporary directory for each test.
#pragma once

#include "tests/recman/recman_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace recman_test {

class RecmanTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(WBTRVINIT(""), B_OK); }
    void TearDown() override { WBTRVSTOP(); }

    // Every record along a key from Get First with Get Next, or backwards from Get Last.
    static std::vector<std::string> Walk(OpenFile& file, int8_t key, bool backwards = false) {
        std::vector<std::string> records;
        std::string record;
        int16_t status = file.Get(backwards ? B_GET_LAST : B_GET_FIRST, key, record);
        while (status == B_OK) {
            records.push_back(record);
            status = file.Get(backwards ? B_GET_PREVIOUS : B_GET_NEXT, key, record);
        }
        EXPECT_EQ(status, B_END_OF_FILE);
        return records;
    }

    TempDir m_dir{"recman"};
};

} // namespace recman_test
