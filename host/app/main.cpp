// Program entry: the layers above the core install their hooks, then the shared entry runs.
#include "host/host_main.h"

int main(int argc, char** argv) { return host_main(argc, argv); }
