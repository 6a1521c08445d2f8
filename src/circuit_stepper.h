#pragma once

// The numerical core: the driven series RLC circuit stepped by the
// semi-implicit Euler rule, one time step per pixel column. It needs no
// display; whoever draws receives each step's column and voltages.

#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora {

// The circuit values the simulation reads, all in SI units.
struct CircuitInputs {
    double inductance;    // L, henry
    double capacitance;   // C, farad
    double resistance;    // R, ohm
    double frequency;     // f, hertz
    double amplitude;     // U, volt
    double timeStep;      // delta t, second per column
    double startTime;     // t0, second at the left edge of the picture
    double startCurrent;  // I0, ampere at simulation time 0
    double startCharge;   // Q0, coulomb at simulation time 0
};

// What one step hands to the drawing: its column and the voltages of this
// step and of the one before (the previous values join line segments).
struct StepSample {
    std::int32_t column;
    double capacitorVoltage;
    double previousCapacitorVoltage;
    double generatorVoltage;
    double previousGeneratorVoltage;
};

// 2 pi as the nearest double.
constexpr double kTwoPi = 6.283185307179586;

// Where the steps begin and end for a picture of the given width, or that
// none are made. `drawable` is false for a state outside the picture's
// limits (no usable time step, end time or first column, L or C zero):
// such a picture shows no trace at all.
struct StepPlan {
    bool drawable;       // the state lies within the picture's limits
    bool makesSteps;     // drawable and the end time is not below 0
    std::int32_t firstColumn;
    double endTime;
};

StepPlan PlanSteps(const CircuitInputs& in, std::int32_t width);

// Runs every step of one picture in order and calls visit(const StepSample&)
// after each. Nothing is kept between steps but the running state, so the
// cost is the steps themselves and whatever the visitor does.
template <class Visitor>
void RunSteps(const CircuitInputs& in, std::int32_t width, Visitor&& visit)
{
    const StepPlan plan = PlanSteps(in, width);
    if (!plan.makesSteps)
        return;

    const double L = in.inductance;
    const double C = in.capacitance;
    const double R = in.resistance;
    const double U = in.amplitude;
    const double dt = in.timeStep;
    const double omega = kTwoPi * in.frequency;
    const double tEnd = plan.endTime;
    const double LC = L * C;

    std::int32_t x = plan.firstColumn;
    double T = 0.0;
    double I = in.startCurrent;
    double Q = in.startCharge;
    double uC = Q / C;
    double uCPrev = uC;
    double uGPrev = U * std::sin(omega * 0.0);

    for (;;) {
        const double uG = U * std::sin(omega * T);
        I = I + ((uG / L - Q / LC) - (R * I) / L) * dt;
        Q = Q + I * dt;
        T = T + dt;
        visit(StepSample{x, uC, uCPrev, uG, uGPrev});
        // The plan bounds the column; this only keeps a drifting running
        // sum from ever stepping the column past the integer range.
        if (x == std::numeric_limits<std::int32_t>::max())
            return;
        ++x;
        uGPrev = uG;
        if (!(T <= tEnd))  // also ends on an unordered comparison
            return;
        uCPrev = uC;
        uC = Q / C;
    }
}

}  // namespace velmora
