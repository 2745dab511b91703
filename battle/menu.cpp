#include "battle/menu.h"

#include <string>

#include "battle/level_data.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/shadow.h"
#include "state/stored_keys.h"

namespace battle {

REALM_DESCRIBE(Menu) {
    type.field("startPanel", &Menu::startPanel)
        .field("activeButtonColor", &Menu::activeButtonColor)
        .field("disabledButtonColor", &Menu::disabledButtonColor)
        .field("levelPanelParent", &Menu::levelPanelParent)
        .field("levelPanel", &Menu::levelPanel)
        .field("levelButton", &Menu::levelButton)
        .field("title", &Menu::title)
        .field("maxLevelsPerPage", &Menu::maxLevelsPerPage)
        .field("leftButton", &Menu::leftButton)
        .field("rightButton", &Menu::rightButton)
        .field("howToPlay", &Menu::howToPlay)
        .field("credits", &Menu::credits)
        .field("transition", &Menu::transition)
        .field("lastScene", &Menu::lastScene)
        .field("page", &Menu::page);
    type.operation("openLevel", &Menu::openLevel)
        .operation("changePage", &Menu::changePage)
        .operation("options", &Menu::options)
        .operation("closeOptions", &Menu::closeOptions)
        .operation("howToPlayOpen", &Menu::howToPlayOpen)
        .operation("closeHowToPlay", &Menu::closeHowToPlay)
        .operation("creditsOpen", &Menu::creditsOpen)
        .operation("closeCredits", &Menu::closeCredits)
        .operation("openCampaign", &Menu::openCampaign)
        .operation("back", &Menu::back)
        .operation("quit", &Menu::quit);
}

namespace {

// The button's number: its own label, not the padlock's.
platform::Label* buttonLabel(platform::Object& button) {
    for (const auto& child : button.children()) {
        platform::Object* c = child.get();
        if (!c || c->name() == "Lock")
            continue;
        if (auto* label = c->getComponentInChildren<platform::Label>(true))
            return label;
    }
    return nullptr;
}

}  // namespace

void Menu::onStart() {
    levelData = loadLevelData(engine());
    setActive(credits, false);
    setActive(howToPlay, false);
    // The start panel is what the scene opens on.
    setStartPanel(true);
    addLevels();
}

void Menu::addLevels() {
    platform::Object* parent = levelPanelParent.get();
    if (!levelData || !parent || !levelPanel || !levelButton) {
        platform::log::error("Menu on '" + object().path() +
                             "' has no level list, levelPanelParent, levelPanel or levelButton; "
                             "the level-select screen stays empty");
        return;
    }
    for (int i = 0; i < levelData->levelCount(); ++i)
        addButton(i);
    // A stored level below 0 matches no button: the first page then stands in.
    bool shown = false;
    for (const auto& p : levelPanels)
        shown = shown || (p.get() && p.get()->activeSelf());
    if (!shown && !levelPanels.empty()) {
        page = 0;
        platform::setActive(levelPanels[0], true);
        if (title.get())
            title.get()->text = getSceneName(0);
    }
    if (platform::Object* screen = levelSelectScreen())
        screen->setActive(false);
    updateArrows();
}

void Menu::addButton(int index) {
    const std::string& scene = levelData->levels[static_cast<size_t>(index)].scene;
    if (!currentLevelPanel.get() || buttonsOnPage_ >= maxLevelsPerPage || scene != lastScene) {
        platform::Object* made =
            engine().instantiate(levelPanel, {}, platform::Quat(), levelPanelParent.get());
        if (!made)
            return;
        made->setActive(false);
        // Named by position, so that scripts and autoplay can reach each page's buttons.
        made->setName("Page " + std::to_string(levelPanels.size() + 1));
        levelPanels.push_back(made->ref());
        currentLevelPanel = made->ref();
        buttonsOnPage_ = 0;
    }
    lastScene = scene;
    platform::Object* button =
        engine().instantiate(levelButton, {}, platform::Quat(), currentLevelPanel.get());
    if (!button)
        return;
    ++buttonsOnPage_;
    if (platform::Label* label = buttonLabel(*button))
        label->text = std::to_string(index + 1);

    auto& store = engine().store();
    bool reachable = index == 0 || store.readInt("level" + std::to_string(index), 0) == 1;
    auto* shadow = button->getComponent<platform::Shadow>();
    auto* image = button->getComponent<platform::Image>();
    auto* control = button->getComponent<platform::Button>();
    if (shadow)
        shadow->effectDistance = reachable ? platform::Vec2{3, -3} : platform::Vec2{1, -1};
    if (image)
        image->color = reachable ? activeButtonColor : disabledButtonColor;
    if (platform::Object* lock = button->findChild("Lock"))
        lock->setActive(!reachable);
    if (control && !reachable)
        control->interactable = false;

    button->setName(std::to_string(index));
    if (control) {
        int chosen = std::stoi(button->name());
        platform::Ref<Menu> self(this);
        control->addClickListener([self, chosen] {
            if (Menu* menu = self.get())
                menu->openLevel(chosen);
        });
    }

    int stored = store.readInt("level", 0);
    if (index == stored || (index == 0 && stored >= levelData->levelCount())) {
        currentLevelPanel.get()->setActive(true);
        page = static_cast<int>(levelPanels.size()) - 1;
        if (title.get())
            title.get()->text = getSceneName(page);
    }
}

std::string Menu::getSceneName(int pageIndex) const {
    if (!levelData || pageIndex < 0 || pageIndex >= static_cast<int>(levelPanels.size()))
        return "";
    platform::Object* p = levelPanels[static_cast<size_t>(pageIndex)].get();
    if (!p || p->children().empty() || !p->children().front().get())
        return "";
    platform::Label* label = buttonLabel(*p->children().front().get());
    int n = 0;
    try {
        n = label ? std::stoi(label->text) : 0;
    } catch (const std::exception&) {
        return "";
    }
    if (n < 1 || n > levelData->levelCount())
        return "";
    return levelData->levels[static_cast<size_t>(n - 1)].scene;
}

platform::Object* Menu::levelSelectScreen() const {
    platform::Object* parent = levelPanelParent.get();
    return parent ? parent->parent() : nullptr;
}

void Menu::updateArrows() {
    int last = static_cast<int>(levelPanels.size()) - 1;
    platform::setActive(leftButton, page != 0);
    platform::setActive(rightButton, page != last && last >= 0);
}

void Menu::changePage(int direction) {
    int count = static_cast<int>(levelPanels.size());
    int next = page + direction;
    // The arrows are hidden at the ends; a call past them from elsewhere stays on the page.
    if (next < 0 || next >= count)
        return;
    platform::setActive(levelPanels[static_cast<size_t>(page)], false);
    page = next;
    platform::setActive(levelPanels[static_cast<size_t>(page)], true);
    if (platform::Object* screen = levelSelectScreen()) {
        if (auto* animator = screen->getComponent<platform::Animator>())
            animator->setTrigger("effect");
    }
    updateArrows();
    if (title.get())
        title.get()->text = getSceneName(page);
}

void Menu::openLevel(int index) {
    startRoutine(level(index), "level");
}

platform::Routine Menu::level(int index) {
    if (platform::Animator* fade = transition.get())
        fade->setTrigger("fade");
    co_await platform::wait(kFadeDelay);
    if (!levelData || index < 0 || index >= levelData->levelCount()) {
        platform::log::error("Menu: there is no level " + std::to_string(index) +
                             " in the level list; nothing is loaded");
        co_return;
    }
    engine().store().writeInt("level", index);
    // A battle of the level menu is no campaign battle: its end offers the next level.
    engine().store().writeInt(state::keys::MapBattle, 0);
    engine().loadScene(levelData->levels[static_cast<size_t>(index)].scene);
}

void Menu::setStartPanel(bool shown) {
    if (platform::Animator* panel = startPanel.get())
        panel->setBool("enabled", shown);
}

void Menu::options() {
    setStartPanel(false);
    startRoutine(openSettingsLater(), "openSettingsLater");
}

platform::Routine Menu::openSettingsLater() {
    co_await platform::wait(kPanelDelay);
    if (auto* settings = object().getComponent<platform::Settings>())
        settings->openSettingsMenu();
    else
        platform::log::error("Menu on '" + object().path() +
                             "' has no Settings beside it, so the options menu cannot open; "
                             "add the options menu to the same object");
}

platform::Routine Menu::showLater(platform::ObjectRef panel) {
    co_await platform::wait(kPanelDelay);
    platform::setActive(panel, true);
}

void Menu::closeOptions() {
    setStartPanel(true);
}

void Menu::howToPlayOpen() {
    setStartPanel(false);
    startRoutine(showLater(howToPlay), "showLater");
}

void Menu::closeHowToPlay() {
    setStartPanel(true);
    setActive(howToPlay, false);
}

void Menu::creditsOpen() {
    setStartPanel(false);
    startRoutine(showLater(credits), "showLater");
}

void Menu::closeCredits() {
    setStartPanel(true);
    setActive(credits, false);
}

void Menu::openCampaign() {
    setStartPanel(false);
    if (platform::Object* screen = levelSelectScreen())
        screen->setActive(true);
}

void Menu::back() {
    if (platform::Object* screen = levelSelectScreen())
        screen->setActive(false);
    setStartPanel(true);
}

void Menu::quit() {
    platform::log::info("quit chosen in the menu; the game closes");
    engine().quitForPlayer();
}

}  // namespace battle
