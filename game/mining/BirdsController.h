// BirdsController: the island's ambient bird flock. Handed the level's bird points when the level
// starts, it sits its birds on the perches and now and then flies one to another point, perch or
// ground, on a low arc. Pure scenery: it changes no game value and draws no random numbers, so a
// run repeats from its seed whatever the birds do.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/BirdOnLevel.h"

namespace game {

class BirdsController : public engine::Behaviour {
public:
    int countBirds = 3;
    float flightSeconds = 1.6f;
    float restSeconds = 5.0f;  // a bird rests about this long on a point before it moves on
    float arcHeight = 1.5f;

    void SetPoints(const BirdOnLevel& points);
    void Update() override;

    int Birds() const { return static_cast<int>(birds_.size()); }
    int Flights() const { return flights_; }
    // The point a bird sits on or flies to; -1 without points.
    int TargetOf(int bird) const;
    glm::vec3 BirdPosition(int bird) const;

private:
    struct Bird {
        engine::Ref<engine::GameObject> body;
        int point = 0;
        glm::vec3 from{0.0f};
        float rest = 0.0f;
        float flown = -1.0f;  // seconds into the current flight; negative while resting
    };
    glm::vec3 PointPosition(int index) const;
    engine::GameObject& MakeBird(int index);
    // Turns the bird along its flight and sets its wings' beat in degrees (0: folded).
    static void PoseBird(engine::GameObject& body, const glm::vec3& heading, float beat);

    std::vector<engine::Ref<engine::GameObject>> points_;  // perches first, then the ground points
    std::vector<Bird> birds_;
    int flights_ = 0;
};

}  // namespace game
