#pragma once
// OpenGL 3.3 core entry points. They are linked from the GL dispatch library, which forwards
// each call to whichever context SDL made current: GLX in an X11 window, EGL under SDL's
// offscreen driver.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
