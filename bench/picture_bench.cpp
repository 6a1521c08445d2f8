// What one picture costs, beside the limits that bound it, in one run.
//
//   DrawOscillation/<case>        the program's picture into a memory bitmap,
//                                 in rounds with its limits on the same context:
//                                 floor     the same drawing calls, issued from
//                                           coordinates computed beforehand
//                                 polyline  for information, each trace as one
//                                           DrawLines (line mode only)
//                                 bare      the simulation of the same steps
//   DrawOscillationHidden/<case>  the same picture started 100 s late, so that
//                                 10 million steps lie left of the area, in
//                                 rounds with the bare simulation of its steps
//
// Each iteration runs every member once, in an order that turns from one
// iteration to the next, and times each; a benchmark's time is that of the
// picture, its counters the milliseconds of each member and the ratio of
// the picture to the first limit. Taken side by side like this, the ratios
// hold even on a machine whose speed drifts. After the table come a
// summary of the medians, the targets, and the heap allocations of one
// paint for a short and a long hidden stretch. Needs a display large
// enough for a 1920x1080 client area; bench/run.sh runs it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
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
#include "median.h"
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
    return PictureSettingsOf(a);
}

long long CountSteps(const velmora::CircuitInputs& in, int width)
{
    long long steps = 0;
    velmora::RunSteps(in, width, [&](const velmora::StepSample&) { ++steps; });
    return steps;
}

// The simulation of one picture's steps; the visitor only keeps each
// step's values from being optimised away.
void SimulateBare(const PictureSettings& s, int width)
{
    velmora::RunSteps(s.circuit, width, [](const velmora::StepSample& step) { benchmark::DoNotOptimize(step); });
}

// The picture's background, axis and scale as DrawPicture makes them.
void DrawFrame(wxDC& dc, const PictureSettings& s, Size size)
{
    DrawAreaAndAxis(dc, size.width, size.height);
    if (s.showScale)
        DrawScale(dc, size.width, size.height / 2, s.gain, s.circuit.timeStep);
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

struct Member {
    const char* name;
    std::function<void()> run;
};

// Runs the members in rounds, each once per iteration, the first member
// first in one iteration, the second in the next, and so on.
void RunInRounds(benchmark::State& state, const std::vector<Member>& members)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds(members.size(), 0.0);
    size_t turn = 0;
    for (auto _ : state) {
        double first = 0.0;
        for (size_t k = 0; k < members.size(); ++k) {
            const size_t m = (k + turn) % members.size();
            const Clock::time_point t0 = Clock::now();
            members[m].run();
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            seconds[m] += dt;
            if (m == 0)
                first = dt;
        }
        state.SetIterationTime(first);
        ++turn;
    }
    const double n = static_cast<double>(state.iterations());
    for (size_t m = 0; m < members.size(); ++m)
        state.counters[std::string(members[m].name) + "_ms"] = seconds[m] / n * 1e3;
    if (members.size() > 1 && seconds[1] > 0)
        state.counters["ratio"] = seconds[0] / seconds[1];
}

// The picture with its floor, polyline and bare simulation.
void Picture(benchmark::State& state, PictureCase c)
{
    const PictureSettings s = Apply(c);
    const ReferenceCalls calls = ComputeReferenceCalls(s, c.size.width, c.size.height);
    const std::vector<wxPoint> capacitor = PolylineOf(calls.capacitor);
    const std::vector<wxPoint> generator = PolylineOf(calls.generator);
    const wxPen black(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID);
    const wxPen red(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID);
    wxBitmap bitmap(c.size.width, c.size.height, -1);
    wxMemoryDC dc(bitmap);

    std::vector<Member> members;
    members.push_back({"picture", [&] { App().DrawOscillation(dc); }});
    members.push_back({"floor", [&] {
                           AntialiasOff off(dc);
                           DrawFrame(dc, s, c.size);
                           IssueReferenceCalls(dc, calls, s.dotted);
                       }});
    // Fewer calls, other pixels where the traces meet: a measure of the
    // toolkit's own speed only.
    if (!c.dotted)
        members.push_back({"polyline", [&] {
                               AntialiasOff off(dc);
                               DrawFrame(dc, s, c.size);
                               dc.DrawLines(static_cast<int>(capacitor.size()), capacitor.data());
                               if (!generator.empty()) {
                                   dc.SetPen(red);
                                   dc.DrawLines(static_cast<int>(generator.size()), generator.data());
                                   dc.SetPen(black);
                               }
                           }});
    members.push_back({"bare", [&] { SimulateBare(s, c.size.width); }});
    RunInRounds(state, members);
    state.counters["steps"] = static_cast<double>(CountSteps(s.circuit, c.size.width));
}

