// Behaviour: the component base with the fixed lifecycle that game code overrides.
// Order of callbacks (exact):
//   creation: Awake when its object is first active in the hierarchy (even if the component is
//             disabled), then OnEnable if enabled. Objects built by a scene load or Instantiate get
//             Awake/OnEnable after the whole tree is built, ordered by ExecutionOrder, then creation.
//   first frame: Start once, before its first FixedUpdate or Update.
//   per physics step: FixedUpdate, the physics step, then OnTriggerEnter/Stay/Exit.
//   per frame: Update, routines and named calls, tweens, LateUpdate, OnGUI.
//   deactivation/disable: OnDisable (routines of an inactive object stop).
//   destroy: OnDisable (if enabled) then OnDestroy (if it was ever awake); immediate with
//            DestroyImmediate, at the end of the frame with Destroy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    // The callbacks that run every step or every frame, and the trigger events. The runtime and the
    // physics world call each only on behaviours whose type overrides it: most behaviours react to
    // a few events and would otherwise cost an empty call per callback, per frame.
    enum Callback : uint16_t {
        kFixedUpdate = 1 << 0,
        kUpdate = 1 << 1,
        kLateUpdate = 1 << 2,
        kOnGUI = 1 << 3,
        kOnTriggerEnter = 1 << 4,
        kOnTriggerStay = 1 << 5,
        kOnTriggerExit = 1 << 6,
        kEveryCallback = (1 << 7) - 1,
        kTriggerEvents = kOnTriggerEnter | kOnTriggerStay | kOnTriggerExit,
    };
    // The callbacks T overrides. One this class cannot see (declared private or protected, or
    // overloaded) counts as overridden, so that nothing is ever left out.
    template <class T>
    static constexpr uint16_t CallbacksOf() {
        uint16_t mask = kEveryCallback;
        if constexpr (requires { requires Inherited(&T::FixedUpdate); }) mask &= ~kFixedUpdate;
        if constexpr (requires { requires Inherited(&T::Update); }) mask &= ~kUpdate;
        if constexpr (requires { requires Inherited(&T::LateUpdate); }) mask &= ~kLateUpdate;
        if constexpr (requires { requires Inherited(&T::OnGUI); }) mask &= ~kOnGUI;
        if constexpr (requires { requires Inherited(&T::OnTriggerEnter); }) mask &= ~kOnTriggerEnter;
        if constexpr (requires { requires Inherited(&T::OnTriggerStay); }) mask &= ~kOnTriggerStay;
        if constexpr (requires { requires Inherited(&T::OnTriggerExit); }) mask &= ~kOnTriggerExit;
        return mask;
    }
    uint16_t callbacks() const { return callbacks_; }

    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy, i.e. OnEnable has run and OnDisable has not.
    bool isActiveAndEnabled() const { return live_; }

    // Routines run on this behaviour and die with it (and stop when its object deactivates).
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const RoutineHandle& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    // Named timed calls on scaled time.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delaySeconds, float rateSeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Lifecycle, overridden by game code.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class GameObject;  // AddComponent sets callbacks_ from the type, before it attaches
    // Whether a member found through a type is still Behaviour's own: &T::F names the class that
    // declares F, so an override reads as a pointer to a member of another class.
    template <class M>
    static constexpr bool Inherited(M) {
        return std::is_same_v<M, void (Behaviour::*)()> || std::is_same_v<M, void (Behaviour::*)(Collider&)>;
    }

    uint16_t callbacks_ = kEveryCallback;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;     // OnEnable has run, OnDisable not yet
    bool started_ = false;  // Start has run
    bool startQueued_ = false;
};

}  // namespace engine
