| org 0x500
| A level-like screen for the wide view. Five low-resolution bitplanes in a 288 x 208 window
| (DIWSTRT $2C91, DIWSTOP $FCB1): planes 1-4 scroll across a 64 x 14 tile level drawn from the
| game's tile map and tile graphics, plane 5 shows a starry parallax bitmap copied in each frame
| with a 19-word A-to-D blit into one of two buffers. Each frame (after line 260) it writes the
| game's camera variables, blits, captures a ball and an item through the draw-list routines and
| points the copper list at what it drew the frame before, so a frame's picture shows on screen
| two ticks after its camera, as the wide view expects. The game variables live below 0x8000;
| the code starts there.
        .text
        bra.w   main

        .equ    LEVEL, 0x60000          | planes 1-4 of the level, 132 bytes x 224 lines each
        .equ    PLANE, 132*224
        .equ    ROW, 132                | bytes per line: one margin word, then 64 tiles
        .equ    P5A, 0x80000            | plane-5 buffers, 208 lines of the same stride
        .equ    P5B, 0x87000
        .equ    MAP, 0x30000            | 64 x 14 cells
        .equ    TILES, 0x3F8F4
        .equ    BITMAP, 0x56980
        .equ    CAMY, 8

        .org    0x7B00                  | 0x8000
main:   lea     0xdff000,%a6
        move.w  #0x7fff,0x96(%a6)       | DMACON: all DMA off
        move.w  #0x7fff,0x9a(%a6)       | INTENA: all off
        move.l  #MAP,0x22d8.w           | game_map_ptr
        move.w  #64,0xae2.w             | game_map_width
        clr.w   0xabe.w                 | parallax mode: still
        clr.w   0x5f2.w                 | not flipped

        | Tile graphics 0-4 (tile 0 is what the game draws for an empty cell: colour 6).
        lea     tiledata,%a0
        lea     TILES,%a1
        move.w  #5*64-1,%d0
1:      move.w  (%a0)+,(%a1)+
        dbra    %d0,1b

        | Map: sky (tile 4) with blocks (3) in rows 3-8, grass (2) in row 9, bricks (1) below,
        | and a hole of empty cells (0) in rows 10-11 every 16 columns from 5.
        lea     MAP,%a0
        moveq   #0,%d1                  | y
2:      moveq   #0,%d2                  | x
3:      cmp.w   #9,%d1
        bhi.s   5f
        beq.s   4f
        moveq   #4,%d3
        cmp.w   #3,%d1
        blo.s   6f
        move.w  %d2,%d4                 | (7x + 3y) mod 11 = 0: a block
        mulu    #7,%d4
        move.w  %d1,%d5
        mulu    #3,%d5
        add.l   %d5,%d4
        divu    #11,%d4
        swap    %d4
        tst.w   %d4
        bne.s   6f
        moveq   #3,%d3
        bra.s   6f
4:      moveq   #2,%d3
        bra.s   6f
5:      moveq   #1,%d3
        cmp.w   #11,%d1
        bhi.s   6f
        move.w  %d2,%d4
        and.w   #15,%d4
        cmp.w   #5,%d4
        bne.s   6f
        moveq   #0,%d3
6:      move.w  %d3,(%a0)+
        addq.w  #1,%d2
        cmp.w   #64,%d2
        blo.s   3b
        addq.w  #1,%d1
        cmp.w   #14,%d1
        blo.s   2b

        | Level planes from the map: tile (x, y) at word x + 1 of lines 16y-16y+15.
        lea     MAP,%a0
        moveq   #0,%d1                  | y
7:      moveq   #0,%d2                  | x
8:      move.w  (%a0)+,%d3
        mulu    #128,%d3
        add.l   #TILES,%d3
        move.l  %d3,%a2                 | tile graphics
        move.w  %d1,%d4
        mulu    #16*ROW,%d4
        move.w  %d2,%d5
        add.w   %d5,%d5
        ext.l   %d5
        add.l   %d5,%d4
        add.l   #LEVEL+2,%d4            | first line, planes apart by PLANE
        moveq   #3,%d6                  | planes
9:      move.l  %d4,%a3
        moveq   #15,%d7
