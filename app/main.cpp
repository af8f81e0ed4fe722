// deepisle: the game's executable. Window or headless, see --help.
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    deepisle::AppOptions options;
    if (auto code = deepisle::ParseCommandLine(argc, argv, options)) return *code;
    deepisle::GameApp app(options);
    return app.Run();
}
