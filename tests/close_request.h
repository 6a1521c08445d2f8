#pragma once

#include <gtk/gtk.h>

class wxWindow;

// Asks a top-level window to close as a window manager's close box does:
// a WM_DELETE_WINDOW client message. Kept apart from the tests, whose
// GoogleTest headers do not survive the X11 headers' macros.
void SendCloseRequest(wxWindow* window);
void SendCloseRequest(GtkWidget* toplevel);
