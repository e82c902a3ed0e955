| org 0x500
| A short run for the trace and record tools: a CPU write of COLOR00, a raw load of file 1
| through the game's loader routine, and a write into code that has already run interpreted.
        .text
start:  move.w  #0x0F00,0xDFF180        | 0x500
        moveq   #1,%d0
        lea     0x60000,%a0
        jsr     0x16D9A                  | 0x510: observed; the routine runs on
        bra.w   patch
        .org    0x20
patch:  nop                              | 0x520
        bra.w   writer
        .org    0x30
writer: move.w  #0x4E71,0x520:l          | 0x530
loop:   bra.s   loop                     | 0x538
