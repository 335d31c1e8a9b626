// The quietfoot program: play, sim, check and autoplay.
#include "app/Cli.h"

int main(int argc, char** argv) {
    return qf::runCli(argc, argv);
}
