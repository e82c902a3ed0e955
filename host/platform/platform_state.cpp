#include "host/platform/platform_state.h"

namespace sdl3 {

PlatformState platform_state;

}  // namespace sdl3
