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
        .field("pageCounter", &Menu::pageCounter)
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

bool levelWon(const platform::StoredValues& store, int index) {
    return store.readInt(state::keys::levelUnlocked(index + 1), 0) == 1;
}

bool levelOpen(const platform::StoredValues& store, int index) {
    return index == 0 || store.readInt(state::keys::levelUnlocked(index), 0) == 1 ||
           levelWon(store, index);
}

namespace {

// The button's number: its own label, not the padlock's.
platform::Label* buttonLabel(platform::Object& button) {
    // The children are searched in order and the first label found outside "Lock" is taken.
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
    // The first page with a level still to win; with every level won, the first page.
    const auto& store = engine().store();
    int first = 0;
    for (int i = 0; i < levelData->levelCount(); ++i) {
        if (!levelWon(store, i) && pageOf(i) >= 0) {
            first = pageOf(i);
            break;
        }
    }
    showPage(first);
    if (platform::Object* screen = levelSelectScreen())
        screen->setActive(false);
}

void Menu::showPage(int index) {
    if (index < 0 || index >= static_cast<int>(levelPanels.size()))
        return;
    for (size_t i = 0; i < levelPanels.size(); ++i)
        platform::setActive(levelPanels[i], static_cast<int>(i) == index);
    page = index;
    if (title.get())
        title.get()->text = getSceneName(page);
    if (pageCounter.get())
        pageCounter.get()->text = pageCounterText();
    updateArrows();
}

int Menu::pageOf(int index) const {
    if (index < 0 || index >= static_cast<int>(pageOfLevel_.size()))
        return -1;
    return pageOfLevel_[static_cast<size_t>(index)];
}

std::string Menu::pageCounterText() const {
    if (levelPanels.empty())
        return "";
    return "Page " + std::to_string(page + 1) + " of " + std::to_string(levelPanels.size());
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
    if (static_cast<int>(pageOfLevel_.size()) <= index)
        pageOfLevel_.resize(static_cast<size_t>(index) + 1, -1);
    platform::Object* button =
        engine().instantiate(levelButton, {}, platform::Quat(), currentLevelPanel.get());
    if (!button)
        return;
    pageOfLevel_[static_cast<size_t>(index)] = static_cast<int>(levelPanels.size()) - 1;
    ++buttonsOnPage_;
    if (platform::Label* label = buttonLabel(*button))
        label->text = std::to_string(index + 1);

    auto& store = engine().store();
    bool reachable = levelOpen(store, index);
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
}

// Finds a page's scene through the label of its first button, which `addButton` numbers from 1: a
// label of "11" leads to levels[10]. Changing what the labels say would therefore change or lose
// the titles. Whatever cannot be resolved gives an empty title.
std::string Menu::getSceneName(int pageIndex) const {
    if (!levelData || pageIndex < 0 || pageIndex >= static_cast<int>(levelPanels.size()))
        return "";
    platform::Object* p = levelPanels[static_cast<size_t>(pageIndex)].get();
    if (!p || p->children().empty() || !p->children().front().get())
        return "";
    platform::Label* label = buttonLabel(*p->children().front().get());
    int n = 0;
    // `std::stoi` throws on text that does not start with a number and on one too large for an
    // int.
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
    // Without pages `last` is -1, and the second test then keeps the right arrow hidden.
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
    showPage(next);
    if (platform::Object* screen = levelSelectScreen()) {
        if (auto* animator = screen->getComponent<platform::Animator>())
            animator->setTrigger("effect");
    }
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

// The Settings component is looked up after the wait, by which time the start panel has been told
// to close.
platform::Routine Menu::openSettingsLater() {
    co_await platform::wait(kPanelDelay);
    if (auto* settings = object().getComponent<platform::Settings>())
        settings->openSettingsMenu();
    else
        platform::log::error("Menu on '" + object().path() +
                             "' has no Settings beside it, so the options menu cannot open; "
                             "add the options menu to the same object");
}

// Serves both the how-to-play and the credits panel. The reference is taken by value so that the
// routine holds its own copy across the wait.
platform::Routine Menu::showLater(platform::ObjectRef panel) {
    co_await platform::wait(kPanelDelay);
    platform::setActive(panel, true);
}

// Only brings the start panel back; the settings menu is not touched here.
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

// Unlike the other panels, the level screen appears at once, on the page that `onStart` or the
// last `changePage` left active.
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
