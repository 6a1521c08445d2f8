/*
 * Builds the menu bar from items that carry only command identifiers; no handler is named here, so
 * choosing an item acts only through whatever is bound to its identifier.
 */
#include "menu_bar.h"

#include <wx/menu.h>

#include "command_ids.h"

// The texts are wide literals: narrow literals with umlauts would be
// converted through the locale and come out empty under the C locale.
wxMenuBar* BuildMenuBar(bool& showGenerator, bool& dotted, bool& showScale)
{
    wxMenuBar* bar = new wxMenuBar();
    wxMenu* file = new wxMenu();
    wxMenu* settings = new wxMenu();

    file->Append(ID_SAVE_IMAGE, L"Abbild speichern...", L"", wxITEM_NORMAL);
    file->AppendSeparator();
    file->Append(ID_QUIT, L"&Beenden", L"", wxITEM_NORMAL);

    // The toolkit flips an item's mark while the handler flips the flag on its own, so a pair that
    // started out unequal would stay inverted.
    showGenerator = false;
    settings->Append(ID_GENERATOR, L"Generator", L"Generator einzeichnen", wxITEM_CHECK);
    dotted = false;
    settings->Append(ID_DOTTED, L"Punktiert", L"Punkte nicht verbinden", wxITEM_CHECK);
    showScale = false;
    settings->Append(ID_SCALE, L"Skala", L"Skala ein- bzw. ausschalten", wxITEM_CHECK);
    settings->AppendSeparator();
    settings->Append(ID_GAIN_UP, L"Verstärkung höher", L"Verstärkung erhöhen", wxITEM_NORMAL);
    settings->Append(ID_GAIN_DOWN, L"Verstärkung niedriger", L"Verstärkung verniedrigen", wxITEM_NORMAL);
    settings->Append(ID_GAIN_OFF, L"Verstärkung aus", L"Verstärkung ausschalten", wxITEM_NORMAL);
    settings->AppendSeparator();
    settings->Append(ID_PARAMETERS, L"Parameter", L"Parameter einstellen", wxITEM_NORMAL);

    // Appending hands each menu to the bar, which deletes it; the bar itself passes to the caller.
    // The ampersand marks the keyboard mnemonic.
    bar->Append(file, L"&Datei");
    bar->Append(settings, L"&Einstellungen");
    return bar;
}
