/*
 * Makes a Counter and returns its untouched count, so the program exits with 0.
 */
#include "Counter.h"

int main()
{
    Counter counter;
    return counter.count;
}
