#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

// Treasury controls of the map: a reward, a new campaign and two fixed charges.
class ScoreMain : public platform::Behaviour {
    REALM_BEHAVIOUR(ScoreMain)
public:
    int Score = 100;
    int g10 = 10;
    int g100 = 100;
    platform::ObjectRef Kingdom;
    // Save files of the map (founded villages, towers) that a new campaign started from the
    // title screen leaves behind.
    std::vector<std::string> SaveFiles;

    void Award();
    void StartGame();
    void LessCoin10();
    void LessCoin100();
    void onStart() override;
};
