#pragma once
// The web build has WebGL2, which is GLES 3.0: the renderer's epoxy include resolves here.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
