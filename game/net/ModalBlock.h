// ModalBlock: while a compliance screen (the real-name form, the limit notice, the connectivity
// block) is up, the miner's joystick is released and reads nothing. Counted, so screens may stack.
// Main loop only.
#pragma once

namespace game {

class ModalBlock {
public:
    static void Push();
    static void Pop();
    static bool IsBlocking() { return depth_ > 0; }
    static void Reset();

private:
    static inline int depth_ = 0;
};

}  // namespace game
