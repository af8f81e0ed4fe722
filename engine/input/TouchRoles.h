// TouchRoles: which finger steers and which one presses, the way a phone is held: the first finger
// that lands where the stick may start (the lower screen, off any button) steers until it lifts; the
// first other finger presses buttons and panels meanwhile. The mouse, or an injected press, is one
// finger. Owned by the input driver; Update runs once per frame after the events are in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/PointerState.h"

namespace engine {

class Input;

class TouchRoles {
public:
    using CanSteer = std::function<bool(glm::vec2 position)>;

    void Update(const Input& input, const CanSteer& canSteer);

    const PointerState& Steer() const { return steer_.state; }
    const PointerState& Press() const { return press_.state; }
    bool Steering() const { return steer_.contact.has_value(); }

private:
    struct Role {
        std::optional<std::int64_t> contact;
        PointerState state;
    };
    static void BeginFrame(Role& role);
    static void Follow(Role& role, std::int64_t id, glm::vec2 position, bool held, bool released);

    Role steer_;
    Role press_;
};

}  // namespace engine
