// WebModule: the Runtime's web client, polled at the start of every frame so that answers that
// arrived since the last frame are visible to this frame's game code. Made on first use.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/web/WebClient.h"

namespace engine {

class WebModule : public RuntimeModule {
public:
    int Order() const override { return -50; }
    void BeginFrame() override { client_.Poll(); }
    WebClient& client() { return client_; }

    // The current runtime's client.
    static WebClient& Client() { return Runtime::Current().Module<WebModule>().client(); }

private:
    WebClient client_;
};

}  // namespace engine
