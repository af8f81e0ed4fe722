#include "game/net/ServerData.h"

#include "engine/core/Log.h"

namespace game {

void ServerData::SetData(const UAServerData& record) {
    data_ = record;
    engine::Log::Info("serverData:  " + engine::Log::Cut(engine::json::Dump(record.ToJson())));
}

}  // namespace game
