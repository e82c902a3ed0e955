#include "host/record.h"

void record_note_code_write(uint32_t) {}
