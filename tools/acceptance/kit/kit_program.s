| org 0x500
| The acceptance suite's kit program: a machine whose picture and sound change every frame, for
| proving the suite's plumbing without the game. One bitplane of stripes under a copper list;
| each vertical blank moves the list's colour split down a line, steps COLOR00 and the period of
| a square wave on channel 0, and shows the fire button in colour 1. Between interrupts the CPU
| counts in a busy loop, so the picture and the sound also depend on how long each instruction
| takes. At 0xB40A, where the game keeps its random generator, the same generator (left shift,
| plus 1 when bits 23 and 1 of the result are equal) for the routine runner.
        .text
        .equ    CUSTOM, 0xdff000
        .equ    PLANE, 0x20000
        .equ    FRAMES, 0x7F000          | word: vertical blanks so far
        .equ    SPINS, 0x7F004           | long: busy-loop passes

start:  lea     CUSTOM,%a6
        move.w  #0x7fff,0x96(%a6)        | DMACON: all off
        move.w  #0x7fff,0x9a(%a6)        | INTENA: all off
        move.w  #0x7fff,0x9c(%a6)        | INTREQ: none pending
        lea     PLANE,%a0                | stripes: 256 lines of 40 bytes
        move.w  #256*10-1,%d0
        move.l  #0x0F0F0F0F,%d1
1:      move.l  %d1,(%a0)+
        rol.l   #1,%d1
        dbra    %d0,1b
        move.w  #0x1200,0x100(%a6)       | BPLCON0: one plane, colour
        clr.w   0x102(%a6)
        clr.w   0x104(%a6)
        clr.w   0x108(%a6)
        move.w  #0x2c81,0x8e(%a6)        | DIWSTRT
        move.w  #0x2cc1,0x90(%a6)        | DIWSTOP
        move.w  #0x0038,0x92(%a6)        | DDFSTRT
        move.w  #0x00d0,0x94(%a6)        | DDFSTOP
        move.l  #copper,0x80(%a6)        | COP1LC
        clr.w   0x88(%a6)                | COPJMP1
        move.l  #wave,0xa0(%a6)          | AUD0LC
        move.w  #8,0xa4(%a6)             | AUD0LEN
        move.w  #200,0xa6(%a6)           | AUD0PER
        move.w  #48,0xa8(%a6)            | AUD0VOL
        move.l  #vblank,0x6c             | level 3 autovector
        move.w  #0xc020,0x9a(%a6)        | INTENA: master, VERTB
        move.w  #0x8381,0x96(%a6)        | DMACON: DMAEN, BPLEN, COPEN, AUD0EN
        move.w  #0x2000,%sr              | interrupts on
spin:   addq.l  #1,SPINS
        bra.s   spin

vblank: movem.l %d0/%a6,-(%sp)
        lea     CUSTOM,%a6
        addq.w  #1,FRAMES
        move.w  FRAMES,%d0
        move.w  %d0,colour0+2            | COLOR00 of the next frame
        andi.w  #0x7f,%d0
        addi.w  #0x40,%d0
        move.b  %d0,split                | the split's line
        addi.w  #160,%d0
        move.w  %d0,0xa6(%a6)            | AUD0PER
        move.w  #0x0f00,colour1+2
        btst    #7,0xbfe001              | CIA-A PRA bit 7: fire, low while pressed
        bne.s   1f
        move.w  #0x0ff0,colour1+2
1:      move.l  SPINS,%d0
        move.w  %d0,colour2+2            | a colour from the busy loop's count
        move.w  #0x0020,0x9c(%a6)        | INTREQ: VERTB done
        movem.l (%sp)+,%d0/%a6
        rte

        .even
copper: .word   0x00e0,0x0002            | BPL1PTH
        .word   0x00e2,0x0000            | BPL1PTL
colour0:.word   0x0180,0x0000            | COLOR00
colour1:.word   0x0182,0x0f00            | COLOR01
split:  .word   0x8001,0xfffe            | wait for the split line
colour2:.word   0x0180,0x000f            | COLOR00 below it
        .word   0xffff,0xfffe
wave:   .byte   48,48,48,48,48,48,48,48,-48,-48,-48,-48,-48,-48,-48,-48

        .org    0xB40A-0x500
| The game's random generator: D0 := the seed at 0x2536 shifted left, plus 1 when bits 23 and
| 1 of the result are equal; the seed := D0.
random: move.l  0x2536,%d0               | 0xB40A
        add.l   %d0,%d0
        btst    #23,%d0
        beq.s   1f
        btst    #1,%d0                   | bit 23 set
        beq.s   2f
        bra.s   3f
1:      btst    #1,%d0                   | bit 23 clear
        bne.s   2f
3:      addq.l  #1,%d0                   | the two bits equal
2:      move.l  %d0,0x2536
        rts
