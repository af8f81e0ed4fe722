// HttpTask: a GET or POST task that counts the seconds since it was sent, frame by frame, for the
// timeout hints. Runs on the main loop as a routine of the persistent main-loop queue.
#pragma once

#include "game/net/HttpTaskBask.h"

namespace game {

class HttpTask : public HttpTaskBask {
public:
    float consumeTime = 0;

    engine::Routine Run(HttpErr& httpErr) override;

private:
    void Finish(HttpErr& httpErr);
};

}  // namespace game
