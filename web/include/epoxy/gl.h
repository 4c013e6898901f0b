// In the browser, GL is WebGL 2, which is OpenGL ES 3.0: its header stands in for the desktop
// build's GL loader.
#pragma once

#include <GLES3/gl3.h>
