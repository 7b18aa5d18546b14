/*
 * Passes the command line to runProcess and returns its result as the exit status.
 */
#include "core/ApplicationMain.h"

int main(int argc, char** argv) { return zentrel::runProcess(argc, argv); }
