/* Preloaded into the real game by the first_frame benchmark: on the first buffer swap of the window it
 * writes the monotonic clock, in nanoseconds, as one line to the descriptor named by GAME_BENCH_FRAME_FD,
 * then lets every swap through unchanged. The game and its host know nothing of it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void*);

void SDL_GL_SwapWindow(void* window) {
    static SwapFunction real;
    static int reported;
    if (!real)
        real = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real)
        real(window);
    if (reported)
        return;
    reported = 1;
    const char* fd = getenv("GAME_BENCH_FRAME_FD");
    if (!fd)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    int n = snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (n > 0 && write(atoi(fd), line, (size_t)n) < 0)
        perror("first_frame_probe: write");
}
