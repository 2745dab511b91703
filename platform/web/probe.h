#pragma once

// What a browser test asks the running game, through the module's export realm_probe:
//   "scene"            the active scene's name
//   "shown PATH"       1 when the object is active in the scene, else 0
//   "centre PATH"      "X Y": where a shown control is on the page, in CSS pixels from the top
//                      left (where a finger goes to tap it), or "" when it cannot be tapped
//   "ground X Y Z"     "X Y": where a point of the world is on the page, or ""
//   "free X Y"         1 when a press at that page point would reach the world, not the interface
//   "position PATH"    "X Y Z": the object's place in the world
//   "text PATH"        the text of the first label at or under the object
//   "stored KEY"       the stored integer, or "" when there is none
//   "time"             the game clock's seconds
// Answers are text; an unknown question answers "?" and says so in the log.
extern "C" const char* realm_probe(const char* question);

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace platform::web {
// A question of the program's own (the benchmark's "bench-fight N"): `answer` gets the words
// after the verb.
void addProbeQuestion(const std::string& verb,
                      std::function<std::string(Engine&, const std::string& rest)> answer);
}  // namespace platform::web
