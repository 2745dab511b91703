/*
 * Tests the AudioSource behaviour inside an engine, from its JSON fields to the sound in the
 * mixer. SoundScene copies one real clip into a temporary content folder and loads an object with
 * a source built from the fields a test passes in. The tests then run game time or mix buffers by
 * hand through the AudioSystem.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

const std::filesystem::path kSounds = std::filesystem::path(REALM_SOURCE_DIR) / "content/sounds";

struct SoundScene {
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;

    explicit SoundScene(const nlohmann::json& sourceFields) {
        log::silencePrinter();
        // copy_file() does not create folders, so the target folder has to be there first.
        std::filesystem::create_directories(content.path() / "sounds");
        std::filesystem::copy_file(kSounds / "coin.wav", content.path() / "sounds/coin.wav");
        // Copied because the argument is const and the type field still has to be added.
        nlohmann::json source = sourceFields;
        source["type"] = "AudioSource";
        content.scene("S", {{{"name", "Chest"}, {"components", {source}}}});
        engine = content.engine();
        engine->loadScene("S");
        engine->step(1.0f / 60);
    }
    // Looks the component up on each call, so no pointer is kept between steps.
    AudioSource* source() const { return engine->find("Chest")->getComponent<AudioSource>(); }
};

}  // namespace

TEST(AudioSource, PlaysOnAwakeAndEndsAfterItsClipHeadless) {
    SoundScene s(nlohmann::json{{"clip", "coin"}});
    AudioSystem* audio = s.engine->system<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->mixer().hasDevice());
    // Taken from the loaded clip, so the timing below still holds if the sound file gets longer or
    // shorter.
    double length = audio->clip("coin")->seconds();
    EXPECT_TRUE(s.source()->isPlaying());
    // The fixture has already run one frame of about 0.017 s, which leaves roughly 0.033 s of the
    // clip. The next 0.1 s goes past its end.
    s.engine->run(length - 0.05);
    EXPECT_TRUE(s.source()->isPlaying());
    s.engine->run(0.1);
    EXPECT_FALSE(s.source()->isPlaying());

    s.source()->loop = true;
    s.source()->play();
    // Two and a half lengths: a source that ignored loop would have ended long before.
    s.engine->run(length * 2.5);
    EXPECT_TRUE(s.source()->isPlaying());
    s.source()->stop();
    EXPECT_FALSE(s.source()->isPlaying());

    // Switching the object off stops it; on again, it plays on awake.
    s.source()->play();
    s.engine->find("Chest")->setActive(false);
    EXPECT_FALSE(s.source()->isPlaying());
    s.engine->find("Chest")->setActive(true);
    EXPECT_TRUE(s.source()->isPlaying());
}

TEST(AudioSource, GlobalVolumeAndContentErrors) {
    // playOnAwake is off so that the first buffer starts exactly at the play() call below.
    SoundScene s(nlohmann::json{{"clip", "coin"}, {"volume", 0.5}, {"playOnAwake", false}});
    AudioSystem* audio = s.engine->system<AudioSystem>();
    EXPECT_FALSE(s.source()->isPlaying());
    s.source()->play();
    std::vector<float> loud(2 * 512), quiet(2 * 512);
    AudioMixer& mixer = audio->mixer();
    mixer.mix(loud.data(), 512);
    // Both buffers must cover the same samples, or comparing them one by one would mean nothing.
    s.source()->play();  // from the start again
    audio->setGlobalVolume(0.25f);
    EXPECT_EQ(audio->globalVolume(), 0.25f);
    mixer.mix(quiet.data(), 512);
    float peak = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
        EXPECT_NEAR(quiet[i], loud[i] * 0.25f, 1e-6);
        peak = std::max(peak, std::fabs(loud[i]));
    }
    // Two silent buffers would pass the comparison above, so the loud one must really contain
    // sound.
    EXPECT_GT(peak, 0.05f);

    testing_support::TestContent content;
    // This folder gets no sound files, so "roar" cannot be found, and checking alone must report
    // it.
    content.scene("S",
                  {{{"name", "A"}, {"components", {{{"type", "AudioSource"}, {"clip", "roar"}}}}}});
    auto engine = content.engine();
    std::string errors;
    for (const auto& e : engine->checkScene("S"))
        errors += e;
    EXPECT_NE(errors.find("component 'AudioSource', field 'clip': no sound 'roar'"),
              std::string::npos)
        << errors;
}
