/*
 * Finds the X11 display and window id behind a toolkit window and sends the close message there;
 * an unrealized widget has no GdkWindow and gets nothing.
 */
#include "close_request.h"

#include <gdk/gdkx.h>
#include <wx/window.h>

#include "delete_window_message.h"

void SendCloseRequest(GtkWidget* toplevel)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(toplevel);
    if (!gdkWindow)
        return;
    SendDeleteWindow(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow));
}

void SendCloseRequest(wxWindow* window) { SendCloseRequest(window->GetHandle()); }
