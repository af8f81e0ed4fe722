// UiEvent: the listener list behind a button's onClick, a toggle's onValueChanged and the like.
// Owned by its component; Invoke runs on the main loop, in the order the listeners were added.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // A listener may add or remove listeners (or destroy the owner): it works on a copy.
    void Invoke(Args... args) const {
        const std::vector<Entry> copy = listeners_;
        for (const Entry& e : copy)
            if (e.call) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
