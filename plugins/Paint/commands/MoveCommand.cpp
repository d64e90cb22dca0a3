#include "base/core/Platform.h"

#include "plugins/Paint/commands/MoveCommand.h"

// Everything of the move lives in CRegionTransformCommand; the class exists
// so that the history and its window tell a move from other transforms.
