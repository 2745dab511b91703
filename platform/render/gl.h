#pragma once

// OpenGL 3.3 core entry points. Mesa's and the vendor-neutral libraries export them all, so
// the prototypes are linked directly instead of loaded through a function table.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
