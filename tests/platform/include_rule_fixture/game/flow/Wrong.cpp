// Include-rule fixture: the game may use glm, fmt and the engine, but not the app, Bullet or JSON
// directly outside the one parser that does.
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include "app/GameApp.h"
#include "engine/json/Json.h"
