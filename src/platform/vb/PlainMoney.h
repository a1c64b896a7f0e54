// The quick reading of the commonest amount texts, shared by CCur and the SQL literal writers.
#pragma once
#include <QStringView>
#include <cstdint>

namespace vb {

// A text of plain digits, an optional leading minus and at most four decimals after the regional
// point (fourteen digits before it at most), as the ten-thousandths CCur reads in it; false for
// any other text, which CCur reads in full.
bool PlainMoneyText(QStringView text, int64_t& raw);

}  // namespace vb
