#include "game/debug/DebugSources.h"

namespace game {

DebugSources::Application DebugSources::ApplicationValues() {
    Application app;
    app.productName = "Deep Isle";
    app.identifier = DEEPISLE_APP_IDENTIFIER;
    app.version = DEEPISLE_VERSION;
    app.versionCode = DEEPISLE_VERSION_CODE;
    return app;
}

DebugSources::Advertising DebugSources::AdvertisingValues() { return {}; }

}  // namespace game
