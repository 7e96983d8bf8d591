#pragma once

#include <vector>

// Memory figures, in MB. Heap is what malloc has handed out and not taken back: memory freed
// by an earlier figure and taken again would not show as growth in the resident size. The
// resident size (RSS) is what the machine sees; it is taken after the allocator has given its
// free pages back, so that what it shows is what the process still holds. Under a sanitizer
// the allocator is the sanitizer's own and malloc's counters stay at zero: the heap cannot be
// measured there and is NaN, printed "n/a"; the resident size still can.
namespace Memory {

double heapMb();
double residentMb();
// Gives the allocator's free pages back to the system, so that they leave the resident size.
void releaseFreePages();

// The growth of both from the moment a Mark is made to the moment it is taken.
struct Samples {
    std::vector<double> heap, resident;
};

class Mark {
public:
    Mark();
    void addGrowthTo(Samples& samples) const;

private:
    double heap_, resident_;
};

} // namespace Memory