// The picture after the hidden stretch with the bare simulation of its steps.
void HiddenPicture(benchmark::State& state, PictureCase c)
{
    const PictureSettings s = Apply(c);
    wxBitmap bitmap(c.size.width, c.size.height, -1);
    wxMemoryDC dc(bitmap);
    RunInRounds(state, {{"picture", [&] { App().DrawOscillation(dc); }},
                        {"bare", [&] { SimulateBare(s, c.size.width); }}});
    state.counters["steps"] = static_cast<double>(CountSteps(s.circuit, c.size.width));
}

void RegisterAll()
{
    for (double start : {0.0, kHiddenStart})
        for (Size size : kSizes)
            for (bool dotted : {false, true})
                for (bool generator : {false, true})
                    for (bool scale : {false, true}) {
                        const PictureCase c{size, dotted, generator, scale, start};
                        const bool hidden = start != 0.0;
                        benchmark::RegisterBenchmark(
                            ((hidden ? "DrawOscillationHidden/" : "DrawOscillation/") + CaseName(c)).c_str(),
                            hidden ? HiddenPicture : Picture, c)
                            ->Unit(benchmark::kMillisecond)
                            ->UseManualTime();
                    }
}

// Prints the table as usual and keeps each benchmark's counters, the
// median over its repetitions, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            for (const auto& counter : run.counters) {
                if (run.run_type == Run::RT_Iteration)
                    m_values[name][counter.first].push_back(counter.second.value);
                else if (run.aggregate_name == "median")
                    m_medians[name][counter.first] = counter.second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of a counter over the repetitions, or a negative value
    // when not measured in this run.
    double Median(const std::string& name, const std::string& counter) const
    {
        auto it = m_values.find(name);
        if (it != m_values.end()) {
            auto c = it->second.find(counter);
            if (c != it->second.end() && !c->second.empty())
                return ::Median(c->second);
        }
        auto m = m_medians.find(name);
        if (m != m_medians.end()) {
            auto c = m->second.find(counter);
            if (c != m->second.end())
                return c->second;
        }
        return -1.0;
    }

private:
    std::map<std::string, std::map<std::string, std::vector<double>>> m_values;
    std::map<std::string, std::map<std::string, double>> m_medians;
};

std::string Figure(double value, int width)
{
    char text[32];
    if (value < 0)
        std::snprintf(text, sizeof text, "%*s", width, "-");
    else
        std::snprintf(text, sizeof text, "%*.3f", width, value);
    return text;
}

// The medians side by side in milliseconds per picture, then the targets.
// Returns false when a target is missed.
bool PrintSummary(const SummaryReporter& r)
{
    std::printf("\nMilliseconds per picture and the ratios taken in rounds, medians of the repetitions:\n");
    std::printf("%-30s %8s %8s %6s %8s %8s | %8s %8s %6s\n", "case", "picture", "floor", "ratio", "polyline",
                "bare", "hidden", "bare", "ratio");
    double worstFloor = -1.0, worstHidden = -1.0;
    for (Size size : kSizes)
        for (bool dotted : {false, true})
            for (bool generator : {false, true})
                for (bool scale : {false, true}) {
                    const std::string name = CaseName(PictureCase{size, dotted, generator, scale, 0.0});
                    const std::string visible = "DrawOscillation/" + name;
                    const std::string hidden = "DrawOscillationHidden/" + name;
                    const double toFloor = r.Median(visible, "ratio");
                    const double toBare = r.Median(hidden, "ratio");
                    std::printf("%-30s %s %s %s %s %s | %s %s %s\n", name.c_str(),
                                Figure(r.Median(visible, "picture_ms"), 8).c_str(),
                                Figure(r.Median(visible, "floor_ms"), 8).c_str(), Figure(toFloor, 6).c_str(),
                                Figure(r.Median(visible, "polyline_ms"), 8).c_str(),
                                Figure(r.Median(visible, "bare_ms"), 8).c_str(),
                                Figure(r.Median(hidden, "picture_ms"), 8).c_str(),
                                Figure(r.Median(hidden, "bare_ms"), 8).c_str(), Figure(toBare, 6).c_str());
                    if (size.width == 1920 && generator && !scale)
                        worstFloor = std::max(worstFloor, toFloor);
                    if (size.width == 1920)
                        worstHidden = std::max(worstHidden, toBare);
                }
    std::printf("  picture: DrawOscillation; floor: the same calls from precomputed coordinates; polyline:\n"
                "  each trace as one DrawLines; bare: the simulation of the same steps; hidden: the picture\n"
                "  after 10 million steps left of the area\n");

    bool kept = true;
    std::printf("\nTargets:\n");
    if (worstFloor >= 0) {
        std::printf("  1920x1080 with the generator, picture / floor: at most %.3f (lines and points; "
                    "limit 1.15: %s)\n",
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
