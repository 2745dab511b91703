#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace platform {

// Navigation demo: the agents below `west` and below `east` cross to the meeting point and
// stop in facing lines there (`perLine` agents a line, the west group on the -x side). An
// agent takes its place in the lines once it comes within `claimDistance` of them, front line
// first, so late comers fill the lines from behind instead of squeezing through. Logs when the
// groups meet and when every agent has stopped.
class CrowdDemo : public Behaviour {
    REALM_BEHAVIOUR(CrowdDemo)
public:
    ObjectRef west;
    ObjectRef east;
    Vec3 meetingPoint;
    int perLine = 5;
    float spacing = 1.4f;   // between neighbours in a line and between lines
    float frontGap = 1.0f;  // from the meeting point to each group's front line
    float claimDistance = 8.0f;
    // Two agents of opposite groups this close have met.
    float meetDistance = 2.5f;

    void onStart() override;
    void onPhysicsStep() override;

private:
    struct Group {
        std::vector<Ref<NavMeshAgent>> agents;
        std::vector<bool> placed;
        std::vector<Vec3> slots;  // front line first
        std::vector<bool> taken;
        float side = 0;  // -1 west of the meeting point, +1 east
    };
    Group makeGroup(const ObjectRef& parent, float side) const;
    void claimPlaces(Group& group);
    void reportMeeting(double t);
    void reportStopped(double t);

    Group west_, east_;
    bool met_ = false;
    bool stopped_ = false;
};

}  // namespace platform
