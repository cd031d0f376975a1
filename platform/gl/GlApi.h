// The one place the renderer gets its GL declarations from: libepoxy on the desktop (GL 3.3
// core, functions resolved at run time), the GLES 3.0 header under emscripten (WebGL2).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
