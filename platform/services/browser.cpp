#include "platform/services/browser.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace platform {

REALM_ENGINE_SYSTEM(BrowserService);

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kOpener = "window.open";

// In the browser the page opens it in a new tab.
bool startProgram(const std::vector<std::string>& arguments) {
    return web::openPage(arguments.back());
}

bool hasDisplay() {
    return true;
}

void collectEndedOpeners() {}
#else
constexpr const char* kOpener = "xdg-open";

// Openers that have ended are collected at the next opening and at the end, so none lingers;
// only our own, never another child of the process.
std::vector<pid_t>& startedOpeners() {
    static std::vector<pid_t> pids;
    return pids;
}

// With WNOHANG, waitpid gives 0 for an opener still running, which stays listed; its pid or an
// error drops the entry.
void collectEndedOpeners() {
    auto& pids = startedOpeners();
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool startProgram(const std::vector<std::string>& arguments) {
    collectEndedOpeners();
    std::vector<char*> argv;
    // The pointers borrow from `arguments`, which outlives the spawn call; posix_spawnp needs the
    // list to end with a null.
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno, hence strerror(result) below.
    int result = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        log::error(std::string("cannot start ") + argv[0] + " to open a web address: " +
                   std::strerror(result) + "; install xdg-utils or open the address by hand");
        return false;
    }
    startedOpeners().push_back(pid);
    return true;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

#endif

}  // namespace

BrowserService::BrowserService(Engine& engine)
    : EngineSystem(engine),
      launcher_(startProgram),
      displayPresent_([&engine] { return engine.renders() && hasDisplay(); }) {}

BrowserService::~BrowserService() {
    collectEndedOpeners();
}

bool BrowserService::isWebAddress(std::string_view address) {
    auto colon = address.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string scheme;
    for (char c : address.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return false;
    // Something must follow "https://".
    return address.size() > colon + 3 && address.substr(colon + 1, 2) == "//";
}

bool BrowserService::open(std::string_view address) {
    std::string text(address);
    if (!isWebAddress(address)) {
        log::error("refused to open '" + text +
                   "': only http: and https: web addresses are opened; fix the address in "
                   "the content");
        return false;
    }
    if (!displayPresent_()) {
        log::info("no display to show a browser on; the page is at " + text);
        return false;
    }
    log::info("opening " + text + " in the browser");
    return launcher_({kOpener, text});
}

}  // namespace platform
