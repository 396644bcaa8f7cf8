#pragma once
/// The end of one run of the game, for a host that launches the game again in the same process (a phone
/// that keeps a closed app's process, a test that plays many launches). Once the host has destroyed the
/// application object, tearDown() leaves the engine as a new process finds it: no scene, listener,
/// action, schedule, observer, cached texture, sound or search path, and the saved settings as the last
/// flush left them on disk (what was never flushed is gone, as with a process that ends). The host's own
/// set-up (asset root, writable folder, settings file, GL view) stays: a new process started the same way
/// makes it again. Process-wide state of the game that a new process would not have registers its reset
/// with atTeardown; the resets run newest first and are then forgotten. Engine thread.
#include <functional>

namespace engine {

/// Registers a reset for the next tearDown (a singleton's, when it is made).
void atTeardown(std::function<void()> reset);

/// Ends the run: the director's scenes and schedules, the registered resets, observers, sounds, caches,
/// search paths and the unflushed settings.
void tearDown();

} // namespace engine
