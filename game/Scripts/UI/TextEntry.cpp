/*
 * Defines the shared entry pointer, null until other code sets it.
 */
#include "game/Scripts/UI/TextEntry.h"

TextEntry* TextEntry::current = nullptr;
