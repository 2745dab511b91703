#pragma once

#include <string>

// Every key the game keeps in the stored values, in one place. Behaviours use these names and
// never spell a key themselves. docs/stored-values.md lists them with their meaning.
namespace state::keys {

// Treasury, kingdom and army (integers).
inline constexpr const char* Money = "Money";
inline constexpr const char* MaxMoney = "MaxMoney";
inline constexpr const char* Kingdom = "Kingdom";
inline constexpr const char* LvLKingdom = "LvLKingdom";
inline constexpr const char* Mana = "Mana";
inline constexpr const char* ManaMax = "ManaMax";
inline constexpr const char* ArmyInjury = "ArmyInjury";
inline constexpr const char* Losses = "Losses";
inline constexpr const char* LostBattle = "LostBattle";

// Battle progress (integers).
inline constexpr const char* Level = "level";
// "level" followed by N: 1 once level N is unlocked by winning level N - 1 (N >= 1).
std::string levelUnlocked(int n);
// Troop index i followed by "unlocked": 1 when troop i of the level's list may be placed.
std::string troopUnlocked(int i);

// Amulet slots (integers): slot letter X of A, B, C.
std::string slotMagicF(char slot);     // "sAMagicF"
std::string slotMagicD(char slot);     // "sAMagicD"
std::string slotMagicB(char slot);     // "sAMagicB"
std::string slotMagic(char slot);      // "sAMagic"
std::string slotMana(char slot);       // "sAMana"
std::string slotLive(char slot);       // "sALive"
std::string slotDmg(char slot);        // "sADmg"
std::string slotDmgEn(char slot);      // "sADmgEn"
std::string slotSpec(char slot);       // "sASpec"
std::string effectDmg(char slot);      // "AeffektDmg"
std::string effectAddDmg(char slot);   // "AeffektAddDmg"
std::string effectAddLive(char slot);  // "AeffektAddLive"
inline constexpr const char* Spell = "Spell";

// Enemy kingdoms (integers, but "Percent" is also the enemy camps' float).
inline constexpr const char* RebelsK = "RebelsK";
inline constexpr const char* NortK = "NortK";
inline constexpr const char* ElfK = "ElfK";
inline constexpr const char* OrcK = "OrcK";
inline constexpr const char* Percent = "Percent";
inline constexpr const char* NPercent = "NPercent";
inline constexpr const char* EPercent = "EPercent";
inline constexpr const char* OPercent = "OPercent";
inline constexpr const char* CampPercent = "Percent";    // float
inline constexpr const char* NorthPower = "NorthPower";  // float
inline constexpr const char* ElfPower = "ElfPower";      // float
inline constexpr const char* OrcPower = "OrcPower";      // float
inline constexpr const char* Kingdom1 = "Kingdom1";

// Statistics (integers).
inline constexpr const char* UnitDeployed = "UnitDeployed";
inline constexpr const char* EnemiesKilled = "EnemiesKilled";
inline constexpr const char* UnitLost = "UnitLost";
inline constexpr const char* BattleWin = "BattleWin";
inline constexpr const char* BattleLost = "BattleLost";

// Conquest on the map (integers): the point that started the last attack and its level index,
// and "pointWon" followed by N: 1 once the battle started from point N has been won.
inline constexpr const char* AttackPoint = "AttackPoint";
inline constexpr const char* AttackLevel = "AttackLevel";
std::string pointWon(int n);
// How many campaigns the title's "New campaign" has started (integer, 0 before the first). A
// village file records the number of its campaign; one of an earlier campaign is left over.
inline constexpr const char* campaignNumber = "campaignNumber";
// Which battle is being fought (integer): 1 when the map opened it, 0 when the level menu did.
inline constexpr const char* MapBattle = "MapBattle";
// Where the hero stood when he left the map for a battle, and the way he faced (degrees about
// the vertical): "MapHeroPlaced" 1 (integer) while the four floats hold it, 0 for a start at the
// castle.
inline constexpr const char* MapHeroPlaced = "MapHeroPlaced";
inline constexpr const char* MapHeroX = "MapHeroX";
inline constexpr const char* MapHeroY = "MapHeroY";
inline constexpr const char* MapHeroZ = "MapHeroZ";
inline constexpr const char* MapHeroYaw = "MapHeroYaw";

// Map places and services (integers).
inline constexpr const char* Team = "Team";
inline constexpr const char* Number = "Number";

// The options menu's own keys: integers ...
inline constexpr const char* QualityLevel = "QualityLevel";
inline constexpr const char* AntiAliasing = "AntiAliasing";
inline constexpr const char* Vsync = "Vsync";
inline constexpr const char* textureQuality = "textureQuality";
inline constexpr const char* shadowDistance = "shadowDistance";
inline constexpr const char* shadowCascades = "shadowCascades";
inline constexpr const char* blendWeights = "blendWeights";
inline constexpr const char* anisotropicFiltering = "anisotropicFiltering";
inline constexpr const char* shadowProjection = "shadowProjection";
// ... and floats.
inline constexpr const char* ambientLight = "ambientLight";
inline constexpr const char* volume = "volume";
inline constexpr const char* camMoveSpeed = "camMoveSpeed";
inline constexpr const char* camZoomSpeed = "camZoomSpeed";
inline constexpr const char* camMouseSensitivity = "camMouseSensitivity";
inline constexpr const char* camClampAngle = "camClampAngle";

}  // namespace state::keys
