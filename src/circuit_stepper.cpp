#include "circuit_stepper.h"

namespace velmora {

StepPlan PlanSteps(const CircuitInputs& in, std::int32_t width)
{
    StepPlan plan{false, false, 0, 0.0};
    const double dt = in.timeStep;
    // A time step that is not positive and finite would never reach the end.
    if (!(dt > 0.0) || !std::isfinite(dt))
        return plan;
    if (in.inductance == 0.0 || in.capacitance == 0.0)
        return plan;
    const double tEnd = static_cast<double>(width) * dt + in.startTime;
    if (!std::isfinite(tEnd))
        return plan;
    // The first column is the negated, truncated quotient; test the double
    // before converting. The bound below also refuses a quotient that would
    // truncate to the lowest 32-bit value, whose negation does not fit.
    const double quotient = in.startTime / dt;
    if (!(quotient > -2147483648.0 && quotient < 2147483648.0))
        return plan;
    const std::int32_t truncated = static_cast<std::int32_t>(quotient);

    plan.drawable = true;
    plan.firstColumn = -truncated;
    plan.endTime = tEnd;
    plan.makesSteps = (0.0 <= tEnd);
    return plan;
}

}  // namespace velmora
