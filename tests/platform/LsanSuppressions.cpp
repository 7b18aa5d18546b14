// The Mesa software renderer and the SDL video driver keep some allocations until the process
// exits; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libdbus\nleak:libX11\nleak:libEGL\nleak:libGLdispatch\n";
}
