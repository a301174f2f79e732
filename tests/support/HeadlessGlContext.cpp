/*
 * Gives tests an OpenGL context without a window or a display server. The first request builds it
 * step by step through EGL and makes it current, stopping at the first step that fails with a
 * reason in words. That outcome, good or bad, is kept for the whole process, so later requests
 * only report it again.
 */
#include "tests/support/HeadlessGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace platform::testing {

namespace {

struct egl_state {
    bool ready = false;
    std::string reason;
};

egl_state make_context()
{
    egl_state state;
    const auto get_display =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_display == nullptr) {
        state.reason = "eglGetPlatformDisplayEXT is missing";
        return state;
    }
    EGLDisplay display = get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        state.reason = "no surfaceless EGL display";
        return state;
    }
    // EGL creates OpenGL ES contexts by default, so desktop OpenGL must be chosen before
    // eglCreateContext.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        state.reason = "eglBindAPI(EGL_OPENGL_API) failed";
        return state;
    }
    const EGLint context_attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                         EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
    if (context == EGL_NO_CONTEXT) {
        state.reason = "no compatibility-profile context";
        return state;
    }
    // No config and no surface: the context renders only into framebuffer objects.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        state.reason = "the context cannot be made current without a surface";
        return state;
    }
    state.ready = true;
    return state;
}

} // namespace

bool makeHeadlessGlContextCurrent(std::string& reason)
{
    // A failure is not retried: each later call returns false with the same reason. After success
    // the reason is set to empty.
    static const egl_state state = make_context();
    reason = state.reason;
    return state.ready;
}

} // namespace platform::testing
