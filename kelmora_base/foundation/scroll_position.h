#pragma once

namespace kelmora {

// The new low coordinate of the visible span [start, end] of an axis divided into count cells
// of cell_size each, after scrolling by delta whole cells (positive towards higher
// coordinates). Forwards, the high end lands on the far edge of the cell delta past the last
// wholly visible one (at most the last cell); backwards, the low end lands on the near edge of
// the cell delta before the first visible one, a partly hidden first cell counting as one step
// (at least cell 0). A delta or count of 0 gives start.
double scroll_position(int delta, unsigned count, double cell_size, double start, double end);

} // namespace kelmora
