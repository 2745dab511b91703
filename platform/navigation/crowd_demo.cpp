/*
 * Walks two groups of agents towards a meeting point and lines them up facing each other. At the
 * start it collects the agents and computes one place for each; every physics step then assigns
 * places to agents that have come near and checks for two events, the groups meeting and everyone
 * standing still. Each event is logged once, and after both the steps do nothing. Within a group,
 * the placed flags run parallel to the agents and the taken flags to the slots.
 */
#include "platform/navigation/crowd_demo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

// Slots are filled from the front line backwards, an order that onStart and claimPlaces rely on:
// the last slot lies in the rearmost line. The side, -1 or +1, mirrors the layout along x.
CrowdDemo::Group CrowdDemo::makeGroup(const ObjectRef& parent, float side) const {
    Group group;
    group.side = side;
    if (Object* p = parent.get()) {
        for (NavMeshAgent* agent : p->getComponentsInChildren<NavMeshAgent>()) {
            group.agents.push_back(Ref<NavMeshAgent>(agent));
        }
    }
    // At least 1, since the loop below divides by it.
    const size_t width = static_cast<size_t>(perLine > 0 ? perLine : 1);
    for (size_t i = 0; i < group.agents.size(); ++i) {
        float line = static_cast<float>(i / width), place = static_cast<float>(i % width);
        size_t inLine = std::min(width, group.agents.size() - (i / width) * width);
        float across = (place - static_cast<float>(inLine - 1) * 0.5f) * spacing;
        group.slots.push_back(meetingPoint + Vec3{side * (frontGap + line * spacing), 0, across});
    }
    group.placed.assign(group.agents.size(), false);
    group.taken.assign(group.slots.size(), false);
    return group;
}

void CrowdDemo::onStart() {
    west_ = makeGroup(west, -1);
    east_ = makeGroup(east, +1);
    // An empty group has no last slot, so this must come before the calls to back() below.
    if (west_.agents.empty() || east_.agents.empty()) {
        log::warning("crowd demo: '" + object().path() +
                     "' needs agents below both 'west' and 'east' (found " +
                     std::to_string(west_.agents.size()) + " and " +
                     std::to_string(east_.agents.size()) + "); nothing will move");
        return;
    }
    // Everyone first heads for the back of their group's lines.
    for (Group* group : {&west_, &east_}) {
        // The last slot gives the depth of the rear line; z is replaced so that the group aims at
        // the line's middle and not at its last place.
        Vec3 back = group->slots.back();
        back.z = meetingPoint.z;
        for (const auto& agent : group->agents)
            agent->setDestination(back);
    }
    log::info("crowd demo: " + std::to_string(west_.agents.size()) + " agents of '" + west->name() +
              "' and " + std::to_string(east_.agents.size()) + " of '" + east->name() +
              "' set off for the meeting point");
}

void CrowdDemo::claimPlaces(Group& group) {
    // Reaches from the meeting point to the rear line and claimDistance beyond, so agents waiting
    // at the back can claim. With frontGap 2, spacing 1 and three lines, the rear line is 4 away;
    // a claimDistance of 1 makes the reach 5.
    const float reach = std::fabs(group.slots.back().x - meetingPoint.x) + claimDistance;
    for (size_t i = 0; i < group.agents.size(); ++i) {
        NavMeshAgent* agent = group.agents[i].get();
        if (!agent || group.placed[i])
            continue;
        Vec3 at = agent->transform().position();
        if (distance(at, meetingPoint) > reach)
            continue;
        // The foremost line with room; in it, the free place nearest across.
        size_t best = group.slots.size();
        for (size_t s = 0; s < group.slots.size(); ++s) {
            if (group.taken[s])
                continue;
            // Slots of one line get their x from the same expression, so an exact comparison tells
            // lines apart. Once a free place is found, the next line ends the search.
            if (best < group.slots.size() && group.slots[s].x != group.slots[best].x)
                break;
            if (best == group.slots.size() ||
                std::fabs(group.slots[s].z - at.z) < std::fabs(group.slots[best].z - at.z)) {
                best = s;
            }
        }
        if (best == group.slots.size())
            return;
        group.taken[best] = true;
        // Marks the agent as served, so that later steps do not give it a second place.
        group.placed[i] = true;
        agent->setDestination(group.slots[best]);
    }
}

// Compares every agent of one group with every agent of the other, so the work grows with the
// product of their sizes; it ends once the meeting is reported.
void CrowdDemo::reportMeeting(double t) {
    float closest = 1e30f;
    const NavMeshAgent *a = nullptr, *b = nullptr;
    for (const auto& w : west_.agents) {
        for (const auto& e : east_.agents) {
            if (!w || !e)
                continue;
            float d = distance(w->transform().position(), e->transform().position());
            if (d < closest) {
                closest = d;
                a = w.get();
                b = e.get();
            }
        }
    }
    // With no living pair left, a stays null and nothing is reported; a and b are set together, so
    // testing one is enough.
    if (!a || closest > meetDistance)
        return;
    met_ = true;
    char line[256];
    std::snprintf(line, sizeof line,
                  "crowd demo: groups met at t = %.2f s ('%s' and '%s', %.2f apart)", t,
                  a->object().path().c_str(), b->object().path().c_str(), closest);
    log::info(line);
}

void CrowdDemo::reportStopped(double t) {
    for (const Group* group : {&west_, &east_}) {
        for (size_t i = 0; i < group->agents.size(); ++i) {
            const NavMeshAgent* agent = group->agents[i].get();
            // Arriving alone is not enough, as an agent may have reached the first destination
            // behind the lines without holding a place. Agents that no longer exist do not hold up
            // the report.
            if (agent && (!group->placed[i] || !agent->arrived()))
                return;
        }
    }
    stopped_ = true;
    char line[128];
    std::snprintf(line, sizeof line,
                  "crowd demo: all %zu agents stopped in their lines at t = %.2f s",
                  west_.agents.size() + east_.agents.size(), t);
    log::info(line);
}

void CrowdDemo::onPhysicsStep() {
    if (west_.agents.empty() || east_.agents.empty() || (met_ && stopped_))
        return;
    // Places are claimed before the reports, so that reportStopped sees this step's assignments.
    claimPlaces(west_);
    claimPlaces(east_);
    const double t = engine().clock().physicsTime();
    if (!met_)
        reportMeeting(t);
    if (!stopped_)
        reportStopped(t);
}

REALM_DESCRIBE(CrowdDemo) {
    type.field("west", &CrowdDemo::west)
        .field("east", &CrowdDemo::east)
        .field("meetingPoint", &CrowdDemo::meetingPoint)
        .field("perLine", &CrowdDemo::perLine)
        .field("spacing", &CrowdDemo::spacing)
        .field("frontGap", &CrowdDemo::frontGap)
        .field("claimDistance", &CrowdDemo::claimDistance)
        .field("meetDistance", &CrowdDemo::meetDistance);
}

}  // namespace platform
