// The kinds of the HTTP task layer: what a task does, which queue it runs on, how it ended.
#pragma once

namespace game {

enum class NetworkTaskType { get = 0, post = 1, downLoadRes = 2 };

enum class HttpLayerType { ordinary = 0, dowLoadRes = 1 };

enum class HttpMessage { err = -1, succeed = 0, defeated = 1, unauthorized = 401, serverError = 500 };

}  // namespace game
