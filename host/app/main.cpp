// Program entry: the layers above the core install their hooks, then the shared entry runs.
#include "host/app/interface_shot.h"
#include "host/host_main.h"

int main(int argc, char** argv)
{
    host_app_hooks.interface_shot = interface_shot_run;
    return host_main(argc, argv);
}
