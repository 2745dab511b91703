/*
 * Joins stored keys from fixed text and a number or slot letter. The text is part of the key, odd
 * spelling included: change it and values stored under the old key are no longer found.
 */
#include "state/stored_keys.h"

namespace state::keys {

std::string levelUnlocked(int n) {
    return "level" + std::to_string(n);
}
// The index leads here: 0 gives "0unlocked".
std::string troopUnlocked(int i) {
    return std::to_string(i) + "unlocked";
}
std::string pointWon(int n) {
    return "pointWon" + std::to_string(n);
}

static std::string slotKey(const char* prefix, char slot, const char* suffix) {
    // Starting from a std::string makes + append the letter; on a bare const char* it would move
    // the pointer.
    return std::string(prefix) + slot + suffix;
}

std::string slotMagicF(char slot) {
    return slotKey("s", slot, "MagicF");
}
std::string slotMagicD(char slot) {
    return slotKey("s", slot, "MagicD");
}
std::string slotMagicB(char slot) {
    return slotKey("s", slot, "MagicB");
}
std::string slotMagic(char slot) {
    return slotKey("s", slot, "Magic");
}
std::string slotMana(char slot) {
    return slotKey("s", slot, "Mana");
}
std::string slotLive(char slot) {
    return slotKey("s", slot, "Live");
}
std::string slotDmg(char slot) {
    return slotKey("s", slot, "Dmg");
}
std::string slotDmgEn(char slot) {
    return slotKey("s", slot, "DmgEn");
}
std::string slotSpec(char slot) {
    return slotKey("s", slot, "Spec");
}
std::string effectDmg(char slot) {
    return slotKey("", slot, "effektDmg");
}
std::string effectAddDmg(char slot) {
    return slotKey("", slot, "effektAddDmg");
}
std::string effectAddLive(char slot) {
    return slotKey("", slot, "effektAddLive");
}

}  // namespace state::keys
