/* Integer arithmetic: sums, products and quotients of mixed widths and signs. */
volatile long results[16];

/* The product is cut to 16 bits before the XOR, so only its low half survives; a >> 3 shifts the
   value as promoted to int. */
static short mix(short a, short b) { return (short)(a * b) ^ (a >> 3); }

int main(void)
{
    long acc = 0x12345678;
    unsigned long u = 0xFFFFFFF0ul;
    for (int i = 1; i < 40; i++) {
        acc = acc * 3 + i;
        acc ^= acc >> 7;
        u = u / 3 + (u % 7) * i;
        /* The index i & 15 gives each of the sixteen slots two or three of the 39 passes. */
        results[i & 15] += mix((short)acc, (short)i) + (long)(u % 1000) - i / 3;
    }
    results[0] = acc;
    results[1] = (long)u;
    results[2] = -acc / 17;
    results[3] = (unsigned char)acc * (signed char)u;
    return (int)(acc ^ u);
}
