/*
 * Puts a default GDK_RENDERING into the environment; overwrite 0 keeps an existing value.
 */
#include "window_rendering.h"

#include <cstdlib>

void PreferImageRendering()
{
    setenv("GDK_RENDERING", "image", 0);
}
