/*
 * Moves a slider's value to its nearest tick mark while Shift is held. The overloads without a
 * modifiers argument take the application's current keyboard modifiers and forward to those that
 * have one. The Value... pair only computes, while the Snap... pair reads the slider, computes
 * through the former and writes the result back.
 */
#include "kelmora_kit/cocoa/events/CSliderUtils.h"

#include "kelmora_base/foundation/trunc_to_int.h"

#include <QGuiApplication>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// Needs a range above zero, since it divides by it; the caller returns early otherwise.
double tickInterval(const QSlider& slider, double range)
{
    if (slider.tickInterval() > 0)
        return slider.tickInterval();
    const int length = slider.orientation() == Qt::Horizontal ? slider.width() : slider.height();
    const double single = std::max(slider.singleStep(), 1);
    // Single steps of 1 over a range of 100 on a 200-pixel slider would lie 2 pixels apart, so the
    // page step is used.
    if (single * length / range < 3)
        return std::max(slider.pageStep(), 1);
    return single;
}

double closestTickMarkValue(const QSlider& slider, double value)
{
    if (slider.tickPosition() == QSlider::NoTicks)
        return value;
    const double minimum = slider.minimum();
    const double maximum = slider.maximum();
    if (maximum <= minimum)
        return minimum;
    const double interval = tickInterval(slider, maximum - minimum);
    const double steps = std::floor((maximum - minimum) / interval);
    const double k = std::clamp(std::round((value - minimum) / interval), 0.0, steps);
    const double onGrid = minimum + k * interval;
    // The maximum may lie off the grid. From 0 to 10 with interval 4 the grid ends at 8, so 9.5
    // goes to 10; at 9, a tie, the grid value 8 wins.
    return std::fabs(maximum - value) < std::fabs(onGrid - value) ? maximum : onGrid;
}

} // namespace

double ValueSnappedToTickMarksIfShiftKeyDown(double value, const QSlider& slider, Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ShiftModifier) ? closestTickMarkValue(slider, value) : value;
}

double ValueSnappedToTickMarksIfShiftKeyDown(double value, const QSlider& slider)
{
    return ValueSnappedToTickMarksIfShiftKeyDown(value, slider, QGuiApplication::keyboardModifiers());
}

double SnapValueToTickMarksIfShiftKeyDown(QSlider* slider, Qt::KeyboardModifiers modifiers)
{
    if (!slider)
        return 0;
    const double value = slider->value();
    const double snapped = ValueSnappedToTickMarksIfShiftKeyDown(value, *slider, modifiers);
    if (snapped != value)
        slider->setValue(kelmora::TruncToInt(snapped));
    return snapped;
}

double SnapValueToTickMarksIfShiftKeyDown(QSlider* slider)
{
    return SnapValueToTickMarksIfShiftKeyDown(slider, QGuiApplication::keyboardModifiers());
}
