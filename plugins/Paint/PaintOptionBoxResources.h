#pragma once

// Resource identifiers of the option boxes' labels (the resource compiler reads this header
// too, so it holds nothing but #defines).
