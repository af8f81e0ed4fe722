// GUIDebugBehaviour: the hidden information overlay (on the object that survives scene loads).
// A run of taps in the top-left corner, then the top-right corner, then one more top-right tap,
// all within one 30-second window, opens it; its "关闭" button closes it again.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "game/debug/DebugPanelBase.h"
#include "game/flow/MonoSingleton.h"

namespace game {

class GUIDebugBehaviour : public MonoSingleton<GUIDebugBehaviour> {
public:
    float resetTime = 30.0f;
    float nowTime = 0.0f;
    glm::vec2 scrollPosition{0.0f};
    std::vector<std::unique_ptr<DebugPanelBase>> debugPanels;

    // Taps needed in each corner: a setting of the build.
    static int upperLeftClickNumCondition;
    static int upperRightClickNumCondition;
    static inline int upperLeftClickNum = 0;
    static inline int upperRightClickNum = 0;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // One frame of the gesture: the frame time, how many fingers touch, whether the touch just
    // began and where (pixels from the bottom-left corner) on a screen of that size.
    void CountGesture(float dt, int touches, bool began, glm::vec2 position, glm::vec2 screen);
    static void Close();
    static constexpr float kCorner = 200.0f;
};

}  // namespace game
