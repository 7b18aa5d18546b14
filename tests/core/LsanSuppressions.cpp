// The Mesa software renderer and the SDL video driver keep some allocations until the process
// exits; they are not ours. These tests open and close windows, which unloads the GL driver, and a
// leak report then cannot name its module: the driver libraries are pinned so that it can.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libGLX_mesa\n"
           "leak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libgallium\n";
}

namespace {

[[maybe_unused]] const bool pinned = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libglapi.so.0"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    return true;
}();

}  // namespace
