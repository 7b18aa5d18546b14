#pragma once
// The size of the surface the current OpenGL context draws into, as the window system has it.
// SDL reports the size it asked for; a window system may grant it later, grant another size or
// none at all (no window manager to honour a full-screen request), and the surface, which is
// what the frames are drawn into and read back from, keeps the size it really has.

namespace platform {

// Width and height in pixels of the current EGL or GLX draw surface; false when neither API has
// a current context in this process (the caller then has only SDL's word).
bool currentSurfaceSize(int& width, int& height);

}  // namespace platform
