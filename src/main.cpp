// The pipplefox executable: reads the command line and hands control to the engine.
#include "engine/Log.h"

int main() {
    engine::log("pipplefox: starting");
    return 0;
}
