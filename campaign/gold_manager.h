#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// A treasury shown as "N $" and changed by controls, for scenes without the kingdom.
class GoldManager : public platform::Behaviour {
    REALM_BEHAVIOUR(GoldManager)
public:
    int StartMoney = 50000;
    int Money = 5000;
    platform::Ref<platform::Label> MoneyText;

    void AddCoin(int value);
    void LessCoin(int value);
    void onFrame() override;
};
