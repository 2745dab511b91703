#pragma once

namespace battle {

// What a unit tells the scene's war record and losses, by type and operation name: the battle
// does not depend on the statistics code, which another build may leave out.
inline constexpr const char* kWarRecordType = "InfoTabS";
inline constexpr const char* kDeployedOperation = "Deploy";
inline constexpr const char* kKilledOperation = "Kill";
inline constexpr const char* kLostOperation = "Losst";
inline constexpr const char* kArmyLossesType = "ArmyLosses";

}  // namespace battle
