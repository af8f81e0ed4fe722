#include "engine/input/TouchRoles.h"

#include <vector>

#include "engine/input/Input.h"

namespace engine {

namespace {

// Fingers have SDL's ids (never negative in practice); the mouse or an injected press gets its own.
constexpr std::int64_t kPointerContact = -1;

}  // namespace

void TouchRoles::BeginFrame(Role& role) {
    role.state.pressed = false;
    role.state.released = false;
}

void TouchRoles::Follow(Role& role, std::int64_t id, glm::vec2 position, bool held, bool released) {
    if (role.contact != id) return;
    role.state.position = position;
    if (released || !held) {
        role.state.held = false;
        role.state.released = true;
        role.contact.reset();
    }
}

void TouchRoles::Update(const Input& input, const CanSteer& canSteer) {
    BeginFrame(steer_);
    BeginFrame(press_);

    std::vector<Finger> contacts = input.Fingers();
    if (!input.PointerIsFinger() && (input.PointerPressed() || input.PointerHeld() || input.PointerReleased() ||
                                     steer_.contact == kPointerContact || press_.contact == kPointerContact))
        contacts.push_back(Finger{kPointerContact, input.PointerPosition(), input.PointerPressed(), input.PointerHeld(),
                                  input.PointerReleased()});

    for (const Finger& c : contacts) {
        if (c.pressed) {
            Role* role = nullptr;
            if (!steer_.contact && canSteer && canSteer(c.position)) role = &steer_;
            else if (!press_.contact) role = &press_;
            if (role) {
                role->contact = c.id;
                role->state = PointerState{c.position, true, true, false};
            }
        }
        Follow(steer_, c.id, c.position, c.held, c.released);
        Follow(press_, c.id, c.position, c.held, c.released);
    }
    // A contact that is simply gone (the input let go of everything) ends its role too.
    for (Role* role : {&steer_, &press_}) {
        if (!role->contact) continue;
        bool present = false;
        for (const Finger& c : contacts) present = present || c.id == *role->contact;
        if (!present) Follow(*role, *role->contact, role->state.position, false, true);
    }
}

}  // namespace engine
