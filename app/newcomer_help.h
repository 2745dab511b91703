#pragma once

#include "platform/core/engine.h"

#include <optional>
#include <string>

// What the program tells someone trying it for the first time: the options of run and play,
// the scene names, a scratch data folder for headless runs, and window sizes.

extern const char* const kRunHelp;
extern const char* const kPlayHelp;
extern const char* const kAutoplayHelp;
// Every command with its options, as `realm --help` prints it.
std::string programHelp();

// "844x390" or "844×390" into a width and a height; nullopt and `error` set when it is not that.
struct WindowSize {
    int width = 0, height = 0;
};
std::optional<WindowSize> parseWindowSize(const std::string& text, std::string& error);

// --density D: screen pixels a point (1 on a desktop, 2 or 3 on a phone); nullopt and `error`
// set when it is not a number from 0.5 to 8.
class Options;
std::optional<float> densityOption(const Options& options, std::string& error);
// --safe-area L,T,R,B in points (all 0 without it); nullopt and `error` when it does not read.
std::optional<platform::EngineConfig::SafeArea> safeAreaOption(const Options& options,
                                                               std::string& error);

// The scenes a run can load: the names of content/scenes/*.json, sorted, one a line.
std::string sceneNameList(const std::string& contentFolder);
// Whether `name` is one of those scenes.
bool sceneExists(const std::string& contentFolder, const std::string& name);

// A fresh folder under the system's temporary folder, so that a headless run never touches the
// player's saves; empty (with `error`) when none can be made.
std::string makeScratchDataFolder(std::string& error);
