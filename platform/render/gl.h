#pragma once

// OpenGL 3.3 core entry points. Mesa's and the vendor-neutral libraries export them all, so
// the prototypes are linked directly instead of loaded through a function table. In the
// browser the same calls are OpenGL ES 3.0 (WebGL 2); the few it lacks are marked where used.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define REALM_GLES 1
#else
#include <GL/glcorearb.h>
#endif

namespace platform {
// The first line of every shader: its language version (and default precisions on ES).
#ifdef REALM_GLES
inline constexpr const char* kShaderVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
#endif
}  // namespace platform
