#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {
class Canvas;
class Engine;
}  // namespace platform

namespace state {

// The kingdom's figures a player reads on the top bar.
enum class Figure { Coins, Mana, Strength, Injury };

// Tells the scene's ChangeFeed, when it has one, that `figure` changed by `amount`: at a place
// of the world (`at`) and beside the top bar's figure, or at the bar alone. `note` says why in
// a few words ("taxes", "over the ceiling"); a scene without a feed ignores the report.
void reportChange(platform::Engine& engine, Figure figure, int amount,
                  std::optional<platform::Vec3> at = std::nullopt, std::string_view note = {});

}  // namespace state

// Short figures ("+250 coins", "-200 coins: over the ceiling") that rise and fade where a
// figure changed and drop from the top bar's figure. Its children are the labels of the world's
// figures, drawn under the panels; `BarFigures`' children those of the bar's copies, which the
// content draws over the controls below the bar. It keeps no press (the labels take none)  and runs
// on the unscaled game clock, so a panel that stops time does not freeze the figure of what it
// sold. Figures at the same place stack so that several at once stay readable, and a report like
// the last one there within a moment adds to it.
class ChangeFeed : public platform::Behaviour {
    REALM_BEHAVIOUR(ChangeFeed)
public:
    // The top bar's figures the bar copies drop from; one without its object shows no copy.
    platform::ObjectRef CoinsAt, ManaAt, StrengthAt, InjuryAt;
    platform::ObjectRef BarFigures;
    // A change at a place off the screen shows above this object (the hero) instead.
    platform::ObjectRef OffScreenAt;
    float Life = 2.4f;          // seconds a figure shows
    float Rise = 70;            // canvas units it travels in that time
    float LineHeight = 40;      // canvas units between stacked figures
    float SourceHeight = 3.5f;  // world units above its place a figure starts

    struct Shown {
        state::Figure figure;
        int amount;
        std::string note;
        std::optional<platform::Vec3> at;  // none: the copy at the top bar
        double since;                      // unscaled game time it appeared (or last grew)
        std::string text() const;
    };

    void report(state::Figure figure, int amount, std::optional<platform::Vec3> at,
                std::string_view note);
    // The figures showing now, oldest first.
    const std::vector<Shown>& shown() const { return shown_; }
    // "+250 coins", "-20 mana", "-150 injured: healed"; the sign is always there.
    static std::string textOf(state::Figure figure, int amount, std::string_view note);
    // Whether a change is good for the player: more injury is not.
    static bool isGain(state::Figure figure, int amount);

    void onAfterFrame() override;

private:
    void add(state::Figure figure, int amount, std::optional<platform::Vec3> at,
             std::string_view note);
    platform::ObjectRef barAnchor(state::Figure figure) const;
    // The labels of the world's figures (`atBar` false) or of the bar's copies.
    const std::vector<platform::ObjectRef>& labels(bool atBar) const;
    std::vector<Shown> shown_;
    platform::Ref<platform::Canvas> canvas_;
};
