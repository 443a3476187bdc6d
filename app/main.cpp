/*
 * Hands the command line to app::RunMain, whose result becomes the exit status.
 */
#include "app/Program.h"

int main(int argc, char** argv) {
    return app::RunMain(argc, argv);
}
