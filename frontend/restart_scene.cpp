/*
 * Polls its key each frame and loads Scene by name; an empty key disables it.
 */
#include "frontend/restart_scene.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(RestartScene) {
    type.field("RestartKey", &RestartScene::RestartKey).field("Scene", &RestartScene::Scene);
}

void RestartScene::onFrame() {
    if (!RestartKey.empty() && engine().input().keyDown(RestartKey))
        engine().loadScene(Scene);
}
