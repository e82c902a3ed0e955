// Pause menu and resume prompt. Not built yet: the menu layer is never open.
#pragma once

// True while the menu layer shows the resume prompt.
bool menu_resume_prompt_active();
