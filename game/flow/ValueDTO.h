// ValueDTO: the game's observable value holder. Owned by whoever holds it (the inventory keeps its
// holders as static members); subscribers run inside the call that sets or re-notifies the value.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class T>
class ValueDTO {
public:
    using Action = std::function<void(const T&)>;

    ValueDTO() = default;
    explicit ValueDTO(T initial) : value(std::move(initial)) {}

    const T& Value() const { return value; }

    // Stores and notifies every subscriber, also when the value did not change: counters rely on a
    // repeated set to restart their count.
    void Value(T newValue) {
        value = std::move(newValue);
        InvokeUpdate();
    }

    // For an in-place change of a held array; call InvokeUpdate() afterwards.
    T& Edit() { return value; }

    // Delivers the current value at once, then subscribes. There is no unsubscribe: a holder and its
    // subscribers are dropped together.
    void SubscripeChanges(Action action) {
        if (!action) return;
        action(value);
        OnValueChanges.push_back(std::move(action));
    }

    void InvokeUpdate() {
        // Snapshots: a subscriber may subscribe, set the value again or replace this holder while we
        // iterate, and each later subscriber still receives the value this call was made with.
        const auto subscribers = OnValueChanges;
        const T current = value;
        for (const auto& action : subscribers) action(current);
    }

    size_t SubscriberCount() const { return OnValueChanges.size(); }

private:
    T value{};
    std::vector<Action> OnValueChanges;
};

}  // namespace game
