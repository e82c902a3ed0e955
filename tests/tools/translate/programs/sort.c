/* Sorting: an insertion sort of words and a quicksort of longs, from a linear congruential fill. */
static short words[64];
static long longs[80];
volatile long checksum;

static void insertion_sort(short *a, int n)
{
    for (int i = 1; i < n; i++) {
        short v = a[i];
        int j = i - 1;
        /* j >= 0 is tested first, so a[-1] is never read when v is the smallest so far. */
        while (j >= 0 && a[j] > v) {
            a[j + 1] = a[j];
            j--;
        }
        a[j + 1] = v;
    }
}

static void quicksort(long *a, int lo, int hi)
{
    /* Only the left part is recursed into; the right part is taken by the loop, so it adds no
       stack depth. */
    while (lo < hi) {
        long pivot = a[(lo + hi) / 2];
        int i = lo, j = hi;
        /* The scans stop at elements on the wrong side of the pivot; swapping them keeps all
           elements left of i at most pivot and all right of j at least pivot. */
        while (i <= j) {
            while (a[i] < pivot) i++;
            while (a[j] > pivot) j--;
            if (i <= j) {
                long t = a[i];
                a[i++] = a[j];
                a[j--] = t;
            }
        }
        quicksort(a, lo, j);
        lo = i;
    }
}

int main(void)
{
    unsigned long seed = 12345;
    for (int i = 0; i < 64; i++) {
        seed = seed * 1103515245ul + 12345;
        words[i] = (short)(seed >> 11);
    }
    for (int i = 0; i < 80; i++) {
        seed = seed * 1103515245ul + 12345;
        longs[i] = (long)seed;
    }
    insertion_sort(words, 64);
    quicksort(longs, 0, 79);
    long sum = 0;
    /* Multiplying by 31 each step makes this sum depend on the order of the words, so a misplaced
       word changes it. */
    for (int i = 0; i < 64; i++) sum = sum * 31 + words[i];
    for (int i = 0; i < 80; i++) sum ^= longs[i] + i;
    checksum = sum;
    /* Returns 1 when both arrays have their ends in order. */
    return words[0] < words[63] && longs[0] <= longs[79];
}
