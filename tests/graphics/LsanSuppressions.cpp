// The Mesa software renderer and the SDL video driver keep some allocations until the process
// exits; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libGLX_mesa\n"
           "leak:libSDL2\nleak:libdbus\nleak:libX11\n";
}
