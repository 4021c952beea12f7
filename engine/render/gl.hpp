#pragma once
// The GL of this build, for every file that calls GL: libepoxy's loader on the desktop; in
// a browser WebGL2, which is GLES 3.0 and needs no loader, so the one epoxy call the
// renderer makes has its GLES answer here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
#else
#include <epoxy/gl.h>
#endif
