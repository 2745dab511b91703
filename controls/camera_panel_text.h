#pragma once

// The lines the camera panels show, shared by the drawn and the widget panels.
namespace camera_panel_text {

inline constexpr const char* kZoomWheel = "- Zoom using mouse wheel.";
inline constexpr const char* kZoomPinch = "- Zoom using pinch.";
inline constexpr const char* kPitch =
    "- Adjust Camera x angle by holding down middle mouse and moving mouse up/down.";
inline constexpr const char* kYaw =
    "- Adjust Camera y angle by holding down middle mouse and moving mouse left/right.";
inline constexpr const char* kDamping = "- Adjust the camera rotation dampening speed:";
inline constexpr float kMinDamping = 0.5f;
inline constexpr float kMaxDamping = 20;

}  // namespace camera_panel_text
