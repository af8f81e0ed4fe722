// Include-rule fixture: the game may use glm, fmt and the engine, but not the app, Bullet or JSON
// directly outside the one parser that does.
#include <glm/vec3.hpp>
#include <fmt/format.h>
#include "engine/json/Json.h"
#include "app/GameApp.h"
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>
