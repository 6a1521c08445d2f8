// Saving the picture as a BMP file chosen in a file dialog.

#include <filesystem>
#include <system_error>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/strconv.h>

#include "circuit_app.h"
#include "save_name.h"

namespace {

// The toolkit's save dialog on GTK hands back a typed name as it stands,
// and as its directory the folder it shows, which is not the chosen
// file's when the name was typed with a folder ("messungen/bild") or as a
// whole path. This one gives back the directory the chosen file lies in
// and the name the picture is written under: completed with ".bmp" while
// the BMP filter is selected and the name has no extension.
class PictureFileDialog : public wxFileDialog {
public:
    using wxFileDialog::wxFileDialog;

    wxString GetDirectory() const override
    {
        const wxString chosen = wxFileDialog::GetPath();
        const size_t slash = chosen.find_last_of(L'/');
        if (slash == wxString::npos)
            return wxFileDialog::GetDirectory();
        return chosen.substr(0, slash);  // no trailing separator, "" for the root
    }

    wxString GetFilename() const override
    {
        return wxString(velmora::NameForFilter(wxFileDialog::GetFilename().ToStdWstring(),
                                               GetFilterIndex()));
    }
};

// The working directory at any depth: the toolkit's wxGetCwd reads at
// most 1024 characters. Where there is none (it was removed), wxGetCwd is
// asked after all, so that the toolkit's log reports it as usual.
wxString WorkingDirectory()
{
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (error)
        return wxGetCwd();
    return wxString(cwd.c_str(), wxConvFile);
}

}  // namespace

void CircuitApp::OnSaveImage(wxCommandEvent&)
{
    // The save kind: it has a name field and takes names of files that do
    // not exist yet. No overwrite prompt, no existence test, no change of
    // the working directory, one file.
    //
    // The dialog is given the working directory from the start: with no
    // directory it would make its empty path absolute through wxGetCwd,
    // which fails in a working directory deeper than that call reads and
    // would report a failure where there is none.
    const wxString workingDirectory = WorkingDirectory();
    PictureFileDialog dialog(m_frame, wxFileSelectorPromptStr, workingDirectory, wxEmptyString,
                             wxFileSelectorDefaultWildcardStr, wxFD_SAVE, wxDefaultPosition);
    dialog.SetWildcard(L"BMP Dateien (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*");
    dialog.SetDirectory(workingDirectory);
    if (dialog.ShowModal() != wxID_OK)
        return;

    const wxString directory = dialog.GetDirectory();
    const wxString name = dialog.GetFilename();
    const wxString path = directory + L"/" + name;

    // Read only now: the window may have changed its size meanwhile.
    const wxSize size = m_frame->GetClientSize();
    wxMemoryDC dc;
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), -1);
    dc.SelectObject(bitmap);
    DrawOscillation(dc);
    // A failure is reported by the toolkit's own log.
    bitmap.SaveFile(path, wxBITMAP_TYPE_BMP, nullptr);
}
