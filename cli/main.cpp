/*
 * Hands the command line to app::RunSortilex, whose result becomes the exit status.
 */
#include "cli/Sortilex.h"

int main(int argc, char** argv) {
    return app::RunSortilex(argc, argv);
}
