// The program entry: the engine's application runs the game's registered types.
#include "engine/app/Application.h"

int main(int argc, char** argv) {
    return kv::RunApplication(argc, argv);
}
