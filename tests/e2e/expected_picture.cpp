// Writes the picture that Velmora should show for a given state, as a
// binary PPM, for the end-to-end test to compare with what the program
// saved and showed.
//
//   expected_picture OUT.ppm WIDTH HEIGHT --from stepper|bitmap [state...]
//
// The state starts at the program's start values and is changed, in the
// order given, by
//   --generator --dotted --scale    switches turned on
//   --gain X                        the gain set to X
//   --dialog NAME=TEXT[,NAME=TEXT]  the parameter dialog confirmed with "OK"
//                                   after these fields were typed over (L C R
//                                   f U dt gain t I Q); every other field
//                                   goes back as the dialog showed it
//
// "stepper" computes the point picture from the simulation alone (dotted,
// no scale); "bitmap" draws the picture with the program's drawing code
// into a memory bitmap and needs a display.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include "oscillation_picture.h"
#include "parameter_transfer.h"
#include "reference_picture.h"

namespace {

// The dialog's fields in their order, with the unit each shows its value in.
struct DialogField {
    const char* name;
    double* value;
    velmora::DialogUnit unit;
};

std::vector<DialogField> DialogFields(PictureSettings& s)
{
    velmora::CircuitInputs& c = s.circuit;
    return {{"L", &c.inductance, velmora::kMilli},   {"C", &c.capacitance, velmora::kMicro},
            {"R", &c.resistance, velmora::kSameUnit}, {"f", &c.frequency, velmora::kSameUnit},
            {"U", &c.amplitude, velmora::kSameUnit},  {"dt", &c.timeStep, velmora::kMilli},
            {"gain", &s.gain, velmora::kSameUnit}, {"t", &c.startTime, velmora::kSameUnit},
            {"I", &c.startCurrent, velmora::kSameUnit}, {"Q", &c.startCharge, velmora::kSameUnit}};
}

bool ApplyDialog(PictureSettings& s, const std::string& assignments)
{
    std::map<std::string, std::string> typed;
    size_t start = 0;
    while (start < assignments.size()) {
        size_t end = assignments.find(',', start);
        if (end == std::string::npos)
            end = assignments.size();
        const std::string item = assignments.substr(start, end - start);
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            return false;
        typed[item.substr(0, eq)] = item.substr(eq + 1);
        start = end + 1;
    }
    std::vector<DialogField> fields = DialogFields(s);
    for (const auto& t : typed) {
        bool known = false;
        for (const DialogField& f : fields)
            known = known || t.first == f.name;
        if (!known)
            return false;
    }
    for (DialogField& f : fields) {
        const auto it = typed.find(f.name);
        const std::string text = it != typed.end() ? it->second : velmora::ShownText(*f.value, f.unit);
        velmora::TakeOverText(text, f.unit, f.value);
    }
    return true;
}

struct Image {
    int width, height;
    std::vector<unsigned char> rgb;
};

Image FromStepper(const PictureSettings& s, int width, int height)
{
    Image im{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3, 255)};
    auto set = [&](int x, int y, unsigned char r) {
        unsigned char* p = &im.rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = r;
        p[1] = 0;
        p[2] = 0;
    };
    for (int x = 0; x < width; ++x)
        set(x, height / 2, 0);
    ForEachExpectedPoint(s, width, height, [&](int x, int y, bool generator) { set(x, y, generator ? 255 : 0); });
    return im;
}

Image FromBitmap(const PictureSettings& s, int width, int height)
{
    wxBitmap bitmap(width, height, -1);
    {
        wxMemoryDC dc;
        dc.SelectObject(bitmap);
        DrawPicture(dc, s, width, height);
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();
    Image im{width, height, std::vector<unsigned char>(image.GetData(), image.GetData() + width * height * 3)};
    return im;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: expected_picture OUT.ppm WIDTH HEIGHT --from stepper|bitmap "
                 "[--generator] [--dotted] [--scale] [--gain X] [--dialog NAME=TEXT,...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return Usage();
    const char* out = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    std::string from;
    PictureSettings s = StartSettings();
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--from" && i + 1 < argc)
            from = argv[++i];
        else if (a == "--generator")
            s.showGenerator = true;
        else if (a == "--dotted")
            s.dotted = true;
        else if (a == "--scale")
            s.showScale = true;
        else if (a == "--gain" && i + 1 < argc)
            s.gain = std::strtod(argv[++i], nullptr);
        else if (a == "--dialog" && i + 1 < argc) {
            if (!ApplyDialog(s, argv[++i]))
                return Usage();
        } else
            return Usage();
    }
    if (width <= 0 || height <= 0)
        return Usage();

    Image im;
    if (from == "stepper") {
        if (!s.dotted || s.showScale) {
            std::fprintf(stderr, "the stepper alone gives the point picture without scale\n");
            return 2;
        }
        im = FromStepper(s, width, height);
    } else if (from == "bitmap") {
        wxApp::SetInstance(new wxApp());
        int toolkitArgc = 1;  // the options above are not the toolkit's
        if (!wxEntryStart(toolkitArgc, argv)) {
            std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
            return 1;
        }
        im = FromBitmap(s, width, height);
        wxEntryCleanup();
    } else {
        return Usage();
    }

    FILE* f = std::fopen(out, "wb");
    if (!f)
        return 1;
    std::fprintf(f, "P6\n%d %d\n255\n", im.width, im.height);
    std::fwrite(im.rgb.data(), 1, im.rgb.size(), f);
    return std::fclose(f) == 0 ? 0 : 1;
}