10:     move.w  (%a2)+,(%a3)
        add.w   #ROW,%a3
        dbra    %d7,10b
        add.l   #PLANE,%d4
        dbra    %d6,9b
        addq.w  #1,%d2
        cmp.w   #64,%d2
        blo.s   8b
        addq.w  #1,%d1
        cmp.w   #14,%d1
        blo.s   7b

        | Parallax bitmap: stars, each bit set with probability 1/8 (xorshift32).
        lea     BITMAP,%a0
        move.w  #16384-1,%d7
        move.l  #0x2545f491,%d0
11:     move.l  %d0,%d1
        lsl.l   #8,%d1
        lsl.l   #5,%d1
        eor.l   %d1,%d0
        move.l  %d0,%d1
        clr.w   %d1
        swap    %d1
        lsr.l   #1,%d1
        eor.l   %d1,%d0
        move.l  %d0,%d1
        lsl.l   #5,%d1
        eor.l   %d1,%d0
        move.l  %d0,%d1
        move.l  %d0,%d2
        lsr.l   #8,%d2
        and.l   %d2,%d1
        lsr.l   #8,%d2
        and.l   %d2,%d1
        move.b  %d1,(%a0)+
        dbra    %d7,11b

        | Colours, display registers, blitter masks.
        lea     colours,%a0
        lea     0x180(%a6),%a1
        moveq   #31,%d0
12:     move.w  (%a0)+,(%a1)+
        dbra    %d0,12b
        move.w  #0x5200,0x100(%a6)      | BPLCON0: five planes, colour
        move.w  #0,0x104(%a6)           | BPLCON2
        move.w  #0x2c91,0x8e(%a6)       | DIWSTRT: line $2C, position $91
        move.w  #0xfcb1,0x90(%a6)       | DIWSTOP: line $FC, position $1B1 (288 wide)
        move.w  #0x0038,0x92(%a6)       | DDFSTRT
        move.w  #0x00d8,0x94(%a6)       | DDFSTOP: 21 words
        move.w  #ROW-42,0x108(%a6)      | BPL1MOD
        move.w  #ROW-42,0x10a(%a6)      | BPL2MOD
        move.w  #-1,0x44(%a6)           | BLTAFWM
        move.w  #-1,0x46(%a6)           | BLTALWM
        move.l  #copper,0x80(%a6)       | COP1LC
        move.w  #0,0x88(%a6)            | COPJMP1
        bsr     update                  | leaves A6 as the draw-list routines do
        lea     0xdff000,%a6
        move.w  #0x83c0,0x96(%a6)       | DMACON: DMAEN, BPLEN, COPEN, BLTEN
        move.w  #0x0020,0x9c(%a6)       | INTREQ: the next tick starts with the next frame

loop:   lea     0xdff000,%a6
        move.w  0x1e(%a6),%d0           | INTREQR: VERTB
        btst    #5,%d0
        beq.s   loop
        move.w  #0x0020,0x9c(%a6)
13:     move.l  4(%a6),%d0              | VPOSR:VHPOSR, line in bits 16-8
        lsr.l   #8,%d0
        and.w   #0x1ff,%d0
        cmp.w   #260,%d0
        blo.s   13b
        bsr     update
        bra.s   loop

| One tick: camera 100 + (2 x tick mod 512), parallax blit, captures, and the copper list
| pointed at the previous tick's camera and plane-5 buffer.
update: lea     0xdff000,%a6
        addq.w  #1,tick
        move.w  tick,%d0
        add.w   %d0,%d0
        and.w   #511,%d0
        add.w   #100,%d0                | camera x
        move.w  %d0,0xab0.w             | game_scroll_x, game_scroll_y
        move.w  #CAMY,0xab2.w
        move.w  %d0,0xaa4.w             | game_camera_x, game_camera_y
        move.w  #CAMY,0xaa6.w

        | Blit bitmap rows 20-227 from word (camera / 32) & 7 into this tick's buffer.
        move.l  #P5A,%d1
        btst    #0,tick+1
        beq.s   1f
        move.l  #P5B,%d1
