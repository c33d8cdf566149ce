#pragma once
// The browser build's stand-in for libepoxy's header: WebGL 2 is OpenGL ES 3.0, whose functions
// emscripten links directly, so the renderer includes the GLES 3 headers through this name.
#include <GLES3/gl3.h>
