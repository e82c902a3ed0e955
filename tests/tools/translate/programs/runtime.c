/* The 32-bit multiply and divide helpers gcc calls on the 68000, written with 16-bit
   instructions only (the cross compiler's own library is built for later processors). */
/* MULU.W: 16 x 16 bits to 32 (written out, or gcc would call __mulsi3 for it). */
static unsigned long mulu16(unsigned short a, unsigned short b)
{
    unsigned long r = a;
    __asm__("mulu.w %1,%0" : "+d"(r) : "d"(b));
    return r;
}

unsigned long __mulsi3(unsigned long a, unsigned long b)
{
    unsigned short al = a, ah = a >> 16, bl = b, bh = b >> 16;
    return mulu16(al, bl) + ((mulu16(al, bh) + mulu16(ah, bl)) << 16);
}

unsigned long __udivsi3(unsigned long n, unsigned long d)
{
    unsigned long q = 0, bit = 1;
    if (d == 0) return 0;
    while (d < n && !(d & 0x80000000ul)) { d <<= 1; bit <<= 1; }
    while (bit) {
        if (n >= d) { n -= d; q |= bit; }
        d >>= 1;
        bit >>= 1;
    }
    return q;
}

unsigned long __umodsi3(unsigned long n, unsigned long d) { return n - __udivsi3(n, d) * d; }

long __divsi3(long n, long d)
{
    int negative = (n < 0) != (d < 0);
    unsigned long q = __udivsi3(n < 0 ? -n : n, d < 0 ? -d : d);
    return negative ? -(long)q : (long)q;
}

long __modsi3(long n, long d) { return n - __divsi3(n, d) * d; }
