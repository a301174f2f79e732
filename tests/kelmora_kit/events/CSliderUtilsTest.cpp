/*
 * Checks how slider values snap to tick marks while Shift is held. One function only computes the
 * snapped value from a number, a slider and the modifiers; the other applies it to the slider's
 * own value and sets that back. Tick positions depend on the range, the interval or steps, and the
 * width, so the tests set these before asking.
 */
#include "kelmora_kit/cocoa/events/CSliderUtils.h"

#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CSliderUtils, SnapsToTheClosestTickMarkOnlyWithShift)
{
    QSlider slider(Qt::Horizontal);
    slider.resize(200, 20);
    slider.setRange(0, 100);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setTickInterval(30); // ticks 0, 30, 60, 90 and the maximum, 100
    struct Case {
        double value, snapped;
    };
    // Values go to the nearer tick: 44 is 14 from 30 and 16 from 60, so it gives 30. The last gap
    // is shorter, from 90 to 100, so 96 goes to 100. Values outside the range end at its nearest
    // limit.
    const Case cases[] = {{0, 0},   {14, 0},   {16, 30},   {44, 30}, {46, 60},
                          {91, 90}, {96, 100}, {100, 100}, {-20, 0}, {130, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(c.value, slider, Qt::ShiftModifier), c.snapped);
        EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(c.value, slider, Qt::ShiftModifier | Qt::AltModifier),
                  c.snapped);
        // Without Shift the value comes back untouched, even -20 and 130, which lie outside the
        // range.
        EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(c.value, slider, Qt::AltModifier), c.value);
        EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(c.value, slider, Qt::NoModifier), c.value);
    }

    slider.setTickPosition(QSlider::NoTicks); // no tick marks: nothing to snap to
    EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(44, slider, Qt::ShiftModifier), 44);

    // Without an interval, the single step, unless its ticks would crowd.
    QSlider fine(Qt::Horizontal);
    fine.resize(200, 20);
    fine.setRange(-10, 10);
    fine.setTickPosition(QSlider::TicksAbove);
    fine.setSingleStep(4);
    // Ticks count from the minimum, not from zero: -10, -6, -2, 2 and so on, so -3 gives -2.
    // Counted from zero, it would give -4.
    EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(-3, fine, Qt::ShiftModifier), -2);
    fine.setRange(0, 1000);
    // A step of 4 over 1000 would put 250 intervals on a slider 200 pixels wide, so the page step
    // is used. Its ticks are 0, 250, 500, 750 and 1000, and 130 is just past the midpoint of 125.
    fine.setPageStep(250);
    EXPECT_EQ(ValueSnappedToTickMarksIfShiftKeyDown(130, fine, Qt::ShiftModifier), 250);
}

TEST(CSliderUtils, SnapValueSetsTheValueBackOnlyWhenItChanged)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setTickInterval(25);
    slider.setValue(60);
    // The spy starts after the initial setValue, so it counts only changes made by snapping.
    QSignalSpy changes(&slider, &QSlider::valueChanged);
    EXPECT_EQ(SnapValueToTickMarksIfShiftKeyDown(&slider, Qt::NoModifier), 60);
    EXPECT_EQ(changes.count(), 0);
    // With ticks every 25, 60 is 10 from 50 and 15 from 75.
    EXPECT_EQ(SnapValueToTickMarksIfShiftKeyDown(&slider, Qt::ShiftModifier), 50);
    EXPECT_EQ(slider.value(), 50);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(SnapValueToTickMarksIfShiftKeyDown(&slider, Qt::ShiftModifier), 50);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(SnapValueToTickMarksIfShiftKeyDown(nullptr, Qt::ShiftModifier), 0);
}

} // namespace
