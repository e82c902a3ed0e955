| org 0x500
| The game's glyph lookup: the glyph blit at 0x8A00 takes the glyph number from the byte at
| 0x8CC6 + (code - 32) and returns it in D0's low byte; here it logs the number in place of
| drawing it. The driver at 0x500 blits each code of the word table at 0x70200 (a count, then the
| codes) and then sets the word 0x70FFE; the glyph numbers go to the bytes from 0x70400.
        .text
        .equ    CASES, 0x70200
        .equ    LOG, 0x70400
        .equ    DONE, 0x70FFE

start:  lea     CASES,%a4
        move.l  #LOG,0x70300
        move.w  (%a4)+,%d7
        bra.s   next
blit1:  move.w  (%a4)+,%d0
        jsr     0x8A00
next:   dbra    %d7,blit1
        move.w  #1,DONE
halt:   bra.s   halt

        .org    0x8A00-0x500
| game_blit_shape, its glyph-number lookup; D0.w = the character code.
shape:  move.w  %d0,%d1                  | 0x8A00
        subi.w  #32,%d1
        lea     0x8CC6,%a0
        move.b  0(%a0,%d1.w),%d0
        move.w  %d0,-(%sp)
        movea.l 0x70300,%a1              | "draw": the glyph number into the log
        move.b  %d0,(%a1)+
        move.l  %a1,0x70300
        move.w  (%sp)+,%d0
        rts
