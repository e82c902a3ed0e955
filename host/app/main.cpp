// Program entry: the layers above the core install their hooks, then the shared entry runs.
#include "host/app/interactive.h"
#include "host/app/interface_shot.h"
#include "host/app/picture_shot.h"
#include "host/host_main.h"

int main(int argc, char** argv)
{
    host_app_hooks.interface_shot = interface_shot_run;
    host_app_hooks.picture_shots = picture_shots_run;
    host_app_hooks.run_interactive = host_run_interactive;
    return host_main(argc, argv);
}
