#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

// Opens scenes by their place in a list, for buttons that lead to the control demos and back.
class DemoSceneLinks : public platform::Behaviour {
    REALM_BEHAVIOUR(DemoSceneLinks)
public:
    std::vector<std::string> scenes;

    void Open(int index);
};
