// The quietfoot program: play, sim, check and autoplay. Only the program carries the desktop
// front end, so `play` can open a window here and nowhere else (tests run the same verbs headless).
#include "app/Cli.h"
#include "app/desktop/DesktopPlayer.h"
#include "app/desktop/KeyNames.h"

int main(int argc, char** argv) {
    return qf::runCli(argc, argv,
                      {.play = qf::playInWindow, .knowsKey = qf::sdlKnowsKey, .replay = qf::replayInWindow});
}
