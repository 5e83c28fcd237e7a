#include "cli/CommandLine.h"

// The command-line jobs, started by `vistrel` for the arguments of a job.
int main(int argc, char **argv) { return vistrel::cli::run(argc, argv); }
