#pragma once
// The feel report in Markdown: every shipped bike's and car's figures and the bikes' goals.
#include <string>
#include <vector>

#include "bench/feel/FeelFigures.h"

namespace feel {

std::string report(const std::vector<BikeFigures>& bikes, const std::vector<CarFigures>& cars);

}  // namespace feel
