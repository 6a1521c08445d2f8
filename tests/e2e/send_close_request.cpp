// Asks a top-level window to close the way a window manager's close box
// does: a WM_DELETE_WINDOW client message. Usage: send_close_request WINDOW
#include <cstdio>
#include <cstdlib>

#include "delete_window_message.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }
    SendDeleteWindow(display, std::strtoul(argv[1], nullptr, 0));
    XCloseDisplay(display);
    return 0;
}
