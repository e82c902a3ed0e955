#include "ui/menu.h"

bool menu_resume_prompt_active() { return false; }
