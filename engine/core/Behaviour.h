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

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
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
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;     // OnEnable has run, OnDisable not yet
    bool started_ = false;  // Start has run
    bool startQueued_ = false;
};

}  // namespace engine
