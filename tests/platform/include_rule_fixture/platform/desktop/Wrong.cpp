// Include-rule fixture: a platform uses SDL, GL, JNI and the engine, but never the game or the app.
#include <SDL.h>
#include <jni.h>
#include "app/GameApp.h"
#include "engine/app/Window.h"
#include "game/flow/GameController.h"
