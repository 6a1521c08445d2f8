// What one picture costs, beside the limits that bound it, in one run:
//
//   DrawOscillation/...        the program's picture into a memory bitmap
//   DrawOscillationHidden/...  the same, started 100 s late: 10 million
//                              steps lie left of the area
//   BareSimulation/...         the same steps with no drawing at all
//   Floor/...                  the same drawing calls on the same context,
//                              issued from coordinates computed beforehand
//   Polylines/...              for information: each trace as one DrawLines
//
// After the table it prints the ratios against the targets and the heap
// allocations of one paint for a short and a long hidden stretch. Needs a
// display large enough for a 1920x1080 client area; see bench/run.sh.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "allocation_count.h"
#include "antialias_off.h"
#include "circuit_app.h"
#include "reference_picture.h"
#include "scale_drawing.h"
#include "window_rendering.h"

namespace {

CircuitApp& App() { return *static_cast<CircuitApp*>(wxTheApp); }

// 100 s at the start values' time step of 10 microseconds.
constexpr double kHiddenStart = 100.0;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{640, 400}, {1920, 1080}};

// The picture takes its size from the frame's client area.
void UseClientSize(Size size)
{
    wxFrame* frame = App().m_frame;
    const wxSize wanted(size.width, size.height);
    if (frame->GetClientSize() == wanted)
        return;
    frame->SetClientSize(wanted);
    // The window system applies a new size asynchronously.
    const wxLongLong end = wxGetLocalTimeMillis() + 5000;
    while (frame->GetClientSize() != wanted && wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    if (frame->GetClientSize() != wanted) {
        std::fprintf(stderr, "cannot give the frame a %dx%d client area (display too small?)\n",
                     size.width, size.height);
        std::exit(1);
    }
}

struct PictureCase {
    Size size;
    bool dotted;
    bool generator;
    bool scale;
    double startTime;
};

std::string SizeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

std::string CaseName(const PictureCase& c)
{
    return SizeName(c.size) + (c.dotted ? "/points" : "/lines") + "/gen=" + (c.generator ? "1" : "0") +
           "/scale=" + (c.scale ? "1" : "0");
}

// Sets the circuit state that the case names; the other values stay at
// the program's start values.
PictureSettings Apply(const PictureCase& c)
{
    UseClientSize(c.size);
    CircuitApp& a = App();
    a.m_dotted = c.dotted;
    a.m_showGenerator = c.generator;
    a.m_showScale = c.scale;
    a.m_startTime = c.startTime;
    PictureSettings s;
    s.circuit = velmora::CircuitInputs{a.m_inductance, a.m_capacitance, a.m_resistance,
                                       a.m_frequency,  a.m_amplitude,   a.m_timeStep,
                                       a.m_startTime,  a.m_startCurrent, a.m_startCharge};
    s.gain = a.m_gain;
    s.showGenerator = a.m_showGenerator;
    s.dotted = a.m_dotted;
    s.showScale = a.m_showScale;
    return s;
}

long long CountSteps(const velmora::CircuitInputs& in, int width)
{
    long long steps = 0;
    velmora::RunSteps(in, width, [&](const velmora::StepSample&) { ++steps; });
    return steps;
}

// The program's picture, drawn again and again on one memory context.
void Picture(benchmark::State& state, PictureCase c)
{
    const PictureSettings s = Apply(c);
    wxBitmap bitmap(c.size.width, c.size.height, -1);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        App().DrawOscillation(dc);
    state.counters["steps"] = static_cast<double>(CountSteps(s.circuit, c.size.width));
}

// The simulation of the same steps; the visitor only keeps each step's
// values from being optimised away.
void BareSimulation(benchmark::State& state, PictureCase c)
{
    const PictureSettings s = Apply(c);
    for (auto _ : state)
        velmora::RunSteps(s.circuit, c.size.width,
                          [](const velmora::StepSample& step) { benchmark::DoNotOptimize(step); });
    state.counters["steps"] = static_cast<double>(CountSteps(s.circuit, c.size.width));
}

// The picture's background, axis and scale as DrawPicture makes them.
void DrawFrame(wxDC& dc, const PictureSettings& s, Size size)
{
    dc.SetBackground(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
    const int axisRow = size.height / 2;
    dc.DrawLine(0, axisRow, size.width - 1, axisRow);
    if (s.showScale)
        DrawScale(dc, size.width, axisRow, s.gain, s.circuit.timeStep);
}

// The same drawing calls from coordinates computed before the clock runs.
void Floor(benchmark::State& state, PictureCase c)
{
    const PictureSettings s = Apply(c);
    const ReferenceCalls calls = ComputeReferenceCalls(s, c.size.width, c.size.height);
    wxBitmap bitmap(c.size.width, c.size.height, -1);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        AntialiasOff off(dc);
        DrawFrame(dc, s, c.size);
        IssueReferenceCalls(dc, calls, s.dotted);
    }
    state.counters["calls"] = static_cast<double>(calls.capacitor.size() + calls.generator.size());
}

std::vector<wxPoint> PolylineOf(const std::vector<TraceCall>& calls)
{
    std::vector<wxPoint> points;
    for (const TraceCall& c : calls) {
        if (!c.valid)
            continue;
        if (points.empty())
            points.emplace_back(c.x1, c.y1);
        points.emplace_back(c.x2, c.y2);
    }
    return points;
}

// Each trace as a single polyline: fewer calls, other pixels where the
// traces meet, so only a measure of the toolkit's own speed.
void Polylines(benchmark::State& state, PictureCase c)
{
    const PictureSettings s = Apply(c);
    const ReferenceCalls calls = ComputeReferenceCalls(s, c.size.width, c.size.height);
    std::vector<wxPoint> capacitor = PolylineOf(calls.capacitor);
    std::vector<wxPoint> generator = PolylineOf(calls.generator);
    const wxPen black(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID);
    const wxPen red(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID);
    wxBitmap bitmap(c.size.width, c.size.height, -1);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        AntialiasOff off(dc);
        DrawFrame(dc, s, c.size);
        dc.DrawLines(static_cast<int>(capacitor.size()), capacitor.data());
        if (!generator.empty()) {
            dc.SetPen(red);
            dc.DrawLines(static_cast<int>(generator.size()), generator.data());
            dc.SetPen(black);
        }
    }
}

