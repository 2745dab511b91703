#pragma once

#include <string>

// How the game writes figures on labels: a figure refreshed every frame (or at start) is the
// number followed by one blank; one shown after a single change is the bare number. Floats show
// without decimals when they are whole, and with at most 7 significant digits.
namespace state {

std::string numberText(int value, bool trailingBlank);
std::string numberText(float value, bool trailingBlank);

}  // namespace state
