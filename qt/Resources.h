// The icons compiled into the program.
#pragma once

namespace tarvello {

// Registers the compiled-in icons (":/icons/..."); needed once before they are loaded, since
// a static library's resources are not registered by themselves. Safe to call again.
void registerResources();

} // namespace tarvello