1:      move.w  %d0,%d2
        lsr.w   #5,%d2
        and.w   #7,%d2
        add.w   %d2,%d2
        ext.l   %d2
        add.l   #BITMAP+20*64,%d2
        move.w  #0x09f0,0x40(%a6)       | BLTCON0: A and D, D = A
        move.w  #0,0x42(%a6)            | BLTCON1
        move.w  #64-38,0x64(%a6)        | BLTAMOD
        move.w  #ROW-38,0x66(%a6)       | BLTDMOD
        move.l  %d2,0x50(%a6)           | BLTAPT
        move.l  %d1,0x54(%a6)           | BLTDPT
        move.w  #208*64+19,0x58(%a6)    | BLTSIZE: 208 lines of 19 words

        | Copper list for the previous tick: BPLCON1 = scroll of (-camera) & 15 in both
        | halves, planes 1-4 from word (camera + scroll) / 16 of line CAMY, plane 5 its buffer.
        move.w  prev_cam,%d3
        move.w  %d3,%d4
        neg.w   %d4
        and.w   #15,%d4                 | scroll
        move.w  %d4,%d5
        lsl.w   #4,%d5
        or.w    %d4,%d5
        move.w  %d5,cop_con1+2
        add.w   %d4,%d3
        lsr.w   #4,%d3
        add.w   %d3,%d3
        ext.l   %d3
        add.l   #LEVEL+CAMY*ROW,%d3
        lea     cop_bpl+2,%a0
        moveq   #3,%d6
2:      swap    %d3
        move.w  %d3,(%a0)
        swap    %d3
        move.w  %d3,4(%a0)
        addq.l  #8,%a0
        add.l   #PLANE,%d3
        dbra    %d6,2b
        move.l  prev_p5,%d3
        swap    %d3
        move.w  %d3,(%a0)
        swap    %d3
        move.w  %d3,4(%a0)
        move.w  %d0,prev_cam
        move.l  %d1,prev_p5

        | A ball left of the window and an item right of it, both beyond the game's view.
        move.w  %d0,%d2
        sub.w   #36,%d2
        move.w  %d2,0x1426.w            | draw x
        move.w  #CAMY+60,0x1428.w       | draw y
        clr.w   0x1424.w                | draw mode: own colours
        clr.b   0x1438.w                | not mirrored
        move.w  #3,0x143a.w             | layer
        lea     ball_frame,%a2
        lea     zero,%a1                | base of relative frames: the ball's are absolute
        jsr     0x13dc6                 | game_draw_list_add_bob
        move.w  %d0,%d2
        add.w   #300,%d2
        move.w  %d2,0x1426.w
        move.w  #CAMY+100,0x1428.w
        clr.w   0x143a.w
        lea     item_image,%a1
        jsr     0x152c2                 | game_draw_list_add_item
        rts

        .even
tick:   .word   0
prev_cam: .word 100
prev_p5: .long  P5A
zero:   .long   0

copper:
cop_con1: .word 0x0102,0x0000           | BPLCON1
cop_bpl: .word  0x00e0,0,0x00e2,0       | BPL1PT
        .word   0x00e4,0,0x00e6,0       | BPL2PT
        .word   0x00e8,0,0x00ea,0       | BPL3PT
        .word   0x00ec,0,0x00ee,0       | BPL4PT
        .word   0x00f0,0,0x00f2,0       | BPL5PT
        .word   0xffff,0xfffe

| Colours 0-15 for the playfield; 16-31 the same but 16, where a star shows through the sky.
colours:
        .word   0x013,0x000,0x444,0xa42,0x270,0x4c2,0x808,0xeee
        .word   0x48c,0xe22,0xfd0,0x888,0x888,0x888,0x888,0x888
        .word   0xfff,0x000,0x444,0xa42,0x270,0x4c2,0x808,0xeee
        .word   0x48c,0xe22,0xfd0,0x888,0x888,0x888,0x888,0x888

