// What a pass over a grid reads from each row, kept for the next pass while the row's texts stay
// as they were (GridModel::TextRevision): a pass over every line then reads again only the rows
// that changed. The reading must depend on the row's texts alone, or on what its owner checks
// before it asks (and clears the readings when that changed).
#pragma once
#include "GridModel.h"
#include <vector>

namespace ui {

template <class T>
class GridRowReadings {
public:
    // The reading of `row`, taken by read(grid, row) unless the row kept its texts since it was
    // taken; when read throws, nothing is kept for the row.
    template <class Read>
    const T& Of(const GridModel& grid, int row, Read&& read) {
        const quint64 revision = grid.TextRevision(row);
        if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
        Entry& e = rows_[static_cast<size_t>(row)];
        if (e.revision != revision) {
            e.value = read(grid, row);
            e.revision = revision;
        }
        return e.value;
    }

    void Clear() { rows_.clear(); }

private:
    struct Entry {
        quint64 revision = 0;   // no row has 0
        T value{};
    };
    std::vector<Entry> rows_;
};

}  // namespace ui
