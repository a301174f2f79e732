#pragma once

#include <Qt>

class QSlider;

// Snapping of sliders to their tick marks while Shift is held. The tick marks of a slider that
// shows them lie at its minimum plus whole multiples of its tick interval, and at its maximum;
// with a tick interval of 0 the interval is the single step, or the page step when single steps
// would be closer than 3 pixels (as Qt's styles draw them).

// The slider's tick-mark value closest to value when modifiers hold Shift; else value.
double ValueSnappedToTickMarksIfShiftKeyDown(double value, const QSlider& slider, Qt::KeyboardModifiers modifiers);
// The same with the modifiers of the event being handled (the application's latest).
double ValueSnappedToTickMarksIfShiftKeyDown(double value, const QSlider& slider);

// Snaps the slider's value as above, sets it back only when it changed, and returns it.
double SnapValueToTickMarksIfShiftKeyDown(QSlider* slider, Qt::KeyboardModifiers modifiers);
double SnapValueToTickMarksIfShiftKeyDown(QSlider* slider);
