#pragma once

// The four bytes of `value` reversed.
int SwapIntByteOrder(int value);
// The two bytes of `value` exchanged.
short SwapShortByteOrder(short value);
