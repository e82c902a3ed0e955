/* CRC-32 (reflected polynomial 0xEDB88320) of a generated buffer, bitwise and by table. */
static unsigned long table[256];
static unsigned char buffer[300];
volatile unsigned long crcs[2];

static unsigned long crc_bitwise(const unsigned char *p, int n)
{
    unsigned long crc = 0xFFFFFFFFul;
    while (n--) {
        crc ^= *p++;
        /* Each bit step shifts right by one and XORs in the reflected polynomial when the bit
           shifted out was set. */
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320ul : 0);
    }
    return ~crc;
}

static unsigned long crc_table(const unsigned char *p, int n)
{
    /* One lookup per byte stands for eight bit steps: the table is indexed by the low byte of crc
       XOR the input byte. */
    unsigned long crc = 0xFFFFFFFFul;
    while (n--) crc = table[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

int main(void)
{
    for (unsigned long n = 0; n < 256; n++) {
        unsigned long c = n;
        /* table[n] is what eight of crc_bitwise's bit steps make of n alone. */
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320ul ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    for (int i = 0; i < 300; i++) buffer[i] = (unsigned char)(i * 7 + (i >> 3));
    crcs[0] = crc_bitwise(buffer, 300);
    crcs[1] = crc_table(buffer, 300);
    /* Returns 1 when both methods agree. */
    return crcs[0] == crcs[1];
}
