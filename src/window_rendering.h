#pragma once

// Has GTK draw windows through the same image rasterizer that memory
// bitmaps use. With the X server's rasterizer steep one-pixel lines come
// out a pixel apart from the bitmap's, and a saved picture would then not
// be exactly what the window shows. Must run before the toolkit starts; a
// GDK_RENDERING already set by the user is left alone.
void PreferImageRendering();
