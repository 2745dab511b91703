/*
 * Registers the behaviour with no fields or operations to describe.
 */
#include "frontend/cs_animation_play.h"

REALM_DESCRIBE(csAnimationPlay) {}
