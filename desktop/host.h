#pragma once
/// Starts the game on the desktop and runs it until its window closes. The start-up order is that of a
/// phone: window and GL context, the file locations, the Java VM, the Java side loading the game library,
/// then the game's application and its launch. Shut-down undoes it in reverse.
#include "desktop/host_options.h"

#include <string>

namespace desktop {

/// Returns the process's exit code (EXIT_OK, EXIT_RUNTIME_FAILURE or EXIT_BAD_OPTIONS); failures are
/// written to standard error.
int runHost(const HostOptions& options, const std::string& programName);

} // namespace desktop
