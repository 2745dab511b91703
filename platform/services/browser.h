#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"

namespace platform {

// Opens web addresses in the system's browser. Only http: and https: addresses are opened; the
// opener program is started directly with the address as its one argument (no shell sees it).
// Without a display the address goes to the log instead.
class BrowserService : public EngineSystem {
public:
    explicit BrowserService(Engine& engine);
    ~BrowserService() override;

    // Starts a program with these arguments (the program first); false when it could not.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    void setDisplayCheck(std::function<bool()> check) { displayPresent_ = std::move(check); }

    // True when the address was handed to the opener.
    bool open(std::string_view address);

    static bool isWebAddress(std::string_view address);

private:
    Launcher launcher_;
    std::function<bool()> displayPresent_;
};

}  // namespace platform
