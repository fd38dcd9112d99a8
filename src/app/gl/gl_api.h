#pragma once
// The OpenGL entry points the back end draws with: those of OpenGL ES 3.0, which desktop
// GL 3.3 core also has (a few that GL took later are left unused), so the same code serves a
// desktop window, a phone and WebGL 2. Declaring only these keeps desktop-only calls out at
// compile time. On the desktop they are linked from the GL dispatch library, which forwards
// each call to whichever context SDL made current: GLX in an X11 window, EGL under SDL's
// offscreen driver.
#include <GLES3/gl3.h>
