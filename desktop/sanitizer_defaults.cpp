// Sanitizer settings that the host needs, built in so that a sanitized build runs without environment
// variables (ASAN_OPTIONS and LSAN_OPTIONS set by the user still apply on top). The sanitizer runtimes
// look these functions up by name; without a sanitizer nothing calls them.

// The Java VM uses SIGSEGV for its own checks, so AddressSanitizer must leave that signal to it. The
// runtime's guess of dynamic thread-local bounds misreads its own heap blocks as glibc's (the GL driver's
// JIT allocates such a block at exit), which crashes the leak check; glibc's own table still covers them.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:intercept_tls_get_addr=0";
}

// Blocks that libraries outside the game keep until the process ends.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return
        // The Java VM, and the native memory that Java objects hold: the leak checker does not scan the
        // Java heap, and zlib's blocks under the jar reader are recorded without the VM's frames.
        "leak:libjvm.so\n"
        "leak:libawt.so\n"
        "leak:libawt_xawt.so\n"
        "leak:libfontmanager.so\n"
        // The X client library, whose display connections (SDL's and the dialogs') last to the end.
        "leak:libX11.so\n"
        "leak:Java_java_util_zip_\n"
        "leak:inflateInit2_\n"
        // SDL's session bus connection (screen saver and input method services).
        "leak:libdbus-1.so\n"
        // Mesa's drivers (kept loaded to the end, see GameWindow).
        "leak:libgallium\n"
        "leak:swrast_dri.so\n"
        "leak:libEGL_mesa.so\n"
        "leak:libGLX_mesa.so\n"
        "leak:libglapi.so\n";
}
