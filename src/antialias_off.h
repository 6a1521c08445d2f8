#pragma once

#include <wx/dc.h>
#include <wx/graphics.h>

// Switches the context's antialiasing off for as long as it lives and then
// restores what it found. The toolkit antialiases by default, which would
// smear one-pixel points and lines into greys; every paint and memory
// context brings a new graphics context, so this is needed on every drawing.
class AntialiasOff {
public:
    explicit AntialiasOff(wxDC& dc) : m_gc(dc.GetGraphicsContext())
    {
        if (m_gc) {
            m_previous = m_gc->GetAntialiasMode();
            m_gc->SetAntialiasMode(wxANTIALIAS_NONE);
        }
    }
    ~AntialiasOff()
    {
        if (m_gc)
            m_gc->SetAntialiasMode(m_previous);
    }
    AntialiasOff(const AntialiasOff&) = delete;
    AntialiasOff& operator=(const AntialiasOff&) = delete;

private:
    wxGraphicsContext* m_gc;
    wxAntialiasMode m_previous = wxANTIALIAS_DEFAULT;
};
