/*
 * Counts a formation's named units and picks the race that occurs most among them, going by how
 * each template name starts.
 */
#include "battle/army_summary.h"

#include <array>
#include <string_view>

namespace battle {

namespace {

// The army kind of a unit template, from the race its name starts with.
int kindOf(std::string_view name) {
    constexpr std::array<std::string_view, 5> races{"North", "Skeleton", "Orc", "Elf", "Rebel"};
    for (size_t i = 0; i < races.size(); ++i)
        if (name.starts_with(races[i]))
            return static_cast<int>(i);
    // A unit of no listed race still adds to the size but not to any kind.
    return -1;
}

}  // namespace

ArmySummary summarizeArmy(const EnemyArmyLevel& level) {
    ArmySummary summary;
    std::array<int, 5> counts{};
    for (const platform::TemplateRef& unit : level.units) {
        if (unit.name.empty())
            continue;
        ++summary.size;
        if (int kind = kindOf(unit.name); kind >= 0)
            ++counts[static_cast<size_t>(kind)];
    }
    // The comparison is strict, so a tie goes to the lower index: 3 North and 3 Orc give 0.
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0 &&
            (summary.kind < 0 || counts[i] > counts[static_cast<size_t>(summary.kind)]))
            summary.kind = static_cast<int>(i);
    return summary;
}

}  // namespace battle
