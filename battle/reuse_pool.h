#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/content_library.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Object;
}

namespace battle {

// A behaviour of a pooled template that must begin again each time its object is handed out
// anew (its onStart ran only for the first copy).
class Reusable {
public:
    virtual void startOver() = 0;

protected:
    ~Reusable() = default;
};

// Keeps what a battle makes and clears away by the hundred (shots, their hit effects, fallen
// bodies): a copy given back is switched off and handed out again for the next one of its
// template, so a volley or a mass death builds no object trees and frees none.
//
// A copy handed out again looks and behaves as a new one: it stands at the asked pose, its
// animators and particles start over (drawing the same random numbers a new copy would), and
// its Reusable behaviours start over.
class ReusePool : public platform::EngineSystem {
public:
    explicit ReusePool(platform::Engine& engine) : EngineSystem(engine) {}

    static ReusePool& of(platform::Engine& engine);

    // A copy of the template at the world pose; nullptr when it cannot be made.
    platform::Object* take(const platform::TemplateRef& source, platform::Vec3 position,
                           platform::Quat rotation);
    // Ends the object at the end of this frame, or `delay` seconds of game time later: a copy
    // the pool made goes back to it, anything else is removed as usual. A copy handed out again
    // in between is not ended by the older call.
    void giveBack(platform::Object& object, double delay = 0);

    // Copies waiting to be handed out, of every template.
    int waitingCount() const;

    void physicsStep(float) override { ++physicsSteps_; }
    void endOfFrame() override;
    void sceneUnloading() override { forgetAll(); }
    void sceneLoaded() override { forgetAll(); }

private:
    struct Lease {
        std::string templateName;
        std::uint32_t number = 0;  // grows with each handing out
        bool waiting = false;
    };
    struct Waiting {
        platform::ObjectRef object;
        std::uint64_t sincePhysicsStep = 0;
    };
    struct Due {
        platform::ObjectRef object;
        std::uint32_t lease = 0;
        double time = 0;
    };

    static std::uint64_t keyOf(const platform::ObjectRef& ref);
    platform::Object* reuse(const std::string& templateName, platform::Vec3 position,
                            platform::Quat rotation);
    void putAway(platform::Object& object, Lease& lease);
    void forgetAll();

    std::unordered_map<std::uint64_t, Lease> leases_;
    std::unordered_map<std::string, std::vector<Waiting>> waiting_;
    std::vector<Due> due_;
    std::uint64_t physicsSteps_ = 0;
};

}  // namespace battle
