#include "close_request.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include "delete_window_message.h"

void SendCloseRequest(wxWindow* window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (!gdkWindow)
        return;
    SendDeleteWindow(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow));
}
