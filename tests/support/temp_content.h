/*
 * Gives each test a private content tree on disk and builds an engine over it. JSON is written
 * under scenes/, templates/ and build.json first, then the engine is pointed at that folder. The
 * tree disappears with its owner, so keep the content object alive while an engine still reads
 * from it.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace testing_support {

// A fresh temporary folder, removed with its contents at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "realm-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // returning; an existing file is replaced.
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path path_;
};

// A content folder of its own for a test: scenes and templates written from JSON.
class TestContent {
public:
    TestContent() { setScenes({}); }
    const std::filesystem::path& path() const { return folder_.path(); }
    void scene(const std::string& name, const nlohmann::json& objects) {
        folder_.write("scenes/" + name + ".json", nlohmann::json{{"objects", objects}}.dump(2));
    }
    void sceneText(const std::string& name, const std::string& text) {
        folder_.write("scenes/" + name + ".json", text);
    }
    void templ(const std::string& name, const nlohmann::json& root) {
        folder_.write("templates/" + name + ".json", root.dump(2));
    }
    // Replaces the whole list: setScenes({"a"}) then setScenes({"b"}) leaves only "b". Writing a
    // scene file does not add its name here.
    void setScenes(const std::vector<std::string>& names) {
        folder_.write("build.json", nlohmann::json{{"scenes", names}}.dump());
    }
    void write(const std::string& relative, const std::string& text) const {
        folder_.write(relative, text);
    }

    std::unique_ptr<platform::Engine> engine(uint64_t seed = 1) const {
        platform::EngineConfig config;
        config.contentFolder = path();
        config.dataFolder = path() / "data";
        config.seed = seed;
        config.storeInMemory = true;
        return std::make_unique<platform::Engine>(config);
    }

private:
    TempFolder folder_;
};

}  // namespace testing_support
