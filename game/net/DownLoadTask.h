// DownLoadTask: the download task the network manager queues on the download layer.
#pragma once

#include "game/net/DownLoadBase.h"

namespace game {

class DownLoadTask : public DownLoadBase {
public:
    bool isdown = false;
    double starttime = 0;

    engine::Routine Run(HttpErr& httpErr) override;
};

}  // namespace game
