/* Routines for the translated-code edge cases; the tests enter them directly. */
__asm__(".text\n"
        /* D1 counts the passes of a DBRA loop over D0 + 1 passes. */
        ".globl dbra_loop\n"
        "dbra_loop:\n"
        "    moveq #0,%d1\n"
        ".Ldbra_pass:\n"
        "    addq.l #1,%d1\n"
        "    dbra %d0,.Ldbra_pass\n"
        "    rts\n"
        /* D0.w = the word at A0, whatever A0's alignment. */
        ".globl word_read\n"
        "word_read:\n"
        "    move.w (%a0),%d0\n"
        "    rts\n"
        /* Writes INTENA, then counts in D2 round a backward loop. */
        ".globl yield_loop\n"
        "yield_loop:\n"
        "    move.w #0x4000,0xDFF09A\n"
        "    moveq #0,%d2\n"
        ".Lyield_pass:\n"
        "    addq.l #1,%d2\n"
        "    bra.s .Lyield_pass\n"
        /* Into user mode, then a MOVE to SR there. */
        ".globl to_user\n"
        "to_user:\n"
        "    move.w #0x0000,%sr\n"
        ".globl user_move_sr\n"
        "user_move_sr:\n"
        "    move.w #0x2700,%sr\n"
        "    rts\n"
        /* D0 divided by zero. */
        ".globl zero_divide\n"
        "zero_divide:\n"
        "    moveq #0,%d1\n"
        "    divu %d1,%d0\n"
        ".globl after_divide\n"
        "after_divide:\n"
        "    rts\n");

int main(void) { return 0; }
