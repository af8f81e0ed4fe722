// HostSetup: picks the phone host a run plays against, the vibrator, the mediation SDK and the
// analytics sinks it reports to. On desktop, headless runs (and any run given --ads) get the
// scripted host and the window build the on-screen one; both get the gamepad haptics and the
// stand-in mediation SDK.
#pragma once

#include <filesystem>
#include <memory>

#include "app/AppOptions.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace deepisle {

// Installs the host on the runtime's bridge and the event file in `dataDir`. False on a bad --ads.
bool InstallHost(engine::Runtime& runtime, const AppOptions& options, bool windowed,
                 const std::filesystem::path& dataDir);
// Drops the sinks (before the store and the data directory go).
void UninstallHost();

}  // namespace deepisle
