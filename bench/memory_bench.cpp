// rss_mb: the process's peak resident set over ten rounds of every scene, each entered through the scene
// switcher and played by touches with drawing on. rss_growth: the resident set after ten rounds over that
// after two, so that what one round leaves behind shows.
#include "bench/figures.h"
#include "bench/game_run.h"
#include "engine/render/texture_cache.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int ROUNDS = 10;
constexpr int BASELINE_ROUND = 2;
constexpr int FRAMES_PER_SCENE = 120;
constexpr double RSS_LIMIT_MIB = 500;
constexpr double GROWTH_LIMIT = 1.05;

std::vector<bench::Figure> memoryOverRounds() {
    bench::GameRun game(640, 960);
    if (!game.ready() || game.scenes().empty())
        return {};
    if (!bench::resetPeakResident())
        std::fprintf(stderr, "bench: cannot reset the peak resident set; it includes earlier suites\n");
    double baseline = 0, last = 0;
    for (int round = 1; round <= ROUNDS; ++round) {
        for (const bench::SceneKind& kind : game.scenes()) {
            if (!game.enter(kind.type))
                return {};
            game.play(kind.type, FRAMES_PER_SCENE, true, nullptr);
        }
        // Every round is measured in the same state: on the home screen, no switch under way (a loading
        // layer holds the next screen's pictures while it shows).
        game.finishPendingSwitch();
        if (!game.enter(SceneEnter::kHomeScene))
            return {};
        if (round == BASELINE_ROUND)
            baseline = bench::residentMiB();
        last = bench::residentMiB();
        const engine::TextureCache& textures = engine::TextureCache::getInstance();
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(stderr,
                     "bench: after round %d: resident %.1f MiB, heap in use %.1f MiB, %zu cached textures "
                     "(%.1f MiB)\n",
                     round, last, double(heap.uordblks + heap.hblkhd) / (1 << 20), textures.getTextureCount(),
                     double(textures.getMemoryBytes()) / (1 << 20));
    }
    if (baseline <= 0 || last <= 0)
        return {};
    return {{"rss_mb", bench::peakResidentMiB(), RSS_LIMIT_MIB},
            {"rss_growth", last / baseline, GROWTH_LIMIT},
            {"rss_after_2_rounds_mb", baseline},
            {"rss_after_10_rounds_mb", last}};
}

const bool registered = bench::registerSuite("memory", memoryOverRounds);

} // namespace
