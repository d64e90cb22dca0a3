#include "base/geometry/DoublePoint.h"

#include <cmath>

double CDoublePoint::Distance(double px, double py) const
{
    const double dx = x - px;
    const double dy = y - py;
    return std::sqrt(dx * dx + dy * dy);
}
