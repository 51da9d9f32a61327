/*
 * Holds the program's single set of hooks, created on the first call.
 */
#include "FrameContentHooks.h"

FrameContentHooks &FrameContentHooks::shared()
{
    static FrameContentHooks hooks;
    return hooks;
}
