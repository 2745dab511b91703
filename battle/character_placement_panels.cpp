// The troop buttons, the stats and map tabs, the panel toggles, the game speed and the unlock
// panel of the placement behaviour.
#include <cmath>
#include <cstdio>

#include "battle/character_placement.h"
#include "battle/template_info.h"
#include "battle/unit.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/outline.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace battle {

using platform::Object;

namespace {

const platform::Color kWhite{1, 1, 1, 1};

// A float as the panels show it: whole numbers without decimals, others in the fewest digits.
std::string floatText(float value) {
    // Seven significant digits hide the noise of widening a float to double: 0.1f prints as 0.1,
    // and 100 as 100.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

platform::Label* childLabel(Object* object) {
    return object ? object->getComponentInChildren<platform::Label>(true) : nullptr;
}

}  // namespace

void CharacterPlacement::setOutline(Object* troopButton, bool on) {
    if (!troopButton)
        return;
    if (auto* outline = troopButton->getComponent<platform::Outline>())
        outline->setEnabled(on);
}

platform::Routine CharacterPlacement::addCharacterButtons() {
    // The effect time is shared out over the buttons, so a longer list doesn't take longer to
    // appear: 2 seconds for 8 troops is a pause of 0.25 each.
    float pause = troops.empty() || !levelData
                      ? 0
                      : levelData->buttonEffectTime / static_cast<float>(troops.size());
    for (size_t i = 0; i < troops.size(); ++i) {
        Troop& troop = troops[i];
        const platform::TemplateRef& made = troop.unlocked == 1 ? button : buttonLock;
        Object* copy =
            made ? engine().instantiate(made, {}, platform::Quat(), characterPanel.get()) : nullptr;
        if (copy) {
            if (auto* outline = copy->getComponent<platform::Outline>())
                outline->effectColor = levelData->buttonHighlight;
            if (auto* image = copy->getComponent<platform::Image>())
                image->sprite = troop.buttonImage;
            // The highlight starts on the second troop, as the game always had it.
            setOutline(copy, i == 1);
            // The object's name carries the troop index. CharacterSelector::Select parses it back,
            // so renaming a button breaks the choice of its troop.
            copy->setName(std::to_string(i));
            for (const auto& child : copy->children()) {
                if (Object* c = child.get()) {
                    if (auto* label = c->getComponentInChildren<platform::Label>(true)) {
                        label->text = std::to_string(troop.troopCosts);
                        // Stopping at the first child with a label keeps the cost out of labels
                        // further on.
                        break;
                    }
                }
            }
            // A locked troop says where and for how much it is unlocked, and opens the armory.
            if (troop.unlocked != 1) {
                if (auto* locked = copy->getComponent<platform::Button>())
                    locked->addClickListener([this, i] { openArmoryAt(static_cast<int>(i)); });
                if (Object* lock = copy->findChild("Lock"))
                    if (auto* label = lock->getComponent<platform::Label>())
                        label->text = "Unlock in the armory: " +
                                      (troop.Gold == 0 ? std::string("free")
                                                       : std::to_string(troop.Gold) + " gold");
            }
            troop.button = copy->ref();
        }
        // Buttons appear one at a time across these waits. Until a troop's turn comes its button
        // reference is unset, which setOutline tolerates if selectTroop runs in between.
        co_await platform::wait(pause);
    }
    if (!mobile)
        changeDemo();
}

// Clearing every outline before setting one leaves a single highlight, whichever troop had it
// before. Choosing a troop also ends erasing and restores the erase button's colour. The new index
// is stored before changeDemo, which takes no index of its own.
void CharacterPlacement::selectTroop(int index) {
    if (index < 0 || index >= static_cast<int>(troops.size()))
        return;
    for (auto& troop : troops)
        setOutline(troop.button.get(), false);
    setOutline(troops[static_cast<size_t>(index)].button.get(), true);
    selected = index;
    erasing = false;
    if (!mobile)
        changeDemo();
    if (platform::Image* erase = eraseButton.get())
        erase->color = kWhite;
    setStats(index);
}

void CharacterPlacement::setStats(int index) {
    if (index < 0 || index >= static_cast<int>(troops.size()))
        return;
    // The figures are read from the troop's template, not from a unit on the field, and a number
    // the template lacks is shown as 0.
    const platform::TemplateRef& unit = troops[static_cast<size_t>(index)].deployableTroops;
    auto show = [](const platform::Ref<platform::Label>& label, const std::string& text) {
        if (platform::Label* l = label.get())
            l->text = text;
    };
    show(statsName, templateObjectName(unit));
    show(statsDamage, floatText(templateNumber(unit, "damageFootMan", "Unit").value_or(0)));
    show(statsHealth, floatText(templateNumber(unit, "lives", "Unit").value_or(0)));
    show(statsRange, floatText(templateNumber(unit, "stoppingDistance").value_or(0)));
    show(statsSpeed, floatText(templateNumber(unit, "speed").value_or(0)));
}

// characterStats tells which tab is showing, and asking for that tab again returns early. The
// guard matters because the panels below are flipped, not set: a repeated click would otherwise
// swap them. For the same reason the scene must start with just one panel active, in agreement
// with the flag.
void CharacterPlacement::switchPanelContent(bool statsButtonActive) {
    platform::Color panelColor = levelData ? levelData->selectedPanelColor : kWhite;
    auto paint = [](const platform::Ref<platform::Image>& tab, platform::Color background,
                    platform::Color text) {
        platform::Image* image = tab.get();
        if (!image)
            return;
        image->color = background;
        if (platform::Label* label = childLabel(&image->object()))
            label->color = text;
    };
    if (statsButtonActive) {
        if (characterStats)
            return;
        paint(statsButton, kWhite, panelColor);
        paint(topDownButton, panelColor, kWhite);
    } else {
        if (!characterStats)
            return;
        paint(statsButton, panelColor, kWhite);
        paint(topDownButton, kWhite, panelColor);
    }
    characterStats = !characterStats;
    if (Object* stats = characterStatsPanel.get())
        stats->setActive(!stats->activeSelf());
    if (Object* map = topDownMapPanel.get())
        map->setActive(!map->activeSelf());
}

void CharacterPlacement::showHideLeftPanel() {
    platform::Animator* panel = leftPanelAnimator.get();
    if (!panel)
        return;
    // This is the new state, the opposite of the animator's present one. On mobile the grid takes
    // the panel's place, so it shows exactly when the panel hides; elsewhere the preview is
    // renewed when the panel returns.
    bool hidden = !panel->getBool("hide panel");
    panel->setBool("hide panel", hidden);
    if (mobile) {
        if (platform::Animator* g = grid.get())
            g->setBool("show", !hidden);
    } else if (!hidden) {
        changeDemo();
    }
}

void CharacterPlacement::showGrid() {
    if (mobile) {
        showHideLeftPanel();
        return;
    }
    // The text and the grid's "show" flag are flipped independently, so they stay in step only if
    // they start in step. Any text other than "Grid Layout" turns into "Grid Layout".
    if (platform::Label* text = gridButtonText.get())
        text->text = text->text == "Grid Layout" ? "Default 3D Layout" : "Grid Layout";
    if (platform::Animator* g = grid.get())
        g->setBool("show", !g->getBool("show"));
}

void CharacterPlacement::setSpeed() {
    platform::Dropdown* speed = speedSetting.get();
    if (!speed)
        return;
    auto& clock = engine().clock();
    switch (speed->value) {
        case 0:
            clock.setSpeedFactor(0);
            break;
        case 1:
            clock.setSpeedFactor(0.5f);
            break;
        case 2:
            clock.setSpeedFactor(1);
            break;
        case 3:
            clock.setSpeedFactor(1.5f);
            break;
        case 4:
            clock.setSpeedFactor(2);
            break;
        default:
            break;
    }
    // Sound is muted only while the game is paused; half or double speed keeps full volume. The
    // factor is read back from the clock, so a dropdown value outside 0 to 4 keeps the speed and
    // the matching volume.
    if (auto* audio = engine().system<platform::AudioSystem>())
        audio->setGlobalVolume(clock.speedFactor() == 0 ? 0.0f : 1.0f);
}

// Shows a troop in the armory and makes it the one BuyFunc will buy. The lock state in memory
// decides and is copied to the store, so code that changes only the stored value is overwritten
// here. Any state other than 1 is stored as 0.
void CharacterPlacement::Selected(int index) {
    if (index < 0 || index >= static_cast<int>(troops.size()))
        return;
    selected = index;
    Troop& troop = troops[static_cast<size_t>(index)];
    auto& store = engine().store();
    if (troop.unlocked == 1) {
        store.writeInt(state::keys::troopUnlocked(index), 1);
        if (Object* unlock = Unlock.get())
            unlock->setActive(false);
    } else {
        store.writeInt(state::keys::troopUnlocked(index), 0);
        if (Object* unlock = Unlock.get())
            unlock->setActive(true);
    }
    if (platform::Label* name = UnitName.get())
        name->text = troop.Name;
    if (platform::Label* info = UnitInfo.get())
        info->text = troop.Info;
    if (platform::Image* image = UnitImg.get())
        image->sprite = troop.Image;
}

void CharacterPlacement::openArmoryAt(int index) {
    Object* armory = armoryButton.get();
    auto* opener = armory ? armory->getComponent<platform::Button>() : nullptr;
    if (!opener)
        return;
    // The armory is the panel that holds the unlock control; open it only when it is shut.
    const Object* unlock = Unlock.get();
    const Object* panel = unlock ? unlock->parent() : nullptr;
    // Firing the control's own listeners opens the armory just as a click would. A panel that is
    // active itself but sits under an inactive parent counts as shut.
    if (!panel || !panel->activeInHierarchy())
        platform::invokeAll(opener->onClick);
    // This comes after the opening, so the armory ends up on this troop whatever the listeners
    // chose.
    Selected(index);
}

void CharacterPlacement::BuyFunc() {
    if (selected < 0 || selected >= static_cast<int>(troops.size()))
        return;
    auto& store = engine().store();
    // The balance is read afresh from the store, so the member's initial value never pays for
    // anything; with nothing stored it is 0. A price equal to the balance is accepted: 250 gold
    // buys a troop costing 250 and leaves 0.
    Money = store.readInt(state::keys::Money, 0);
    Troop& troop = troops[static_cast<size_t>(selected)];
    if (Money < troop.Gold) {
        if (Object* notMoney = NotMoney.get()) {
            notMoney->setActive(true);
            if (auto* label = notMoney->getComponent<platform::Label>())
                label->text = "The treasury holds " + std::to_string(Money) + " gold; the " +
                              troop.Name + " costs " + std::to_string(troop.Gold) + ".";
        }
        return;
    }
    // A notice of an earlier refusal would now be false.
    if (Object* notMoney = NotMoney.get())
        notMoney->setActive(false);
    Money = state::saturatingSub(Money, troop.Gold);
    store.writeInt(state::keys::Money, Money);
    // Memory and store change together, because Selected later writes the state in memory back to
    // the store.
    troop.unlocked = 1;
    store.writeInt(state::keys::troopUnlocked(selected), 1);
    if (Object* unlock = Unlock.get())
        unlock->setActive(false);
}

// Locks the troop again in memory and in the store; the gold is left as it is.
void CharacterPlacement::SelectedErase(int index) {
    if (index < 0 || index >= static_cast<int>(troops.size()))
        return;
    selected = index;
    troops[static_cast<size_t>(index)].unlocked = 0;
    engine().store().writeInt(state::keys::troopUnlocked(index), 0);
}

}  // namespace battle
