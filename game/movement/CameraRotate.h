// CameraRotate: the camera's side turn in passages that bend away from the mine plane.
#pragma once

namespace game {

enum class CameraRotate { Default = 0, Left = 1, Right = 2 };

}  // namespace game
