/*
 * Measures the surface the current GL context draws into by asking EGL first and GLX second,
 * through function pointers looked up at run time. Each API has a table of pointers that is filled
 * on demand and used only when complete. Success writes both dimensions; failure leaves the
 * caller's variables as they were.
 */
#include "platform/SurfaceSize.h"

#include <dlfcn.h>

#include <cstdint>
#include <initializer_list>

namespace platform {

namespace {

// The few EGL and GLX names used here are declared rather than included (the headers bring in
// X11's macros), and looked up in the libraries SDL has loaded for its context: never loaded here.
using EGLint = int32_t;
constexpr EGLint EGL_DRAW_SURFACE = 0x3059;
constexpr EGLint EGL_SURFACE_WIDTH = 0x3057;
constexpr EGLint EGL_SURFACE_HEIGHT = 0x3056;
constexpr int GLX_DRAWABLE_WIDTH = 0x801D;
constexpr int GLX_DRAWABLE_HEIGHT = 0x801E;

// The entry points needed from EGL; querySurface is non-null only when the other three were found
// too, so it doubles as the mark of a complete table.
struct Egl {
    void* (*getCurrentContext)() = nullptr;
    void* (*getCurrentDisplay)() = nullptr;
    void* (*getCurrentSurface)(EGLint) = nullptr;
    unsigned (*querySurface)(void*, void*, EGLint, EGLint*) = nullptr;
};

struct Glx {
    void* (*getCurrentContext)() = nullptr;
    void* (*getCurrentDisplay)() = nullptr;
    unsigned long (*getCurrentDrawable)() = nullptr;
    void (*queryDrawable)(void*, unsigned long, int, unsigned*) = nullptr;
};

// The symbol's address takes the type of the pointer it fills, so the declared signature must
// match the library's; a name that isn't found gives null.
template <class F>
void find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
}

// The first of the libraries that is loaded; null when none is. The handle is kept: the library
// stays loaded as long as the process (see keepGLDriverLoaded in Stage.cpp).
void* loaded(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) return library;
    return nullptr;
}

const Egl* egl() {
    static Egl api;
    // A failed lookup isn't remembered: the next call tries again, so a library that is loaded
    // later is still found. Once complete, the table is reused without another lookup.
    if (!api.querySurface) {
        void* library = loaded({"libEGL.so.1", "libEGL.so"});
        if (!library) return nullptr;
        find(library, "eglGetCurrentContext", api.getCurrentContext);
        find(library, "eglGetCurrentDisplay", api.getCurrentDisplay);
        find(library, "eglGetCurrentSurface", api.getCurrentSurface);
        find(library, "eglQuerySurface", api.querySurface);
        if (!api.getCurrentContext || !api.getCurrentDisplay || !api.getCurrentSurface)
            api.querySurface = nullptr;
        if (!api.querySurface) return nullptr;
    }
    return &api;
}

const Glx* glx() {
    static Glx api;
    if (!api.queryDrawable) {
        void* library = loaded({"libGLX.so.0", "libGL.so.1", "libGL.so"});
        if (!library) return nullptr;
        find(library, "glXGetCurrentContext", api.getCurrentContext);
        find(library, "glXGetCurrentDisplay", api.getCurrentDisplay);
        find(library, "glXGetCurrentDrawable", api.getCurrentDrawable);
        find(library, "glXQueryDrawable", api.queryDrawable);
        if (!api.getCurrentContext || !api.getCurrentDisplay || !api.getCurrentDrawable)
            api.queryDrawable = nullptr;
        if (!api.queryDrawable) return nullptr;
    }
    return &api;
}

}  // namespace

bool currentSurfaceSize(int& width, int& height) {
    // Both libraries may be loaded at once, so a current context, not the library's presence,
    // picks the API.
    if (const Egl* e = egl(); e && e->getCurrentContext()) {
        void* display = e->getCurrentDisplay();
        void* surface = e->getCurrentSurface(EGL_DRAW_SURFACE);
        EGLint w = 0, h = 0;
        if (surface && e->querySurface(display, surface, EGL_SURFACE_WIDTH, &w) &&
            e->querySurface(display, surface, EGL_SURFACE_HEIGHT, &h) && w > 0 && h > 0) {
            width = w;
            height = h;
            return true;
        }
        // The context is EGL's, so GLX has nothing to add when the query fails or gives an empty
        // size.
        return false;
    }
    if (const Glx* g = glx(); g && g->getCurrentContext()) {
        const unsigned long drawable = g->getCurrentDrawable();
        // glXQueryDrawable returns no status, so the zeros set here are what reveals a query that
        // wrote nothing.
        unsigned w = 0, h = 0;
        if (!drawable) return false;
        g->queryDrawable(g->getCurrentDisplay(), drawable, GLX_DRAWABLE_WIDTH, &w);
        g->queryDrawable(g->getCurrentDisplay(), drawable, GLX_DRAWABLE_HEIGHT, &h);
        if (w == 0 || h == 0) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    return false;
}

}  // namespace platform
