// Sanitizer settings that the host needs, built in so that a sanitized build runs without environment
// variables (ASAN_OPTIONS and LSAN_OPTIONS set by the user still apply on top). The Java VM uses SIGSEGV
// for its own checks, so AddressSanitizer must leave that signal to it, and the VM keeps its allocations
// until the process ends. The sanitizer runtimes look these functions up by name; without a sanitizer
// nothing calls them.

extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           // Mesa's drivers keep a few blocks for as long as they are loaded.
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n";
}
