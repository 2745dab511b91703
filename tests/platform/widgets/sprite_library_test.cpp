/*
 * Checks that sprites load by name as RGBA pixels and that a missing or unreadable file gives null
 * and a single logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/widgets/sprite_library.h"

using namespace platform;

TEST(SpriteLibrary, LoadsTheShippedSprites) {
    SpriteLibrary sprites;
    // A null sprite ends the whole test, so the coin can be used after the loop without another
    // check.
    for (const char* name : {"button_frame", "bar_fill", "bar_back", "icon_coin", "icon_check"}) {
        const SpritePixels* sprite = sprites.get(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->width, 0);
        EXPECT_EQ(sprite->rgba.size(), static_cast<size_t>(sprite->width * sprite->height * 4));
    }
    // The coin is opaque in the middle and clear in the corner.
    const SpritePixels* coin = sprites.get("icon_coin");
    // Pixel (16, 16) of a 32 pixel wide image, four bytes each, with alpha as the fourth: (16 * 32
    // + 16) * 4 + 3 = 2115.
    EXPECT_EQ(coin->rgba[(16 * 32 + 16) * 4 + 3], 255);
    EXPECT_EQ(coin->rgba[3], 0);
}

TEST(SpriteLibrary, MissingOrDamagedFilesAreReportedOnceByName) {
    auto folder = std::filesystem::temp_directory_path() / "realm_sprite_test";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // library reads it.
    std::ofstream(folder / "broken.png") << "not a png at all";
    SpriteLibrary sprites(folder.string());
    LogCapture capture;
    log::silencePrinter();
    EXPECT_EQ(sprites.get("absent"), nullptr);
    // Asking again returns null again but must not log again.
    EXPECT_EQ(sprites.get("absent"), nullptr);
    EXPECT_EQ(sprites.get("broken"), nullptr);
    EXPECT_EQ(sprites.get(""), nullptr);  // no sprite asked for: a colour box, no error
    EXPECT_EQ(capture.count("absent.png"), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, (folder / "broken.png").string()));
    // One entry for the absent file and one for the broken one.
    EXPECT_EQ(capture.entries().size(), 2u);
    std::filesystem::remove_all(folder);
}
