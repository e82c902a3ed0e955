/* Code that patches instructions ahead of itself, beyond the 68000's prefetch of two words,
   so that the processor runs the new bytes: a MOVEQ's immediate in straight code, the same
   inside a DBRA loop (a new value each pass), and a routine of its own that another one
   patches and calls. Each routine is one host function of the translation; after a write to
   its own code it must run the patched instruction, not the one it was translated from. */
__asm__(".text\n"
        /* 9: the MOVEQ three words after the write's end runs as patched. */
        ".globl patch_straight\n"
        "patch_straight:\n"
        "    lea 1f+1(%pc),%a0\n"
        "    move.b #9,(%a0)\n"
        "    nop\n"
        "    nop\n"
        "1:  moveq #5,%d0\n"
        "    move.b #5,(%a0)\n"
        "    rts\n"
        /* Passes with D1 = 3, 2, 1, 0: each writes D1 * 16 + 1 into the MOVEQ ahead and adds
           what it then loads; 0x31 + 0x21 + 0x11 + 0x01 = 0x64. */
        ".globl patch_loop\n"
        "patch_loop:\n"
        "    moveq #3,%d1\n"
        "    moveq #0,%d2\n"
        "    lea 2f+1(%pc),%a0\n"
        "1:  move.b %d1,%d3\n"
        "    lsl.b #4,%d3\n"
        "    addq.b #1,%d3\n"
        "    move.b %d3,(%a0)\n"
        "    nop\n"
        "    nop\n"
        "2:  moveq #0,%d0\n"
        "    add.l %d0,%d2\n"
        "    dbra %d1,1b\n"
        "    move.b #0,(%a0)\n"
        "    move.l %d2,%d0\n"
        "    rts\n"
        /* 7: another routine's MOVEQ, patched and then called; 5 again once put back. */
        ".globl patched_value\n"
        "patched_value:\n"
        "    moveq #5,%d0\n"
        "    rts\n"
        ".globl patch_other\n"
        "patch_other:\n"
        "    lea patched_value+1,%a0\n"
        "    move.b #7,(%a0)\n"
        "    jsr patched_value\n"
        "    move.l %d0,%d1\n"
        "    move.b #5,(%a0)\n"
        "    jsr patched_value\n"
        "    mulu.w #10,%d1\n"
        "    add.l %d1,%d0\n"
        "    rts\n");

extern int patch_straight(void);
extern int patch_loop(void);
extern int patch_other(void);
volatile int seen[3];

int main(void)
{
    seen[0] = patch_straight();
    seen[1] = patch_loop();
    seen[2] = patch_other();
    return seen[0] * 100000 + seen[1] * 100 + seen[2];
}
