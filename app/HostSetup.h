// HostSetup: picks the phone host a run plays against and the analytics sinks it reports to.
// Headless runs (and any run given --ads) get the scripted host; the window build the on-screen one.
#pragma once

#include <filesystem>
#include <memory>

#include "app/AppOptions.h"

namespace engine {
class Runtime;
class StandInHost;
}  // namespace engine

namespace deepisle {

// Installs the host on the runtime's bridge and the event file in `dataDir`. False on a bad --ads.
bool InstallHost(engine::Runtime& runtime, const AppOptions& options, bool windowed,
                 const std::filesystem::path& dataDir);
// Drops the sinks (before the store and the data directory go).
void UninstallHost();

}  // namespace deepisle
