// The island parts of every game area, registered in one go: the app, the content check and the
// test fixtures all build islands from this one list, so an area added here is built everywhere.
#pragma once

namespace game {

// Registers every area's island parts and their recipe checkers (again: each replaces its own).
void RegisterIslandParts();

}  // namespace game
