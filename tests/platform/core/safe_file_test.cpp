#include "platform/core/safe_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/not_a_file.h"
#include "support/temp_content.h"

using namespace platform;
using testing_support::TempFolder;

// None of these may be opened for a read that blocks (a FIFO without a writer) or never ends
// (a device); each is refused with what it is.
TEST(SafeFile, WhatIsNotAPlainFileIsRefusedWithoutBlocking) {
    for (const auto& kind : testing_support::notAFileKinds()) {
        SCOPED_TRACE(kind.kind);
        TempFolder folder;
        const auto path = folder.path() / "scene.json";
        ASSERT_TRUE(testing_support::makeNotAFile(kind.kind, path));
        FileReadFailure failure;
        EXPECT_EQ(readPlainFile(path, kMaxContentFileBytes, failure), std::nullopt);
        EXPECT_FALSE(failure.missing);
        EXPECT_FALSE(failure.tooLarge);
        EXPECT_NE(failure.what.find(kind.says), std::string::npos) << failure.what;
        ASSERT_TRUE(notAPlainFile(path));
        EXPECT_NE(notAPlainFile(path)->find(kind.says), std::string::npos);
    }
}

TEST(SafeFile, ReadsAPlainFileUpToItsLimitAndRefusesOneByteMore) {
    TempFolder folder;
    const auto path = folder.path() / "file";
    std::ofstream(path) << std::string(4096, 'x');
    FileReadFailure failure;
    EXPECT_EQ(readPlainFile(path, 4096, failure), std::string(4096, 'x'));
    EXPECT_EQ(readPlainFile(path, 4095, failure), std::nullopt);
    EXPECT_TRUE(failure.tooLarge);
    EXPECT_EQ(failure.what, "it is 4096 bytes, more than the 4095 bytes such a file may hold");
    EXPECT_EQ(notAPlainFile(path), std::nullopt);

    EXPECT_EQ(readPlainFile(folder.path() / "none", 10, failure), std::nullopt);
    EXPECT_TRUE(failure.missing);
    EXPECT_EQ(notAPlainFile(folder.path() / "none"), std::nullopt);
    EXPECT_EQ(byteSizeText(kMaxContentFileBytes), "32 MiB");
}
