#pragma once

// Resource identifiers of the tools' names, icons and cursors (the resource compiler reads this header
// too, so it holds nothing but #defines).
