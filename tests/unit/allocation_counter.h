// Counts the heap allocations this test program makes while counting is on, through operator new
// and through malloc itself: what a gauge must not do once the panel is installed (a tick, a
// mouse function and an element's value run inside the host's frame).
#pragma once

namespace kestova::testing {

// Counts from now on, from zero.
void start_counting_allocations();
// Stops counting and gives the number counted since the start.
long stop_counting_allocations();

}  // namespace kestova::testing
