#pragma once

// Real mouse and keyboard input, sent through the X server's test
// extension as a user's hand gives it: it reaches only what a user's
// input could reach.

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include "ui_fixture.h"

inline void MovePointerTo(const wxPoint& point)
{
    wxUIActionSimulator sim;
    sim.MouseMove(point);
    wxYield();
    Settle();
}

inline void ClickAt(const wxPoint& point)
{
    wxUIActionSimulator sim;
    sim.MouseMove(point);
    wxYield();
    sim.MouseClick();
    wxYield();
    Settle();
}

inline void Key(int code, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator sim;
    sim.Char(code, modifiers);
    wxYield();
    Settle();
}

// The centre of a shown widget on the screen.
inline wxPoint CentreOf(GtkWidget* widget)
{
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    if (gtk_widget_get_has_window(widget))
        return wxPoint(x + a.width / 2, y + a.height / 2);
    return wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2);
}
