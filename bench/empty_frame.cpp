// The baseline of the start-up measurement: a toolkit program that shows
// one empty frame and nothing else, built with velmora's flags and libraries.

#include <wx/app.h>
#include <wx/frame.h>

class EmptyFrameApp : public wxApp {
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, L"Leerer Rahmen");
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

wxIMPLEMENT_APP(EmptyFrameApp);
