#include "host/app/interface_shot.h"

#include "host/app/menu_shot.h"
#include "host/app/setup_shot.h"
#include "host/cmdline.h"

int interface_shot_run(const HostOptions& options) {
    switch (options.interface_shot) {
    case InterfaceShot::menu: return menu_shot_run(options.interface_shot_arg);
    case InterfaceShot::setup: return setup_shot_run(options.interface_shot_arg);
    case InterfaceShot::none: break;
    }
    return 0;
}
