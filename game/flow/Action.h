// Action<Args...>: a multicast callback slot. Subscribers are called in subscription order;
// raising an empty slot does nothing. A subscriber may unsubscribe with the id it was given.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int id = ++nextId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    int operator+=(Handler handler) { return Add(std::move(handler)); }
    void Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    // A copy is raised, so handlers may subscribe or unsubscribe while it runs.
    void Invoke(Args... args) const {
        const auto copy = handlers_;
        for (const auto& h : copy)
            if (h.second) h.second(args...);
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace game
