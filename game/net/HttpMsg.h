// HttpMsg: the answer envelope {"code": 0, "data": ...} of the publisher's servers. Wraps a
// caller's callbacks so that a non-zero code is a failure and "data" is what the caller reads.
#pragma once

#include "game/net/HttpTaskBask.h"

namespace game {

class HttpMsg {
public:
    // The OnFinish to give a task: sets message and jsonData, then calls onFinish or onDefeated.
    static HttpTaskBask::Callback Envelope(HttpTaskBask::Callback onFinish, HttpTaskBask::Callback onDefeated);
    // The same step on a finished task.
    static void Open(HttpTaskBask& task, const HttpTaskBask::Callback& onFinish,
                     const HttpTaskBask::Callback& onDefeated);
};

}  // namespace game
