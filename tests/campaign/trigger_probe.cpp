/*
 * Supplies the REALM_DESCRIBE definition for TriggerProbe, with an empty body.
 */
#include "campaign/map_fixture.h"

REALM_DESCRIBE(TriggerProbe) {}
