// What both file stores share: the names of a writer's temporary files, by which a store tells a
// file a killed writer left behind from one a running writer is making.
#include "app/FileStore.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tarvello;

TEST(FileStore, TemporaryFileNamesNameTheirWriter)
{
    EXPECT_EQ(temporaryFileSuffix(4242, 0), ".new-4242-0");
    EXPECT_EQ(temporaryFileSuffix(7, 12), ".new-7-12");
    const struct {
        const char* suffix;
        std::optional<std::uint64_t> writer;
        bool ignoreCase = false;
    } cases[] = {
        {".new-4242-0", 4242},
        {".new-4242-12", 4242},
        {".new-18446744073709551615-1", UINT64_MAX},
        {".NEW-4242-0", std::nullopt},
        {".NEW-4242-0", 4242, true},
        {".new-4242-", std::nullopt},
        {".new-4242-1x", std::nullopt},
        {".new-4242", std::nullopt},
        {".new-04242-1", std::nullopt},
        {".new-4242-01", std::nullopt},
        {".new-0-1", std::nullopt}, // no process is 0
        {".new--1-1", std::nullopt},
        {".new-18446744073709551616-1", std::nullopt},
        {".new-99999999999999999999-1", std::nullopt},
        {".old-4242-0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(writerOfTemporaryFile(c.suffix, c.ignoreCase), c.writer);
    }
}
