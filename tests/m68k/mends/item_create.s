| org 0x500
| The game's item creation and the write its callers make through the record it returns: a
| driver at 0x500 creates a graphic item the way the item pass's release does, sets its rise
| counter (+34) through A6, stores D0-D7/A0-A6 from 0x70000 and sets the word 0x70FFE. The
| creation follows the game's steps at the game's address for graphic items; a full table ends in
| the blue flash, here a short one that counts its calls in the word 0x70F00.
        .text
        .equ    OUT, 0x70000
        .equ    FLASHES, 0x70F00
        .equ    DONE, 0x70FFE

start:  move.w  #0xE005,%d0              | a graphic item of type 5
        move.w  #48,%d4
        move.w  #64,%d5
        move.l  #0x25E0C+5*128,%d6
        moveq   #0,%d7
        suba.l  %a2,%a2
        lea     0x1234,%a0
        move.l  %a0,-(%sp)
        jsr     0x14C88
        move.w  #12,34(%a6)
        move.l  (%sp)+,%a0
        movem.l %d0-%d7/%a0-%a6,OUT
        move.w  #1,DONE
halt:   bra.s   halt

        .org    0xB3D8-0x500
| game_flash_blue: COLOR00 written in a loop; keeps every register.
flash:  movem.l %d0/%a0,-(%sp)           | 0xB3D8
        lea     0xDFF180,%a0
        move.w  #63,%d0
1:      move.w  %d0,(%a0)
        andi.w  #0x00F,(%a0)
        dbra    %d0,1b
        addq.w  #1,FLASHES
        movem.l (%sp)+,%d0/%a0
        rts

        .org    0x14C88-0x500
| game_item_create: the first record whose word is 0; graphic items only here.
create: lea     0x1944.w,%a6             | 0x14C88
        move.w  #31,%d1
1:      tst.w   (%a6)
        beq.s   2f
        lea     40(%a6),%a6
        dbra    %d1,1b
        jsr     0xB3D8                   | none free: A6 = 0x1E44, D1.w = 0xFFFF
        rts
2:      addq.w  #1,0x1E44.w
        clr.b   30(%a6)
        clr.l   34(%a6)
        clr.b   33(%a6)
        clr.w   38(%a6)
        move.w  %d4,2(%a6)
        clr.w   4(%a6)
        move.w  %d5,6(%a6)
        clr.w   8(%a6)
        move.l  %a2,26(%a6)
        move.w  %d0,(%a6)
        move.l  %d6,10(%a6)
        clr.l   14(%a6)
        clr.l   18(%a6)
        clr.l   22(%a6)
        clr.b   31(%a6)
        rts
