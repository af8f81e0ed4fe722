// Include-rule fixture: SDL and Dear ImGui belong here; SQLite and JNI do not.
#pragma once
#include <SDL.h>
#include <imgui.h>
#include <jni.h>
#include <sqlite3.h>
