#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene_player.h"

namespace testing_support {

// The engine's scene player, with a line that cannot be read failing the test.
class ScenePlayer : public platform::ScenePlayer {
public:
    using platform::ScenePlayer::ScenePlayer;
    void play(const std::string& line) {
        std::string error;
        ASSERT_TRUE(platform::ScenePlayer::play(line, &error)) << error;
    }
};

}  // namespace testing_support
