/* The translated-code benchmark's 68000 workload, compiled with gcc -O2 for the 68000 and
   linked at 0x500 like the translator's test programs: a linear congruential fill of a buffer
   (32-bit multiplies through __mulsi3), its CRC-32 by table, an insertion sort of its words and
   a run of 32-bit divisions (__udivsi3, __umodsi3), over and over. */
static unsigned long table[256];
static unsigned short words[64];
volatile unsigned long results[4];

static void make_table(void)
{
    for (unsigned long n = 0; n < 256; n++) {
        unsigned long c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320ul ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
}

static unsigned long fill(unsigned long seed)
{
    for (int i = 0; i < 64; i++) {
        seed = seed * 1103515245ul + 12345;
        words[i] = (unsigned short)(seed >> 16);
    }
    return seed;
}

static unsigned long crc32(const unsigned char *p, int n)
{
    unsigned long crc = 0xFFFFFFFFul;
    while (n--) crc = table[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

static void insertion_sort(unsigned short *a, int n)
{
    for (int i = 1; i < n; i++) {
        unsigned short v = a[i];
        int j = i - 1;
        while (j >= 0 && a[j] > v) {
            a[j + 1] = a[j];
            j--;
        }
        a[j + 1] = v;
    }
}

static unsigned long divisions(unsigned long seed)
{
    unsigned long sum = 0;
    for (int i = 0; i < 16; i++) sum += seed / (words[i] | 1u) + seed % (words[63 - i] | 3u);
    return sum;
}

int main(void)
{
    unsigned long seed = 1;
    make_table();
    for (;;) {
        seed = fill(seed);
        results[0] = crc32((const unsigned char *)words, sizeof words);
        insertion_sort(words, 64);
        results[1] = words[0];
        results[2] = divisions(seed);
        results[3]++;
    }
}
