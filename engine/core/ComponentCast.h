// ComponentCast: the cross-cast of a component to a type, kept per concrete type. Look-ups by type
// among an object's components (GetComponent and its kin) run every frame in game code, and each
// dynamic_cast walks the type's bases again, failing ones most of all; for one concrete type the
// answer never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentCast {
public:
    template <class T>
    static T* To(Component* c) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return c;
        } else {
            // Main thread only, like every scene look-up.
            static std::vector<Known> known;
            const std::type_info* type = &typeid(*c);
            for (const Known& k : known)
                if (k.type == type)
                    return k.offset == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
            T* t = dynamic_cast<T*>(c);
            // Where a type meets more concrete types than that, the cast is cheaper than the search.
            if (known.size() < kMostKept)
                known.push_back({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotOne});
            return t;
        }
    }
    template <class T>
    static const T* To(const Component* c) {
        return To<T>(const_cast<Component*>(c));
    }

private:
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // of the T within the object, from its Component
    };
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    static constexpr size_t kMostKept = 48;
};

}  // namespace engine
