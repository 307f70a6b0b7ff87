// The master WARNING and CAUTION lights' element tree, and the weighing of the annunciator's
// lamps into the two alert words.
#pragma once

#include <cstdint>

#include "alerting/tick_inputs.h"

namespace kestova::alerting::mcw {

enum Child : uint32_t { kWarningLight, kCautionLight, kChildCount };

// The weighted sums of the lit warnings and cautions: a rise of either word is a new alert.
double warning_word(const TickInputs& in);
double caution_word(const TickInputs& in);

}  // namespace kestova::alerting::mcw
