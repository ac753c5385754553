#pragma once
// The GL entry points the renderer may use: the OpenGL ES 2.0 set, which desktop GL 2.1
// and WebGL 1 also offer. Nothing here may need more than that; the one exception, the program
// binaries of program_binaries.cpp, asks the driver first and does without.

#include <GLES2/gl2.h>
