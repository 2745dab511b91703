/*
 * Shows the waiting indicator and then changes scene, either after a short delay through the
 * Loading routine or at once by build index. The indicator is hidden on start, so it appears only
 * when a load is asked for.
 */
#include "frontend/demo_load_scene.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(Demo_LoadScene) {
    type.field("waiting", &Demo_LoadScene::waiting);
    type.operation("LoadScene", &Demo_LoadScene::LoadScene)
        .operation("LoadSceneEnd", &Demo_LoadScene::LoadSceneEnd)
        .operation("RejectScene", &Demo_LoadScene::RejectScene);
    type.routine("Loading", &Demo_LoadScene::Loading);
}

void Demo_LoadScene::onStart() {
    setActive(waiting, false);
}

void Demo_LoadScene::LoadScene() {
    setActive(waiting, true);
    startRoutine(Loading(), "Loading");
}

platform::Routine Demo_LoadScene::Loading() {
    // The pause comes before the load, which leaves RejectScene half a second to call it off.
    co_await platform::wait(kLoadingDelay);
    engine().loadScene("Campaing");
}

void Demo_LoadScene::LoadSceneEnd(int sceneANumber) {
    setActive(waiting, true);
    platform::log::info("sceneBuildIndex to load: " + std::to_string(sceneANumber));
    engine().loadScene(sceneANumber);
}

// Removing the object also ends a pending Loading, so nothing is loaded after all.
void Demo_LoadScene::RejectScene() {
    engine().remove(&object());
}
