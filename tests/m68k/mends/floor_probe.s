| org 0x500
| The game's floor and ceiling probes, their steps at their addresses, reading row offsets from
| the table at 0x2314 as the game does. The driver at 0x500 probes each case of the table at
| 0x70200 (a count word, then x, y and height words) with the floor probe, or with the ceiling
| probe while the word 0x70100 is non-zero, and stores per case, 32 bytes from 0x70400: D0-D3,
| D6 and D7 as words, A2 and A3, and the words 0x1E6C, 0x1E70, 0x22EE, 0x22F0, 0x22F2 and 0x22F4
| (the last four cleared before each probe); then it sets the word 0x70FFE.
        .text
        .equ    CASES, 0x70200
        .equ    OUT, 0x70400
        .equ    DONE, 0x70FFE

start:  lea     CASES,%a4
        lea     OUT,%a5
        move.w  (%a4)+,%d7
        bra.s   next
probe1: move.w  (%a4)+,%d0
        move.w  (%a4)+,%d1
        move.w  (%a4)+,%d2
        clr.w   0x22EE.w
        clr.w   0x22F0.w
        clr.w   0x22F2.w
        clr.w   0x22F4.w
        move.w  %d7,-(%sp)
        tst.w   0x70100
        bne.s   1f
        jsr     0x1101A
        bra.s   2f
1:      jsr     0x11130
2:
        move.w  %d0,(%a5)+
        move.w  %d1,(%a5)+
        move.w  %d2,(%a5)+
        move.w  %d3,(%a5)+
        move.w  %d6,(%a5)+
        move.w  %d7,(%a5)+
        move.l  %a2,(%a5)+
        move.l  %a3,(%a5)+
        move.w  0x1E6C.w,(%a5)+
        move.w  0x1E70.w,(%a5)+
        move.w  0x22EE.w,(%a5)+
        move.w  0x22F0.w,(%a5)+
        move.w  0x22F2.w,(%a5)+
        move.w  0x22F4.w,(%a5)+
        move.w  (%sp)+,%d7
next:   dbra    %d7,probe1
        move.w  #1,DONE
halt:   bra.s   halt

        .org    0x1101A-0x500
| game_probe_floor: D0.w = x, D1.w = top of the body, D2.w = height to the foot line.
probe:  clr.w   0x1E6C.w                 | 0x1101A
        clr.w   0x1E70.w
        moveq   #0,%d6
        moveq   #0,%d7
        add.w   %d2,%d1
        andi.w  #0xFFF0,%d1              | the foot row's top
        bmi.w   done
        move.w  %d1,%d3
        lsr.w   #3,%d3                   | row x 2
        lea     0x2314.w,%a2
        move.w  0(%a2,%d3.w),%d3         | its offset, read from the table whatever the row
        move.w  %d0,%d4
        lsr.w   #4,%d4
        add.w   %d4,%d4
        add.w   %d4,%d3                  | O: the foot cell
        sub.w   %d2,%d1
        not.w   %d0
        andi.w  #12,%d0                  | the column's shift
        movea.l 0x22D8.w,%a2
        lea     0x3F2AC,%a3
        move.w  %d3,%d4                  | the cell above
        sub.w   0xAE2.w,%d4
        sub.w   0xAE2.w,%d4
        bmi.s   foot
        move.w  0(%a2,%d4.w),%d5
        move.w  %d5,0x1E6C.w
        andi.w  #0x6000,%d5
        beq.s   foot
        move.w  0x1E6C.w,%d5
        move.w  %d5,0x22EE.w
        bsr.s   height
        move.w  %d1,%d6
        subi.w  #16,%d6
        add.w   %d5,%d6
foot:   move.w  0(%a2,%d3.w),%d5
        move.w  %d5,0x1E70.w
        andi.w  #0xE000,%d5
        beq.s   below
        move.w  0x1E70.w,%d5
        move.w  %d5,0x22F0.w
        bsr.s   height
        move.w  %d1,%d7
        add.w   %d5,%d7
        move.w  0x1E6C.w,%d5
        andi.w  #0xE000,%d5
        beq.s   done
