/*
 * Describes StandingAgent to the platform's type registry, with reach and walkSpeed as named
 * fields.
 */
#include "battle_fixture.h"

namespace battle_test {

REALM_DESCRIBE(StandingAgent) {
    type.field("reach", &StandingAgent::reach).field("walkSpeed", &StandingAgent::walkSpeed);
}

}  // namespace battle_test
