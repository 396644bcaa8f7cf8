/* Preloaded into the real game by the first_frame benchmark. On the window's first buffer swap it writes
 * the monotonic clock, in nanoseconds, as one line to the descriptor named by GAME_BENCH_FRAME_FD; on the
 * first swap whose frame shows the splash logo (some pixel clearly darker than the splash's white) it
 * writes a second line. Every swap goes through unchanged. The game and its host know nothing of it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void*);
typedef void (*DrawableSizeFunction)(void*, int*, int*);
typedef void (*ReadPixelsFunction)(int, int, int, int, unsigned, unsigned, void*);

#define GL_RGBA_ 0x1908
#define GL_UNSIGNED_BYTE_ 0x1401
/* A channel this far below white counts as the logo. */
#define LOGO_DARKER_BY 48

static void stamp(void) {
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

/* Whether the frame about to be shown has a pixel clearly darker than white. */
static int showsLogo(void* window) {
    static DrawableSizeFunction size;
    static ReadPixelsFunction readPixels;
    if (!size)
        size = (DrawableSizeFunction)dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
    if (!readPixels)
        readPixels = (ReadPixelsFunction)dlsym(RTLD_DEFAULT, "glReadPixels");
    if (!size || !readPixels)
        return 0;
    int w = 0, h = 0;
    size(window, &w, &h);
    if (w <= 0 || h <= 0)
        return 0;
    unsigned char* px = malloc((size_t)w * (size_t)h * 4);
    if (!px)
        return 0;
    readPixels(0, 0, w, h, GL_RGBA_, GL_UNSIGNED_BYTE_, px);
    int found = 0;
    for (size_t i = 0; !found && i < (size_t)w * (size_t)h * 4; i += 4)
        found = px[i] < 255 - LOGO_DARKER_BY || px[i + 1] < 255 - LOGO_DARKER_BY ||
                px[i + 2] < 255 - LOGO_DARKER_BY;
    free(px);
    return found;
}

void SDL_GL_SwapWindow(void* window) {
    static SwapFunction real;
    static int swaps, logoSeen;
    if (!real)
        real = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    /* The frame is read before the swap, while it is still the back buffer. */
    const int logo = !logoSeen && showsLogo(window);
    if (real)
        real(window);
    if (swaps++ == 0)
        stamp();
    if (logo) {
        logoSeen = 1;
        stamp();
    }
}
