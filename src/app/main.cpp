/*
 * Passes the command line to RunTessivo and returns its result.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return tessivo::RunTessivo(argc, argv); }
