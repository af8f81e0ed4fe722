// TransformObserver: whoever mirrors a transform outside the scene (the physics world's Bullet
// objects) hears when it, or one of its parents, changes pose or parent, so that it looks again at
// just the transforms that changed instead of comparing every one it mirrors.
#pragma once

namespace engine {

class Transform;

class TransformObserver {
public:
    // The first change after the observer last read the transform's matrix is always told; later
    // ones may be folded into it until the observer reads the matrix again (localToWorldMatrix()).
    virtual void TransformChanged() = 0;

protected:
    TransformObserver() = default;
    TransformObserver(const TransformObserver&) = delete;
    TransformObserver& operator=(const TransformObserver&) = delete;
    ~TransformObserver() = default;

private:
    friend class Transform;
    TransformObserver* nextObserver_ = nullptr;
};

}  // namespace engine
