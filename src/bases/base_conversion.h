// Menu choice B: conversion between bases 2 to 255.
#ifndef QUANTORAMICS_BASES_BASE_CONVERSION_H_
#define QUANTORAMICS_BASES_BASE_CONVERSION_H_

#include "console/text_console.h"

namespace quantoramics {

// Clears the screen, explains the Serious and Fun modes, asks for the mode,
// a number and its base and a target base (asking again until each passes
// its test), prints the number in the target base and waits for a key.
// Whole numbers in whole bases convert exactly, however many digits.
// Raises ErrorCode 5 for an empty number or base text, a result of more than
// 100 digits or a digit without a character code, ErrorCode 6 for a value
// beyond the largest finite Real, ErrorCode 9 for a number or result beyond
// the 200-place stores, and what TextToReal raises for a base text.
void BaseConversionDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_BASES_BASE_CONVERSION_H_
