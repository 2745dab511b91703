#pragma once

#include <string>
#include <vector>

#include "platform/widgets/interface_frame.h"
#include "platform/widgets/text_layout.h"

namespace platform {

// One thing wrong with the interface as it is laid out: the object it is about, and what.
struct LayoutFault {
    std::string path;
    std::string what;
};

struct LayoutAuditSettings {
    float density = 1;        // pixels a point
    float fingerPoints = 48;  // the least a control may measure each way
    TextMeasure measure = approximateTextWidth;
};

// Checks the shown interface against the rules every screen keeps: each live control (those a
// finger can reach: the shown dialog's, or all when none shows) is a finger's size, inside the
// safe area and its panel, overlaps no other, and is what a tap at its centre reaches; every
// text lies inside the safe area and its panel and fits its rectangle; nothing of a later
// canvas is drawn over a shown dialog; no two shown panels of a canvas lie over each other.
// Controls slid wholly off the screen are not shown and not checked.
std::vector<LayoutFault> auditLayout(const InterfaceFrame& frame,
                                     const LayoutAuditSettings& settings);

}  // namespace platform