below:  move.w  %d3,%d4
        add.w   0xAE2.w,%d4
        add.w   0xAE2.w,%d4
        cmp.w   0xAE8.w,%d4
        bcc.s   done
        move.w  0(%a2,%d4.w),%d5
        move.w  %d5,%d4
        andi.w  #0xE000,%d4
        bne.s   solid
        tst.w   %d7
        beq.s   done
        bset    #15,%d7
        rts
solid:  tst.w   %d7
        bne.s   done
        move.w  %d5,0x22F0.w
        bsr.s   height
        move.w  %d1,%d7
        addi.w  #16,%d7
        add.w   %d5,%d7
done:   rts
| Floor height of the cell in D5 in the column of shift D0: D5 := the height; D4 changed.
height: move.w  %d5,%d4
        andi.w  #0x1FF,%d4
        lsl.w   #2,%d4
        move.l  0(%a3,%d4.w),%d4
        btst    #9,%d5
        beq.s   1f
        not.l   %d4
        swap    %d4
1:      lsr.w   %d0,%d4
        andi.w  #15,%d4
        move.w  %d4,%d5
        rts

        .org    0x11130-0x500
| game_probe_ceiling: D0.w = x, D1.w = top of the body.
ceiling:
        moveq   #0,%d6                   | 0x11130
        moveq   #0,%d7
        andi.w  #0xFFF0,%d1              | the head row's top
        bmi.w   cdone
        move.w  %d1,%d3
        lsr.w   #3,%d3
        lea     0x2314.w,%a2
        move.w  0(%a2,%d3.w),%d3         | its offset, read from the table whatever the row
        move.w  %d0,%d4
        lsr.w   #4,%d4
        add.w   %d4,%d4
        add.w   %d4,%d3                  | O: the head cell
        not.w   %d0
        andi.w  #12,%d0
        movea.l 0x22D8.w,%a2
        lea     0x3F2AC,%a3
        move.w  %d3,%d4                  | the cell below, inside the map's bytes
        add.w   0xAE2.w,%d4
        add.w   0xAE2.w,%d4
        cmp.w   0xAE8.w,%d4
        bcc.s   chead
        move.w  0(%a2,%d4.w),%d5
        move.w  %d5,%d4
        andi.w  #0xC000,%d4
        beq.s   chead
        move.w  %d5,0x22F2.w
        bsr.s   cheight
        move.w  %d1,%d6
        addi.w  #16,%d6
        add.w   %d5,%d6
chead:  move.w  0(%a2,%d3.w),%d5
        move.w  %d5,%d4
        andi.w  #0xC000,%d4
        beq.s   cabove
        move.w  %d5,0x22F4.w
        bsr.s   cheight
        move.w  %d1,%d7
        add.w   %d5,%d7
        rts
cabove: move.w  %d3,%d4
        sub.w   0xAE2.w,%d4
        sub.w   0xAE2.w,%d4
        bmi.s   cdone
        move.w  0(%a2,%d4.w),%d5
        move.w  %d5,%d4
        andi.w  #0xC000,%d4
        beq.s   cdone
        move.w  %d5,0x22F4.w
        bsr.s   cheight
        move.w  %d1,%d7
        subi.w  #16,%d7
        add.w   %d5,%d7
cdone:  rts
| Ceiling height of the cell in D5 in the column of shift D0: D5 := the height; D4 changed.
cheight:
        move.w  %d5,%d4
        andi.w  #0x1FF,%d4
        lsl.w   #2,%d4
        move.l  0(%a3,%d4.w),%d4
        btst    #9,%d5
        bne.s   1f
        swap    %d4                      | the high word
        bra.s   2f
1:      not.l   %d4                      | flipped: the low word inverted
2:      lsr.w   %d0,%d4
        andi.w  #15,%d4
        move.w  %d4,%d5
        rts