| Tiles, 16 row words of each of the four planes.
tiledata:
        | 0: colour 6 (planes 2 and 3)
        .rept 16
        .word   0
        .endr
        .rept 32
        .word   0xffff
        .endr
        .rept 16
        .word   0
        .endr
        | 1: bricks, colour 3 with colour 2 mortar
        .word   0x7fff,0x7fff,0x7fff,0x7fff,0x7fff,0x7fff,0x7fff,0x0000
        .word   0xff7f,0xff7f,0xff7f,0xff7f,0xff7f,0xff7f,0xff7f,0x0000
        .rept 16
        .word   0xffff
        .endr
        .rept 32
        .word   0
        .endr
        | 2: grass, colour 5 over colour 4
        .word   0xffff,0xffff,0xffff,0xb6db,0,0,0,0,0,0,0,0,0,0,0,0
        .rept 16
        .word   0
        .endr
        .rept 16
        .word   0xffff
        .endr
        .rept 16
        .word   0
        .endr
        | 3: block, colour 7 border round colour 8
        .rept 3
        .word   0xffff
        .rept 14
        .word   0x8001
        .endr
        .word   0xffff
        .endr
        .word   0
        .rept 14
        .word   0x7ffe
        .endr
        .word   0
        | 4: sky, colour 0
        .rept 64
        .word   0
        .endr

| The ball: a frame record (image, mask, mirrored pair unused, 32 x 16) and its data; colour 9
| (planes 1 and 4) inside the mask. Its addresses are below 0x10000, so the record's first word
| is 0 and they count from the long at A1 (0 here).
ball_frame:
        .long   ball_image, ball_mask, -1, -1
        .byte   0, 0, 2, 16
ball_mask:
        .word   0x07ff,0xe000,0x1fff,0xf800,0x3fff,0xfc00,0x7fff,0xfe00
        .word   0x7fff,0xfe00,0xffff,0xff00,0xffff,0xff00,0xffff,0xff00
        .word   0xffff,0xff00,0xffff,0xff00,0xffff,0xff00,0x7fff,0xfe00
        .word   0x7fff,0xfe00,0x3fff,0xfc00,0x1fff,0xf800,0x07ff,0xe000
ball_image:
        .word   0x07ff,0xe000,0x1fff,0xf800,0x3fff,0xfc00,0x7fff,0xfe00
        .word   0x7fff,0xfe00,0xffff,0xff00,0xffff,0xff00,0xffff,0xff00
        .word   0xffff,0xff00,0xffff,0xff00,0xffff,0xff00,0x7fff,0xfe00
        .word   0x7fff,0xfe00,0x3fff,0xfc00,0x1fff,0xf800,0x07ff,0xe000
        .rept 64
        .word   0
        .endr
        .word   0x07ff,0xe000,0x1fff,0xf800,0x3fff,0xfc00,0x7fff,0xfe00
        .word   0x7fff,0xfe00,0xffff,0xff00,0xffff,0xff00,0xffff,0xff00
        .word   0xffff,0xff00,0xffff,0xff00,0xffff,0xff00,0x7fff,0xfe00
        .word   0x7fff,0xfe00,0x3fff,0xfc00,0x1fff,0xf800,0x07ff,0xe000

| The item: a 16 x 16 diamond in colour 10 (planes 2 and 4), no mask.
item_image:
        .rept 16
        .word   0
        .endr
        .word   0x0180,0x03c0,0x07e0,0x0ff0,0x1ff8,0x3ffc,0x7ffe,0xffff
        .word   0xffff,0x7ffe,0x3ffc,0x1ff8,0x0ff0,0x07e0,0x03c0,0x0180
        .rept 16
        .word   0
        .endr
        .word   0x0180,0x03c0,0x07e0,0x0ff0,0x1ff8,0x3ffc,0x7ffe,0xffff
        .word   0xffff,0x7ffe,0x3ffc,0x1ff8,0x0ff0,0x07e0,0x03c0,0x0180

| The routines the wide view hooks, with the first six bytes the boot checks: the two
| draw-list appends return at once once the host has captured their object.
        .org    0x11b18-0x500
        move.w  0xaa4.w,%d4             | object on-screen test
        andi.w  #0xfff0,%d4
        rts
        .org    0x13dc6-0x500
        movea.l 0x141a.w,%a6            | draw-list append of a bob
        cmpa.l  #0xe4e,%a6
        rts
        .org    0x1490c-0x500
        move.l  26(%a0),%d0             | item in-view test
        .word   0x673a                  | beq.s
        rts
        .org    0x152c2-0x500
        movea.l 0x141a.w,%a6            | draw-list append of an item
        cmpa.l  #0xe4e,%a6
        rts
        .org    0x4ba24-0x500
        movea.l 0x141a.w,%a6            | second draw-list append of a bob
        cmpa.l  #0xe4e,%a6
        rts
