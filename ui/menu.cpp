#include "ui/menu.h"

MenuState menu_state;

bool menu_resume_prompt_active() { return false; }
