// The clock and the statistic every figure uses.
#pragma once

#include <vector>

// Milliseconds of the performance counter.
double NowMs();
// The middle value (the mean of the two middle ones for an even count); 0
// for none.
double Median(std::vector<double> values);
