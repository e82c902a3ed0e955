| Start-up of the test programs: stack below 0x7F000, main called, its result left in D0, then
| the CPU stops at halt (the tests hook that address).
    .section .text.entry,"ax"
    .globl _start
_start:
    lea 0x7F000,%sp
    jsr main
    .globl halt
halt:
    stop #0x2700
    bra.s halt
