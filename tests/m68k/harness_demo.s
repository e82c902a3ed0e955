| org 0x500
| A whole-machine demo for the headless harness: a one-plane picture (left half of every line
| set) shown through a copper list that makes colour 0 blue above window line 128 and green
| below, colour 1 red; a square wave on sound channel 0; and colour 1 turns yellow while the
| joystick is pushed right (JOY1DAT bit 1).
| A non-zero word at 0x504 parks the CPU in STOP once all is set up (the benchmarks' idle case).
        .text
        bra.w   start
idle:   .word   0
start:  lea     0xdff000,%a6
        move.w  #0x7fff,0x96(%a6)       | DMACON: all DMA off
        move.w  #0x7fff,0x9a(%a6)       | INTENA: all off
        | Bitplane at 0x20000: 256 lines of 40 bytes, bytes 0-19 set.
        lea     0x20000,%a0
        move.w  #255,%d0
1:      moveq   #4,%d1
2:      move.l  #-1,(%a0)+
        dbra    %d1,2b
        moveq   #4,%d1
3:      clr.l   (%a0)+
        dbra    %d1,3b
        dbra    %d0,1b
        | Low resolution, one plane, the standard 320 x 256 PAL window.
        move.w  #0x1200,0x100(%a6)      | BPLCON0
        move.w  #0,0x102(%a6)           | BPLCON1
        move.w  #0,0x104(%a6)           | BPLCON2
        move.w  #0,0x108(%a6)           | BPL1MOD
        move.w  #0x2c81,0x8e(%a6)       | DIWSTRT
        move.w  #0x2cc1,0x90(%a6)       | DIWSTOP
        move.w  #0x0038,0x92(%a6)       | DDFSTRT
        move.w  #0x00d0,0x94(%a6)       | DDFSTOP
        move.l  #copper,0x80(%a6)       | COP1LC
        move.w  #0,0x88(%a6)            | COPJMP1
        | Channel 0: 8 words per cycle at period 222 (3546895 / (222 x 16) = 998.6 Hz).
        move.l  #wave,0xa0(%a6)         | AUD0LC
        move.w  #8,0xa4(%a6)            | AUD0LEN
        move.w  #222,0xa6(%a6)          | AUD0PER
        move.w  #64,0xa8(%a6)           | AUD0VOL
        move.w  #0x8381,0x96(%a6)       | DMACON: DMAEN, BPLEN, COPEN, AUD0EN
        tst.w   idle
        beq.s   busy
        stop    #0x2700
busy:   lea     colour1+2,%a1
loop:   move.w  #0x0f00,%d1
        move.w  0x0c(%a6),%d0           | JOY1DAT
        btst    #1,%d0                  | bit 1: right
        beq.s   4f
        move.w  #0x0ff0,%d1
4:      move.w  %d1,(%a1)
        bra.s   loop

        .even
copper: .word   0x0180,0x000f           | COLOR00 blue
colour1:.word   0x0182,0x0f00           | COLOR01 red
        .word   0x00e0,0x0002           | BPL1PTH
        .word   0x00e2,0x0000           | BPL1PTL
        .word   0xac01,0xfffe           | wait for line 0xAC (window line 128)
        .word   0x0180,0x00f0           | COLOR00 green
        .word   0xffff,0xfffe           | end of list
wave:   .byte   64,64,64,64,64,64,64,64,-64,-64,-64,-64,-64,-64,-64,-64
