#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
