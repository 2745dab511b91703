/*
 * Checks how named JSON assets are loaded into plain structs. Each struct lists its fields in a
 * static describe function, which the loader uses to match JSON keys to members, including lists
 * of nested records. Failures give an empty result and errors that name the file.
 */
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "support/temp_content.h"

using namespace platform;

namespace {
// A key absent from the JSON leaves the member's default, so the level "Ford" keeps a gridSize of
// 0.
struct Entry {
    std::string scene;
    int gridSize = 0;
    static void describe(RecordBuilder<Entry>& r) { r.field("scene", &Entry::scene).field("gridSize", &Entry::gridSize); }
};
struct Book {
    std::vector<Entry> levels;
    float spawnDelay = 0;
    static void describe(RecordBuilder<Book>& r) { r.field("levels", &Book::levels).field("spawnDelay", &Book::spawnDelay); }
};
}  // namespace

TEST(Resources, LoadsARecordByNameOnceAndSharesIt) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.write("resources/Level data.json",
                  R"({"levels": [{"scene": "Field", "gridSize": 3}, {"scene": "Ford"}], "spawnDelay": 0.25})");
    auto engine = content.engine();
    auto book = engine->resources().load<Book>("Level data");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->levels.size(), 2u);
    EXPECT_EQ(book->levels[0].gridSize, 3);
    EXPECT_EQ(book->levels[1].scene, "Ford");
    EXPECT_FLOAT_EQ(book->spawnDelay, 0.25f);
    // A second load of the same name must give a handle equal to the first, not a fresh copy of
    // the record.
    EXPECT_EQ(engine->resources().load<Book>("Level data"), book);
}

TEST(Resources, MissingOrBrokenAssetsAreErrorsNamingTheFile) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.write("resources/Broken.json", R"({"levels": [{"scene": 7}]})");
    auto engine = content.engine();
    LogCapture capture;
    EXPECT_FALSE(engine->resources().load<Book>("Missing"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "resources/Missing.json: cannot be opened"));
    // The file opens and parses, but a scene name given as a number makes the whole record
    // unusable. Two errors are logged: one with the path to the value, levels[0].scene, and one
    // saying the resource cannot be used.
    EXPECT_FALSE(engine->resources().load<Book>("Broken"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "resources/Broken.json: field 'levels[0].scene': expected a text"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "the resource 'Broken' cannot be used")) << capture.text();
    // The check returns its errors as a list, and one bad value gives exactly one entry.
    auto errors = engine->resources().check<Book>("Broken");
    ASSERT_EQ(errors.size(), 1u);
}
