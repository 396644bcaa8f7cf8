// Linked into every test executable, so that a test behaves the same whether ctest or a person runs it:
// sanitizer options, leak suppressions, and the environment the engine expects without a display.
#include <cstdlib>

#ifndef GAME_SOURCE_DIR
#error "GAME_SOURCE_DIR must name the source tree"
#endif

extern "C" {
// The Java VM handles its own SIGSEGV (it uses faults for null checks), so the sanitizer must let it.
// intercept_tls_get_addr=0: this runtime guesses the bounds of a thread's dynamically allocated TLS block
// from the 16 bytes before it whenever the block starts 16 bytes into a page, which is where any of its
// own heap blocks may start. When the main thread first touches the Mesa JIT's thread-locals at exit,
// that guess reads a heap header as bounds and the leak checker faults scanning them ("Tracer caught
// signal 11"), depending only on heap layout (arguments, environment). Without the interception those
// blocks are still scanned as heap reachable from the thread's TLS vector, so no leak goes unseen.
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1:strict_string_checks=1:"
           "intercept_tls_get_addr=0";
}
__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
__attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    // The Java VM keeps its allocations until the process ends; Mesa's software driver keeps a few blocks
    // for as long as it is loaded.
    return "leak:libjvm.so\n"
           // The Java VM's jar readers (java.util.zip.Inflater), which it keeps while its class path is open.
           "leak:libzip.so\n"
           "leak:libz.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n";
}
}

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("GAME_TEST_DATA", GAME_SOURCE_DIR "/tests/data", 0);
        setenv("GAME_SOURCE_DIR", GAME_SOURCE_DIR, 0);
#ifdef GAME_BINARY_DIR
        setenv("GAME_ASSETS", GAME_BINARY_DIR "/assets", 0);
        setenv("GAME_BINARY_DIR", GAME_BINARY_DIR, 0);
#endif
    }
} testEnvironment;
} // namespace
