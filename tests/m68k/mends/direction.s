| org 0x500
| The game's direction-to-velocity lookup, its steps at its address with its tables behind it
| (the test fills them). The driver at 0x500 looks up each case of the table at 0x70200 (a count
| word, then direction and speed words) and stores per case, 16 bytes from 0x70400: D2, D3, the
| words D0, D1 and D4, and the low word of A6; then it sets the word 0x70FFE.
        .text
        .equ    CASES, 0x70200
        .equ    OUT, 0x70400
        .equ    DONE, 0x70FFE

start:  lea     CASES,%a4
        lea     OUT,%a5
        move.w  (%a4)+,%d7
        bra.s   next
look:   move.w  (%a4)+,%d0
        move.w  (%a4)+,%d1
        jsr     0xB554
        move.l  %d2,(%a5)+
        move.l  %d3,(%a5)+
        move.w  %d0,(%a5)+
        move.w  %d1,(%a5)+
        move.w  %d4,(%a5)+
        move.w  %a6,(%a5)+
next:   dbra    %d7,look
        move.w  #1,DONE
halt:   bra.s   halt

        .org    0xB554-0x500
| game_angle_to_velocity: D0.w = direction 0-31, D1.w = speed index.
angle:  lea     speeds(%pc),%a6          | 0xB554
        move.w  %d0,%d3
        addq.w  #8,%d3
        andi.w  #31,%d3
        move.w  %d3,%d4
        moveq   #0,%d2
        move.b  steps(%pc,%d0.w),%d2
        move.b  steps(%pc,%d3.w),%d3
        add.w   %d1,%d1
        adda.w  -2(%a6,%d1.w),%a6
        move.l  0(%a6,%d2.w),%d2
        move.l  0(%a6,%d3.w),%d3
        cmpi.w  #16,%d0
        bcs.s   1f
        neg.l   %d2
1:      cmpi.w  #16,%d4
        bhi.s   2f
        neg.l   %d3
2:      rts                              | 0xB58A
steps:                                   | 0xB58C: 32 bytes, then the speed tables at 0xB5AC
        .org    0xB5AC-0x500
speeds:
