// Menu choice B: conversion between bases 2 to 255.
#ifndef QUANTORAMICS_BASES_BASE_CONVERSION_H_
#define QUANTORAMICS_BASES_BASE_CONVERSION_H_

#include "console/text_console.h"

// Asks for the mode, a number, its base and a target base and prints the result.
void BaseConversionDialogue(TextConsole& console);

#endif  // QUANTORAMICS_BASES_BASE_CONVERSION_H_
