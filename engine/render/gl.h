#pragma once
/// The one place the engine includes OpenGL ES 2.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine {
/// Logs and clears pending GL errors; returns how many there were. `where` names the caller.
int checkGLError(const char* where);
/// Total GL errors logged so far (the test driver fails a run on any).
int glErrorCount();
} // namespace engine
