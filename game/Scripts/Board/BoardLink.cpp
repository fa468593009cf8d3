/*
 * Defines the static link pointer, null until assigned, so callers check it first.
 */
#include "game/Scripts/Board/BoardLink.h"

BoardLink* BoardLink::current = nullptr;