void Register(const std::string& name, void (*fn)(benchmark::State&, PictureCase), const PictureCase& c)
{
    benchmark::RegisterBenchmark(name.c_str(), fn, c)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void RegisterAll()
{
    for (Size size : kSizes) {
        for (double start : {0.0, kHiddenStart})
            for (bool dotted : {false, true})
                for (bool generator : {false, true})
                    for (bool scale : {false, true}) {
                        const PictureCase c{size, dotted, generator, scale, start};
                        Register((start == 0.0 ? "DrawOscillation/" : "DrawOscillationHidden/") + CaseName(c),
                                 Picture, c);
                    }
        Register("BareSimulation/" + SizeName(size), BareSimulation, PictureCase{size, false, false, false, 0.0});
        Register("BareSimulationHidden/" + SizeName(size), BareSimulation,
                 PictureCase{size, false, false, false, kHiddenStart});
        for (bool dotted : {false, true})
            for (bool generator : {false, true})
                for (bool scale : {false, true}) {
                    const PictureCase c{size, dotted, generator, scale, 0.0};
                    Register("Floor/" + CaseName(c), Floor, c);
                }
        for (bool generator : {false, true}) {
            const PictureCase c{size, false, generator, false, 0.0};
            Register("Polylines/" + CaseName(c), Polylines, c);
        }
    }
}

// Prints the table as usual and keeps each benchmark's time per iteration
// (the median over repetitions) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                m_times[name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_medians[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Milliseconds per iteration, or a negative value when not measured.
    double Ms(const std::string& name) const
    {
        auto it = m_times.find(name);
        if (it != m_times.end() && !it->second.empty()) {
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            const size_t n = v.size();
            return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        }
        auto m = m_medians.find(name);
        return m != m_medians.end() ? m->second : -1.0;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

std::string Figure(double ms, int width)
{
    char text[32];
    if (ms < 0)
        std::snprintf(text, sizeof text, "%*s", width, "-");
    else
        std::snprintf(text, sizeof text, "%*.3f", width, ms);
    return text;
}

double Ratio(double a, double b) { return a >= 0 && b > 0 ? a / b : -1.0; }

// The figures side by side in milliseconds per picture, then the ratios
// against the targets. Returns false when a target is missed.
bool PrintSummary(const SummaryReporter& r)
{
    std::printf("\nMilliseconds per picture (median of the repetitions):\n");
    std::printf("%-30s %9s %9s %6s %9s %9s %6s\n", "case", "picture", "floor", "ratio", "hidden", "bare", "ratio");
    double worstFloor = -1.0, worstHidden = -1.0;
    for (Size size : kSizes)
        for (bool dotted : {false, true})
            for (bool generator : {false, true})
                for (bool scale : {false, true}) {
                    const std::string name = CaseName(PictureCase{size, dotted, generator, scale, 0.0});
                    const double picture = r.Ms("DrawOscillation/" + name);
                    const double floor = r.Ms("Floor/" + name);
                    const double hidden = r.Ms("DrawOscillationHidden/" + name);
                    const double bare = r.Ms("BareSimulationHidden/" + SizeName(size));
                    const double toFloor = Ratio(picture, floor), toBare = Ratio(hidden, bare);
                    std::printf("%-30s %s %s %s %s %s %s\n", name.c_str(), Figure(picture, 9).c_str(),
                                Figure(floor, 9).c_str(), Figure(toFloor, 6).c_str(), Figure(hidden, 9).c_str(),
                                Figure(bare, 9).c_str(), Figure(toBare, 6).c_str());
                    if (size.width == 1920 && generator && !scale)
                        worstFloor = std::max(worstFloor, toFloor);
                    if (size.width == 1920)
                        worstHidden = std::max(worstHidden, toBare);
                }
    std::printf("  picture: DrawOscillation; floor: the same calls from precomputed coordinates; hidden: the\n"
                "  picture after 10 million steps left of the area; bare: the simulation of those steps alone\n");

    std::printf("\nFor information, milliseconds per picture:\n");
    for (Size size : kSizes) {
        std::printf("  %-9s bare simulation of the visible steps %s, each trace as one polyline: %s without and "
                    "%s with the generator\n",
                    SizeName(size).c_str(), Figure(r.Ms("BareSimulation/" + SizeName(size)), 0).c_str(),
                    Figure(r.Ms("Polylines/" + CaseName(PictureCase{size, false, false, false, 0.0})), 0).c_str(),
                    Figure(r.Ms("Polylines/" + CaseName(PictureCase{size, false, true, false, 0.0})), 0).c_str());
    }

    bool kept = true;
    std::printf("\nTargets:\n");
    if (worstFloor >= 0) {
        std::printf("  1920x1080 with the generator, picture / floor: at most %.3f (lines and points; limit 1.15: %s)\n",
                    worstFloor, worstFloor <= 1.15 ? "kept" : "MISSED");
        kept &= worstFloor <= 1.15;
    }
    if (worstHidden >= 0) {
        std::printf("  1920x1080 after 10 million hidden steps, picture / bare simulation: at most %.3f "
                    "(all 8 cases; limit 1.20: %s)\n",
                    worstHidden, worstHidden <= 1.2 ? "kept" : "MISSED");
        kept &= worstHidden <= 1.2;
    }
    return kept;
}

// Heap allocations of one paint at 1920x1080 with every trace and the
// scale, after a short and a long hidden stretch. The toolkit allocates for
// each drawing call, and a little more or less with the shape of the
// traces; what must not happen is anything that grows with the steps.
bool PrintAllocations()
{
    std::printf("\nHeap allocations of one DrawOscillation at 1920x1080, generator and scale on:\n");
    bool kept = true;
    for (bool dotted : {false, true}) {
        AllocationTally tally[2];
        long long hidden[2];
        const double starts[2] = {0.1, kHiddenStart};
        for (int i = 0; i < 2; ++i) {
            const PictureSettings s = Apply(PictureCase{{1920, 1080}, dotted, true, true, starts[i]});
            hidden[i] = -static_cast<long long>(velmora::PlanSteps(s.circuit, 1920).firstColumn);
            wxBitmap bitmap(1920, 1080, -1);
            wxMemoryDC dc(bitmap);
            App().DrawOscillation(dc);  // once before: the toolkit's caches fill
            StartCounting();
            App().DrawOscillation(dc);
            tally[i] = StopCounting();
            std::printf("  %-6s %9lld hidden steps: %6lld allocations (%lld by operator new), %9lld bytes, "
                        "heap grew at most %lld bytes\n",
                        dotted ? "points" : "lines", hidden[i], tally[i].calls, tally[i].newCalls, tally[i].bytes,
                        tally[i].peakGrowth);
        }
        // One allocation per thousand steps would already add 10000 here.
        const bool grows = tally[1].calls > tally[0].calls + tally[0].calls / 100 ||
                           tally[1].peakGrowth > tally[0].peakGrowth + tally[0].peakGrowth / 100 + 4096;
        std::printf("  %-6s %+lld allocations and %+lld bytes of heap growth for %lld more steps: %s\n",
                    dotted ? "points" : "lines", tally[1].calls - tally[0].calls,
                    tally[1].peakGrowth - tally[0].peakGrowth, hidden[1] - hidden[0],
                    grows ? "MISSED, grows with the steps" : "nothing grows with the steps");
        kept &= !grows;
    }
    return kept;
}

}  // namespace

int main(int argc, char** argv)
{
    // --no_allocations leaves the allocation count out (for profiling one case).
    bool countAllocations = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no_allocations") == 0) {
            countAllocations = false;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    PreferImageRendering();  // as the program does before the toolkit starts
    wxApp::SetInstance(new CircuitApp());
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();

    RegisterAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool ratiosKept = PrintSummary(reporter);
    const bool allocationsKept = !countAllocations || PrintAllocations();
    benchmark::Shutdown();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return ratiosKept && allocationsKept ? 0 : 2;
}
