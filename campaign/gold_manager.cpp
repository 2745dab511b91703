#include "campaign/gold_manager.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/change_feed.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(GoldManager) {
    type.field("StartMoney", &GoldManager::StartMoney)
        .field("Money", &GoldManager::Money)
        .field("MoneyText", &GoldManager::MoneyText);
    type.operation("AddCoin", &GoldManager::AddCoin).operation("LessCoin", &GoldManager::LessCoin);
}

void GoldManager::onFrame() {
    // StartMoney counts only while nothing is stored under the key.
    Money = engine().store().readInt(state::keys::Money, StartMoney);
    if (platform::Label* l = MoneyText.get())
        l->text = std::to_string(Money) + " $";
}

void GoldManager::AddCoin(int value) {
    const int before = Money;
    Money = state::saturatingAdd(Money, value);
    state::reportChange(engine(), state::Figure::Coins, Money - before);
    if (platform::Label* l = MoneyText.get())
        l->text = std::to_string(Money);
    engine().store().writeInt(state::keys::Money, Money);
}

void GoldManager::LessCoin(int value) {
    AddCoin(-value);
}
